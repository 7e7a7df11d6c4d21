// The alarm's toast through the Windows Runtime. Its functions are looked up
// in combase.dll at run time rather than imported, so a Windows or a Wine
// without them still starts Velto, which then tells through the balloon.

#include "platform/windows/ToastCenter.h"
#include "platform/windows/ToastXml.h"
#include "platform/windows/WinRt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <propsys.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <utility>

namespace velto {

namespace {

using namespace velto::winrt;

// PKEY_AppUserModel_ID: the identity a shortcut gives what it starts.
const PROPERTYKEY appUserModelIdKey = {
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 5};

// Releases a COM pointer at the end of its scope.
template <typename T> struct Com {
    T *p = nullptr;
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    ~Com() { reset(); }
    void reset()
    {
        if (p)
            p->Release();
        p = nullptr;
    }
    void **out()
    {
        reset();
        return reinterpret_cast<void **>(&p);
    }
    T **put()
    {
        reset();
        return &p;
    }
};

const wchar_t *w(const QString &s)
{
    return reinterpret_cast<const wchar_t *>(s.utf16());
}

// The functions of combase.dll that the toast needs.
struct Combase {
    using RoInitializeFn = HRESULT(WINAPI *)(int);
    using RoUninitializeFn = void(WINAPI *)();
    using RoGetActivationFactoryFn = HRESULT(WINAPI *)(HSTRING, REFIID, void **);
    using RoActivateInstanceFn = HRESULT(WINAPI *)(HSTRING, IInspectable **);
    using WindowsCreateStringFn = HRESULT(WINAPI *)(const wchar_t *, UINT32, HSTRING *);
    using WindowsDeleteStringFn = HRESULT(WINAPI *)(HSTRING);
    using WindowsGetStringRawBufferFn = const wchar_t *(WINAPI *)(HSTRING, UINT32 *);

    RoInitializeFn roInitialize = nullptr;
    RoUninitializeFn roUninitialize = nullptr;
    RoGetActivationFactoryFn roGetActivationFactory = nullptr;
    RoActivateInstanceFn roActivateInstance = nullptr;
    WindowsCreateStringFn createString = nullptr;
    WindowsDeleteStringFn deleteString = nullptr;
    WindowsGetStringRawBufferFn rawBuffer = nullptr;

    template <typename F> static bool find(HMODULE module, const char *name, F &f)
    {
        const FARPROC proc = ::GetProcAddress(module, name);
        // Through void (*)(), which any function pointer may be cast to.
        f = reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
        return f != nullptr;
    }

    // Null members where the system lacks them; loaded once, for the process.
    static const Combase &get()
    {
        static const Combase combase = [] {
            Combase c;
            const HMODULE module =
                ::LoadLibraryExW(L"combase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (!module)
                return c;
            const bool all = find(module, "RoInitialize", c.roInitialize) &&
                             find(module, "RoUninitialize", c.roUninitialize) &&
                             find(module, "RoGetActivationFactory", c.roGetActivationFactory) &&
                             find(module, "RoActivateInstance", c.roActivateInstance) &&
                             find(module, "WindowsCreateString", c.createString) &&
                             find(module, "WindowsDeleteString", c.deleteString) &&
                             find(module, "WindowsGetStringRawBuffer", c.rawBuffer);
            return all ? c : Combase();
        }();
        return combase;
    }
    bool loaded() const { return rawBuffer != nullptr; }
};

// A Windows Runtime string for as long as it lives.
class HString {
public:
    explicit HString(const QString &text)
    {
        if (FAILED(Combase::get().createString(w(text), UINT32(text.size()), &m_string)))
            m_string = nullptr;
    }
    ~HString()
    {
        if (m_string)
            Combase::get().deleteString(m_string);
    }
    HString(const HString &) = delete;
    HString &operator=(const HString &) = delete;
    HSTRING get() const { return m_string; }

private:
    HSTRING m_string = nullptr;
};

QString fromHString(HSTRING string)
{
    UINT32 length = 0;
    const wchar_t *text = Combase::get().rawBuffer(string, &length);
    return text ? QString::fromWCharArray(text, qsizetype(length)) : QString();
}

// A delegate of the toast's events, called on a thread of Windows': agile,
// so Windows may call it from any thread without marshalling. Handles the
// args of the event it is for.
template <typename Interface, const IID &interfaceId> class Handler final : public Interface {
public:
    explicit Handler(std::function<void(IInspectable *)> onEvent) : m_onEvent(std::move(onEvent)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, interfaceId) ||
            IsEqualIID(iid, iidAgileObject)) {
            *object = static_cast<Interface *>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }

    HRESULT STDMETHODCALLTYPE Invoke(IToastNotification *, IInspectable *args) override
    {
        m_onEvent(args);
        return S_OK;
    }

private:
    std::atomic<ULONG> m_refs{1};
    const std::function<void(IInspectable *)> m_onEvent;
};

using ActivatedHandler = Handler<IToastActivatedHandler, iidToastActivatedHandler>;
using FailedHandler = Handler<IToastFailedHandler, iidToastFailedHandler>;

// The arguments of a click, from the Activated event's args.
QString activationArguments(IInspectable *args)
{
    Com<IToastActivatedEventArgs> activated;
    HSTRING arguments = nullptr;
    if (!args || FAILED(args->QueryInterface(iidToastActivatedEventArgs, activated.out())) ||
        FAILED(activated.p->get_Arguments(&arguments)))
        return QString();
    const QString text = fromHString(arguments);
    Combase::get().deleteString(arguments);
    return text;
}

// Windows shows a desktop program's toast only under the identity of a
// Start-menu shortcut to it: the installer's, for every user, or one the
// user made in their own menu.
bool installedShortcutCarriesIdentity()
{
    const QString exe = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    for (const KNOWNFOLDERID &folder : {FOLDERID_CommonPrograms, FOLDERID_Programs}) {
        wchar_t *path = nullptr;
        if (FAILED(::SHGetKnownFolderPath(folder, 0, nullptr, &path))) {
            ::CoTaskMemFree(path);
            continue;
        }
        const QString link = QString::fromWCharArray(path) + QStringLiteral("\\Velto.lnk");
        ::CoTaskMemFree(path);
        Com<IShellLinkW> shortcut;
        Com<IPersistFile> file;
        Com<IPropertyStore> properties;
        if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, shortcut.out())) ||
            FAILED(shortcut.p->QueryInterface(IID_IPersistFile, file.out())) ||
            FAILED(file.p->Load(w(link), STGM_READ)) ||
            FAILED(shortcut.p->QueryInterface(IID_IPropertyStore, properties.out())))
            continue;
        wchar_t target[MAX_PATH] = {};
        if (FAILED(shortcut.p->GetPath(target, MAX_PATH, nullptr, 0)) ||
            QFileInfo(QString::fromWCharArray(target)) != QFileInfo(exe))
            continue;
        PROPVARIANT id;
        ::PropVariantInit(&id);
        const bool same = SUCCEEDED(properties.p->GetValue(appUserModelIdKey, &id)) &&
                          id.vt == VT_LPWSTR &&
                          QString::fromWCharArray(id.pwszVal) == QLatin1String(appUserModelId);
        ::PropVariantClear(&id);
        if (same)
            return true;
    }
    return false;
}

class WinRtToastCenter final : public ToastCenter {
public:
    static std::unique_ptr<ToastCenter> create()
    {
        const Combase &combase = Combase::get();
        if (!combase.loaded())
            return nullptr;
        // The UI thread is a single-threaded apartment already (Qt's OLE);
        // this only counts one more use of it.
        const HRESULT init = combase.roInitialize(0 /* RO_INIT_SINGLETHREADED */);
        if (FAILED(init) && init != RPC_E_CHANGED_MODE)
            return nullptr;
        std::unique_ptr<WinRtToastCenter> center(new WinRtToastCenter(SUCCEEDED(init)));
        return center->ready() ? std::move(center) : nullptr;
    }

    ~WinRtToastCenter() override
    {
        remove();
        m_history.reset();
        m_notifier.reset();
        m_factory.reset();
        if (m_uninitialize)
            Combase::get().roUninitialize();
    }

    bool show(const QString &xml, std::function<void(const QString &)> onActivated,
              std::function<void()> onFailed) override
    {
        remove();
        // Turned off for Velto, for the user or by policy: the balloon then.
        // A setting that cannot be read (an identity that has shown no toast
        // yet) is no refusal: Show answers for it.
        int setting = notificationSettingEnabled;
        if (SUCCEEDED(m_notifier.p->get_Setting(&setting)) && setting != notificationSettingEnabled)
            return false;
        const Combase &combase = Combase::get();
        Com<IInspectable> made;
        Com<IXmlDocumentIO> io;
        Com<IXmlDocument> document;
        Com<IToastNotification> toast;
        const HString xmlClass(QStringLiteral("Windows.Data.Xml.Dom.XmlDocument"));
        const HString text(xml);
        if (FAILED(combase.roActivateInstance(xmlClass.get(), made.put())) ||
            FAILED(made.p->QueryInterface(iidXmlDocumentIO, io.out())) ||
            FAILED(io.p->LoadXml(text.get())) ||
            FAILED(made.p->QueryInterface(iidXmlDocument, document.out())) ||
            FAILED(m_factory.p->CreateToastNotification(document.p, toast.put())))
            return false;
        // Tagged, so the notification centre's copy can be taken away.
        Com<IToastNotification2> tagged;
        const HString tag(toastTag);
        const HString group(toastGroup);
        if (FAILED(toast.p->QueryInterface(iidToastNotification2, tagged.out())) ||
            FAILED(tagged.p->put_Tag(tag.get())) || FAILED(tagged.p->put_Group(group.get())))
            return false;
        auto *activated = new ActivatedHandler(
            [onActivated](IInspectable *args) { onActivated(activationArguments(args)); });
        auto *failed = new FailedHandler([onFailed](IInspectable *) { onFailed(); });
        EventRegistrationToken activatedToken{};
        EventRegistrationToken failedToken{};
        const bool added = SUCCEEDED(toast.p->add_Activated(activated, &activatedToken));
        const bool failedAdded = added && SUCCEEDED(toast.p->add_Failed(failed, &failedToken));
        activated->Release();
        failed->Release();
        if (!failedAdded || FAILED(m_notifier.p->Show(toast.p))) {
            if (added)
                toast.p->remove_Activated(activatedToken);
            if (failedAdded)
                toast.p->remove_Failed(failedToken);
            return false;
        }
        m_toast = std::exchange(toast.p, nullptr);
        m_activatedToken = activatedToken;
        m_failedToken = failedToken;
        return true;
    }

    void remove() override
    {
        if (!m_toast)
            return;
        m_toast->remove_Activated(m_activatedToken);
        m_toast->remove_Failed(m_failedToken);
        m_notifier.p->Hide(m_toast);
        m_toast->Release();
        m_toast = nullptr;
        // Hide takes it off the screen; one already in the notification
        // centre stays there until removed by its tag.
        if (m_history.p) {
            const HString tag(toastTag);
            const HString group(toastGroup);
            const HString id{QString::fromLatin1(appUserModelId)};
            m_history.p->RemoveGroupedTagWithId(tag.get(), group.get(), id.get());
        }
    }

private:
    static inline const QString toastTag = QStringLiteral("alarm");
    static inline const QString toastGroup = QStringLiteral("velto");

    explicit WinRtToastCenter(bool uninitialize) : m_uninitialize(uninitialize)
    {
        const Combase &combase = Combase::get();
        const HString managerClass(
            QStringLiteral("Windows.UI.Notifications.ToastNotificationManager"));
        const HString toastClass(QStringLiteral("Windows.UI.Notifications.ToastNotification"));
        const HString id{QString::fromLatin1(appUserModelId)};
        Com<IToastNotificationManagerStatics> manager;
        Com<IToastNotificationManagerStatics2> manager2;
        if (FAILED(combase.roGetActivationFactory(
                managerClass.get(), iidToastNotificationManagerStatics, manager.out())) ||
            FAILED(combase.roGetActivationFactory(toastClass.get(), iidToastNotificationFactory,
                                                  m_factory.out())) ||
            !installedShortcutCarriesIdentity() ||
            FAILED(manager.p->CreateToastNotifierWithId(id.get(), m_notifier.put()))) {
            m_factory.reset();
            m_notifier.reset();
            return;
        }
        // Without the history (before Windows 10) the toast still shows.
        if (SUCCEEDED(
                manager.p->QueryInterface(iidToastNotificationManagerStatics2, manager2.out())))
            manager2.p->get_History(m_history.put());
    }

    bool ready() const { return m_factory.p && m_notifier.p; }

    const bool m_uninitialize;
    Com<IToastNotificationFactory> m_factory;
    Com<IToastNotifier> m_notifier;
    Com<IToastNotificationHistory> m_history;
    IToastNotification *m_toast = nullptr;
    EventRegistrationToken m_activatedToken{};
    EventRegistrationToken m_failedToken{};
};

} // namespace

std::unique_ptr<ToastCenter> createToastCenter()
{
    return WinRtToastCenter::create();
}

} // namespace velto
