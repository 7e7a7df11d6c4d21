// What Velto leaves with the Windows shell and kernel, read back through the
// system's own interfaces under Wine: the jump list's task links, the value
// earlier versions kept in the registry, the running mark, the settings
// folder, the line of a settings write that failed and the power request of
// a countdown, the process's identity with the shell and the toasts it may
// show under it.

#include "base/Error.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/windows/AlarmNotification.h"
#include "platform/windows/JumpList.h"
#include "platform/windows/PowerRequestHold.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <windows.h>

#include <aclapi.h>
#include <objbase.h>
#include <propsys.h>
#include <sddl.h>
#include <shobjidl.h>

using velto::QuickStart;

namespace {

// PKEY_Title, the property the jump list shows as a task's title.
const PROPERTYKEY titleKey = {
    {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}}, 2};

const wchar_t *w(const QString &s)
{
    return reinterpret_cast<const wchar_t *>(s.utf16());
}

QString fromW(const wchar_t *s)
{
    return QString::fromWCharArray(s);
}

// HKEY_CURRENT_USER\Software\Velto as earlier versions left it, and what is
// in it now.
const wchar_t veltoKey[] = L"Software\\Velto";

bool veltoKeyExists()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, veltoKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

bool veltoValueExists(const wchar_t *name)
{
    return ::RegGetValueW(HKEY_CURRENT_USER, veltoKey, name, RRF_RT_ANY, nullptr, nullptr,
                          nullptr) == ERROR_SUCCESS;
}

void setVeltoValue(const wchar_t *name, const QString &text)
{
    QCOMPARE(::RegSetKeyValueW(HKEY_CURRENT_USER, veltoKey, name, REG_SZ, text.utf16(),
                               DWORD((text.size() + 1) * sizeof(wchar_t))),
             LONG(ERROR_SUCCESS));
}

void removeVeltoKey()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, veltoKey);
}

// The debugger's output of this process: OutputDebugString raises an
// exception that a vectored handler sees before the system's own handler
// turns it into nothing (no debugger is attached).
QStringList g_debugLines;

LONG CALLBACK recordDebugOutput(EXCEPTION_POINTERS *info)
{
    const EXCEPTION_RECORD *record = info->ExceptionRecord;
    if (record->NumberParameters >= 2 && record->ExceptionCode == DBG_PRINTEXCEPTION_C)
        g_debugLines << QString::fromLocal8Bit(
            reinterpret_cast<const char *>(record->ExceptionInformation[1]));
    // Windows 10 raises the wide form first, then the narrow one when the
    // wide one went unhandled.
    if (record->NumberParameters >= 2 && record->ExceptionCode == 0x4001000A)
        g_debugLines << fromW(reinterpret_cast<const wchar_t *>(record->ExceptionInformation[1]));
    return EXCEPTION_CONTINUE_SEARCH;
}

class DebugOutput {
public:
    DebugOutput() : m_handler(::AddVectoredExceptionHandler(1, recordDebugOutput))
    {
        g_debugLines.clear();
    }
    ~DebugOutput() { ::RemoveVectoredExceptionHandler(m_handler); }
    QStringList linesAbout(const QString &word) const { return g_debugLines.filter(word); }

private:
    void *m_handler;
};

const wchar_t runningMark[] = L"Global\\VeltoTimerRunning";

// The access each ACE of the mark's DACL grants, by the SID it names, as
// SDDL SID strings ("S-1-1-0" is Everyone).
QMap<QString, ACCESS_MASK> markAccess()
{
    QMap<QString, ACCESS_MASK> access;
    const HANDLE mark = ::OpenMutexW(READ_CONTROL, FALSE, runningMark);
    if (!mark)
        return access;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(mark, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          &dacl, nullptr, &descriptor) == ERROR_SUCCESS &&
        dacl) {
        for (DWORD i = 0; i < dacl->AceCount; ++i) {
            void *ace = nullptr;
            if (!::GetAce(dacl, i, &ace))
                continue;
            const auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
            if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
                continue;
            LPWSTR sid = nullptr;
            if (::ConvertSidToStringSidW(const_cast<DWORD *>(&allowed->SidStart), &sid)) {
                access[fromW(sid)] |= allowed->Mask;
                ::LocalFree(sid);
            }
        }
    }
    ::LocalFree(descriptor);
    ::CloseHandle(mark);
    return access;
}

const wchar_t shellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

} // namespace

class TestWindowsShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SUCCEEDED(::CoInitialize(nullptr))); }
    void cleanupTestCase() { ::CoUninitialize(); }

    void taskLink_data();
    void taskLink();

    void earlierJumpListValue_data();
    void earlierJumpListValue();

    // In this order: the process keeps the mark it makes to its end, so the
    // failure is seen before there is one.
    void runningMarkFailureIsReported();
    void runningMarkLetsEveryoneWait();

    void settingsFolder_data();
    void settingsFolder();

    void settingsFailureReachesTheDebugger();

    void sleepHoldIsAPowerRequest();

    void appUserModelId();
    void noToastsWithoutTheShortcut();
};

// The four quick starts of a Velto.exe whose folder has spaces and Cyrillic
// letters in its name: each link runs that Velto.exe in its own folder.
void TestWindowsShell::taskLink_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("arguments");

    QTest::newRow("start again") << "Start again"
                                 << "--start";
    QTest::newRow("5 minutes") << "5 minutes"
                               << "5m";
    QTest::newRow("15 minutes, Russian") << QStringLiteral("15 минут") << "15m";
    QTest::newRow("25 minutes, Russian") << QStringLiteral("25 минут") << "25m";
}

void TestWindowsShell::taskLink()
{
    QFETCH(QString, title);
    QFETCH(QString, arguments);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString folder = tmp.filePath(QStringLiteral("Таймер Velto 2"));
    QVERIFY(QDir().mkpath(folder));
    const QString exePath = folder + QStringLiteral("/Velto.exe");
    QFile exeFile(exePath);
    QVERIFY(exeFile.open(QIODevice::WriteOnly));
    exeFile.close();
    const QString exe = QDir::toNativeSeparators(exePath);
    const QString exeFolder = QDir::toNativeSeparators(folder);

    IShellLinkW *made = velto::makeTaskLink(exe, QuickStart{title, arguments});
    QVERIFY(made);
    const std::unique_ptr<IShellLinkW, void (*)(IShellLinkW *)> link(
        made, [](IShellLinkW *p) { p->Release(); });

    wchar_t text[MAX_PATH * 2] = {};
    QVERIFY(SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)));
    QCOMPARE(fromW(text), exe);
    QVERIFY(SUCCEEDED(link->GetArguments(text, MAX_PATH)));
    QCOMPARE(fromW(text), arguments);
    QVERIFY(SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)));
    QCOMPARE(fromW(text), exeFolder);
    int icon = -1;
    QVERIFY(SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &icon)));
    QCOMPARE(fromW(text), exe);
    QCOMPARE(icon, 0);

    QVERIFY(SUCCEEDED(link->GetDescription(text, MAX_PATH)));
    QCOMPARE(fromW(text), title);

    // The jump list shows the title property. Wine's links keep no
    // properties (E_NOTIMPL): there the description above stands for it.
    IPropertyStore *properties = nullptr;
    QVERIFY(SUCCEEDED(
        link->QueryInterface(IID_IPropertyStore, reinterpret_cast<void **>(&properties))));
    PROPVARIANT value;
    ::PropVariantInit(&value);
    const HRESULT read = properties->GetValue(titleKey, &value);
    const QString shownTitle =
        SUCCEEDED(read) && value.vt == VT_LPWSTR ? fromW(value.pwszVal) : QString();
    ::PropVariantClear(&value);
    properties->Release();
    if (read == E_NOTIMPL)
        qInfo("this system's shell links keep no title property");
    else
        QCOMPARE(shownTitle, title);
}

// What earlier versions kept in HKEY_CURRENT_USER\Software\Velto goes, and
// the key with it when nothing else is there; nothing else is touched.
void TestWindowsShell::earlierJumpListValue_data()
{
    QTest::addColumn<bool>("jumpList");
    QTest::addColumn<bool>("otherValue");
    QTest::addColumn<bool>("subkey");
    QTest::addColumn<bool>("keyKept");

    QTest::newRow("the value alone: the key goes") << true << false << false << false;
    QTest::newRow("another value beside it: the key stays") << true << true << false << true;
    QTest::newRow("a subkey beside it: the key stays") << true << false << true << true;
    QTest::newRow("no key: none is made") << false << false << false << false;
    QTest::newRow("a key without the value: left alone") << false << true << false << true;
}

void TestWindowsShell::earlierJumpListValue()
{
    QFETCH(bool, jumpList);
    QFETCH(bool, otherValue);
    QFETCH(bool, subkey);
    QFETCH(bool, keyKept);

    removeVeltoKey();
    if (jumpList)
        setVeltoValue(L"JumpList", QStringLiteral("C:\\Velto\\Velto.exe\nStart again\t--start"));
    if (otherValue)
        setVeltoValue(L"Other", QStringLiteral("kept"));
    if (subkey) {
        HKEY key = nullptr;
        QCOMPARE(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Velto\\Sub", 0, nullptr, 0,
                                   KEY_WRITE, nullptr, &key, nullptr),
                 LONG(ERROR_SUCCESS));
        ::RegCloseKey(key);
    }

    velto::forgetEarlierJumpListValue();

    QVERIFY(!veltoValueExists(L"JumpList"));
    QCOMPARE(veltoKeyExists(), keyKept);
    QCOMPARE(veltoValueExists(L"Other"), otherValue);
    removeVeltoKey();
}

// A name taken by another kind of object: no mark, one line on the
// debugger's output, and the program goes on.
void TestWindowsShell::runningMarkFailureIsReported()
{
    const HANDLE other = ::CreateEventW(nullptr, TRUE, FALSE, runningMark);
    QVERIFY(other);
    QStringList lines;
    {
        const DebugOutput output;
        velto::markRunning();
        lines = output.linesAbout(QStringLiteral("VeltoTimerRunning"));
    }
    ::CloseHandle(other);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("velto: ")), qPrintable(lines.first()));
    QVERIFY(!::OpenMutexW(SYNCHRONIZE, FALSE, runningMark));
}

// Everyone may wait on the mark, and only that: a second Velto of another
// user or elevation opens it as the first one made it, and so does setup.
void TestWindowsShell::runningMarkLetsEveryoneWait()
{
    {
        const DebugOutput output;
        velto::markRunning();
        // The second asks for no more than the first granted.
        velto::markRunning();
        QCOMPARE(output.linesAbout(QStringLiteral("VeltoTimerRunning")), QStringList());
    }
    const HANDLE waiter = ::OpenMutexW(SYNCHRONIZE, FALSE, runningMark);
    QVERIFY(waiter);
    ::CloseHandle(waiter);

    const QMap<QString, ACCESS_MASK> access = markAccess();
    QCOMPARE(access.keys(), QStringList({QStringLiteral("S-1-1-0"), QStringLiteral("S-1-5-18")}));
    QCOMPARE(access.value(QStringLiteral("S-1-1-0")), ACCESS_MASK(SYNCHRONIZE));
    // Generic rights are kept as given or mapped to the mutex's own.
    const ACCESS_MASK system = access.value(QStringLiteral("S-1-5-18"));
    QVERIFY2(system == GENERIC_ALL || system == MUTEX_ALL_ACCESS,
             qPrintable(QString::number(system, 16)));
    // No one may take it over: modifying it is not granted, even to its owner.
    QVERIFY(!::OpenMutexW(MUTEX_MODIFY_STATE, FALSE, runningMark));
}

// The user's application data as the profile names it (User Shell Folders),
// Velto's folder in it. Where that name is not a folder's full path, an
// error says so: never a relative or empty name, which would be the current
// folder. Nothing is created.
void TestWindowsShell::settingsFolder_data()
{
    QTest::addColumn<QString>("named");  // the profile's name; null: as Wine made it
    QTest::addColumn<QString>("folder"); // empty: an error
    QTest::addColumn<QString>("error");  // what the error says

    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QTest::newRow("as Windows names it") << QString() << appData + "/Velto" << QString();
    // A share that is offline, or a folder not there (yet): named all the same.
    const QString absent = QDir::tempPath() + "/velto-absent-" + QString::number(::GetTickCount());
    QTest::newRow("an absent folder")
        << QDir::toNativeSeparators(absent + "/Roaming") << absent + "/Roaming/Velto" << QString();
    QTest::newRow("a share") << "\\\\nohost\\share\\Roaming"
                             << "//nohost/share/Roaming/Velto" << QString();
    QTest::newRow("an empty name") << "" << QString() << "its name is empty";
    QTest::newRow("a relative name") << "Roaming" << QString() << "\"Roaming\" is not a full path";
}

void TestWindowsShell::settingsFolder()
{
    QFETCH(QString, named);
    QFETCH(QString, folder);
    QFETCH(QString, error);

    HKEY key = nullptr;
    QCOMPARE(::RegOpenKeyExW(HKEY_CURRENT_USER, shellFolders, 0, KEY_READ | KEY_WRITE, &key),
             LONG(ERROR_SUCCESS));
    wchar_t saved[MAX_PATH * 2] = {};
    DWORD savedBytes = sizeof saved;
    DWORD savedType = 0;
    const bool hadValue =
        ::RegQueryValueExW(key, L"AppData", nullptr, &savedType, reinterpret_cast<BYTE *>(saved),
                           &savedBytes) == ERROR_SUCCESS;
    if (!named.isNull())
        ::RegSetValueExW(key, L"AppData", 0, REG_EXPAND_SZ,
                         reinterpret_cast<const BYTE *>(w(named)),
                         DWORD((named.size() + 1) * sizeof(wchar_t)));
    QString found;
    QString message;
    try {
        found = velto::userSettingsFolder();
    } catch (const velto::Error &e) {
        message = e.message();
    }
    if (hadValue)
        ::RegSetValueExW(key, L"AppData", 0, savedType, reinterpret_cast<const BYTE *>(saved),
                         savedBytes);
    ::RegCloseKey(key);

    QCOMPARE(found, folder);
    if (error.isEmpty()) {
        QCOMPARE(message, QString());
        if (!named.isNull())
            QVERIFY(!QFileInfo::exists(folder));
    } else {
        QVERIFY2(message.startsWith("Velto has no place for its settings: Windows names no "
                                    "application data folder (%APPDATA%) for this user: "),
                 qPrintable(message));
        QVERIFY2(message.endsWith(error + "."), qPrintable(message));
    }
}

// A windowed program has no console: the line of a settings write that
// failed (here its folder cannot be made, a file has that name) is on the
// debugger's output.
void TestWindowsShell::settingsFailureReachesTheDebugger()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString blocked = tmp.filePath(QStringLiteral("Velto"));
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = blocked + QStringLiteral("/Velto.ini");
    velto::SettingsFile ini(velto::SettingsPlace{file, true, QString()});
    ini.flushOnDestroy = false;
    ini.writeString(QStringLiteral("Form1"), QStringLiteral("EditH_Text"), QStringLiteral("02"));

    QStringList lines;
    {
        const DebugOutput output;
        ini.flush();
        lines = output.linesAbout(QStringLiteral("Velto.ini"));
    }
    QCOMPARE(lines, QStringList{QStringLiteral("velto: cannot write the settings file \"%1\": the "
                                               "folder \"%2\" cannot be created\n")
                                    .arg(QDir::toNativeSeparators(file),
                                         QDir::toNativeSeparators(blocked))});
    QVERIFY(QFileInfo(blocked).isFile());
}

// The execution state of this thread, read without changing it: a call
// without ES_CONTINUOUS only restarts the idle count and returns the state.
EXECUTION_STATE threadExecutionState()
{
    return ::SetThreadExecutionState(ES_SYSTEM_REQUIRED) & ~EXECUTION_STATE(ES_USER_PRESENT);
}

bool underWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The countdown's hold. On Windows a power request object that asks for the
// system and for this process's execution, each granted, and lets go of
// both and of the object; a second hold is a request of its own. Wine 8 has
// no power requests (PowerCreateRequest fails, not implemented): there the
// thread's execution state asks for the system, never the display, until
// the last of two holds goes.
void TestWindowsShell::sleepHoldIsAPowerRequest()
{
    std::unique_ptr<velto::SleepHold> held =
        velto::nativePlatform().holdOffSleep(nullptr, QStringLiteral("Countdown running"));
    auto *hold = dynamic_cast<velto::PowerRequestHold *>(held.get());
    QVERIFY(hold);
    auto other = velto::PowerRequestHold::create(QStringLiteral("Обратный отсчёт"));
    QVERIFY(other);

    if (underWine()) {
        QCOMPARE(hold->kind(), velto::PowerRequestHold::Kind::ThreadExecutionState);
        QCOMPARE(other->kind(), velto::PowerRequestHold::Kind::ThreadExecutionState);
        QCOMPARE(threadExecutionState(), EXECUTION_STATE(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
        QVERIFY(hold->release());
        QCOMPARE(threadExecutionState(), EXECUTION_STATE(ES_CONTINUOUS | ES_SYSTEM_REQUIRED));
        QVERIFY(other->release());
        QCOMPARE(threadExecutionState(), EXECUTION_STATE(ES_CONTINUOUS));
        return;
    }
    QCOMPARE(hold->kind(), velto::PowerRequestHold::Kind::PowerRequest);
    QVERIFY(hold->systemRequired());
    QVERIFY(hold->executionRequired());
    DWORD flags = 0;
    QVERIFY(::GetHandleInformation(hold->request(), &flags));
    QVERIFY(other->request() != hold->request());

    QVERIFY(hold->release());
    QVERIFY(!::GetHandleInformation(hold->request(), &flags));
    QVERIFY(::GetHandleInformation(other->request(), &flags));
    QVERIFY(other->release());
}

// The identity the installer's shortcut carries, taken before any window.
void TestWindowsShell::appUserModelId()
{
    velto::setQtEnvironment();
    wchar_t *id = nullptr;
    const HRESULT read = ::GetCurrentProcessExplicitAppUserModelID(&id);
    const QString taken = SUCCEEDED(read) && id ? fromW(id) : QString();
    ::CoTaskMemFree(id);
    // Wine does not give the identity back (E_NOTIMPL).
    if (read == E_NOTIMPL)
        QSKIP("this system does not give the process's identity back");
    QVERIFY2(SUCCEEDED(read), qPrintable(QString::number(ulong(read), 16)));
    QCOMPARE(taken, QStringLiteral("Velto.Timer"));
}

// No Start-menu shortcut points at this program with Velto's identity, and
// Wine has no Windows.UI.Notifications: either way no toast, so the balloon.
void TestWindowsShell::noToastsWithoutTheShortcut()
{
    QVERIFY(!velto::createToastCenter());
}

QTEST_GUILESS_MAIN(TestWindowsShell)
#include "tst_windowsshell.moc"
