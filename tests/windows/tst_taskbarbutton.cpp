// The progress bar on the taskbar button comes back when Explorer restarts:
// the window gets the registered message "TaskbarButtonCreated" and its last
// state and value go onto the new button. The shell's taskbar is stood in for
// by a recording ITaskbarList3 registered in this process under the taskbar's
// class: the real platform code creates it through COM, filters the real
// window message and calls it as it would call Explorer's.

#include "platform/Platform.h"

#include <QTest>
#include <QWidget>

#include <memory>

#include <windows.h>

#include <objbase.h>
#include <shobjidl.h>

using State = velto::TaskbarProgress::State;

namespace {

// What the taskbar was told, in order: "init", "state normal", "value 30/100"...
// A call for any window but g_window says so.
QStringList g_calls;
HWND g_window = nullptr;

void record(HWND hwnd, const QString &call)
{
    g_calls << (hwnd == g_window ? call : QStringLiteral("another window: ") + call);
}

class RecordingTaskbar final : public ITaskbarList3 {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 ||
            iid == IID_ITaskbarList3) {
            *out = static_cast<ITaskbarList3 *>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE HrInit() override
    {
        g_calls << QStringLiteral("init");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND hwnd, ULONGLONG done, ULONGLONG total) override
    {
        record(hwnd, QStringLiteral("value %1/%2").arg(done).arg(total));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND hwnd, TBPFLAG flags) override
    {
        const QString state = flags == TBPF_NOPROGRESS ? QStringLiteral("none")
                              : flags == TBPF_NORMAL   ? QStringLiteral("normal")
                              : flags == TBPF_ERROR    ? QStringLiteral("error")
                              : flags == TBPF_PAUSED   ? QStringLiteral("paused")
                                                       : QString::number(flags);
        record(hwnd, QStringLiteral("state ") + state);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT *) override { return E_NOTIMPL; }

private:
    ~RecordingTaskbar() = default;
    ULONG m_references = 1;
};

// Makes a RecordingTaskbar for each CoCreateInstance of the taskbar's class.
class TaskbarFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory *>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // One object for the whole test, never deleted through COM.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **out) override
    {
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        RecordingTaskbar *taskbar = new RecordingTaskbar;
        const HRESULT hr = taskbar->QueryInterface(iid, out);
        taskbar->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

TaskbarFactory g_factory;

} // namespace

Q_DECLARE_METATYPE(State)

class TestTaskbarButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void barComesBackOnANewButton_data();
    void barComesBackOnANewButton();

private:
    DWORD m_registration = 0;
};

void TestTaskbarButton::initTestCase()
{
    QVERIFY(SUCCEEDED(::CoInitialize(nullptr)));
    QCOMPARE(::CoRegisterClassObject(CLSID_TaskbarList, &g_factory, CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &m_registration),
             S_OK);
}

void TestTaskbarButton::cleanupTestCase()
{
    ::CoRevokeClassObject(m_registration);
    ::CoUninitialize();
}

// Explorer sends the message to each window whose button it made anew;
// either way it comes, the bar as it stood goes onto the button, and a
// message for another window changes nothing on this one.
void TestTaskbarButton::barComesBackOnANewButton_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("sent"); // SendMessage, else PostMessage
    QTest::addColumn<QStringList>("again");

    const QStringList filling{"state normal", "value 30/100"};
    QTest::newRow("a filling bar, the message posted") << State::Normal << false << filling;
    QTest::newRow("a filling bar, the message sent") << State::Normal << true << filling;
    QTest::newRow("an alarm's marked bar")
        << State::Alarm << false << QStringList{"state error", "value 30/100"};
    QTest::newRow("a paused countdown's bar, yellow")
        << State::Paused << false << QStringList{"state paused", "value 30/100"};
    // The value is kept for a bar to come, but no bar shows it.
    QTest::newRow("no bar") << State::None << false << QStringList{"state none"};
}

void TestTaskbarButton::barComesBackOnANewButton()
{
    QFETCH(State, state);
    QFETCH(bool, sent);
    QFETCH(QStringList, again);

    QWidget window;
    QWidget other;
    window.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    g_window = reinterpret_cast<HWND>(window.winId());
    const HWND otherWindow = reinterpret_cast<HWND>(other.winId());

    g_calls.clear();
    const std::unique_ptr<velto::TaskbarProgress> bar =
        velto::nativePlatform().createTaskbarProgress(&window);
    QVERIFY(bar);
    // The platform's bar is the one recorded here, not Explorer's.
    QCOMPARE(g_calls, QStringList{"init"});
    bar->setState(State::Normal);
    bar->setValue(30, 100);
    bar->setState(state);
    QCOMPARE(g_calls.size(), 4);

    g_calls.clear();
    const UINT created = ::RegisterWindowMessageW(L"TaskbarButtonCreated");
    QVERIFY(created != 0);
    QVERIFY(::PostMessageW(otherWindow, created, 0, 0));
    if (sent)
        ::SendMessageW(g_window, created, 0, 0);
    else
        QVERIFY(::PostMessageW(g_window, created, 0, 0));
    // The message for the other window was queued first: once this window's
    // answer is there, both have been handled.
    QTRY_VERIFY(!g_calls.isEmpty());
    QCoreApplication::processEvents();
    // A posted message meets the filter twice, in the event loop and in the
    // window's procedure: the bar then goes on twice, which changes nothing.
    QVERIFY2(g_calls.size() % again.size() == 0 && g_calls.size() <= 2 * again.size(),
             qPrintable(g_calls.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < g_calls.size(); i += again.size())
        QCOMPARE(g_calls.mid(i, again.size()), again);
}

QTEST_MAIN(TestTaskbarButton)
#include "tst_taskbarbutton.moc"
