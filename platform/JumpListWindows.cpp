/*
 * Publishes the quick starts as tasks of the jump list, skipping the shell work when nothing has
 * changed. setJumpListTasks folds the program path and the starts into one signature and compares
 * it with the text kept in the registry. On a difference it opens COM, builds a shell link for
 * each start and commits them together. The signature is stored only after a successful commit, so
 * a failed write is tried again on the next call.
 */
#include "platform/JumpList.h"

#include <QCoreApplication>
#include <QDir>

#include <windows.h>

#include <objbase.h>
#include <objectarray.h>
#include <propsys.h>
#include <shobjidl.h>

namespace velto {

namespace {

// PKEY_Title: a task's title is the link's title property.
const PROPERTYKEY kTitle = {
    {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}}, 2};
const wchar_t kKey[] = L"Software\\Velto";
const wchar_t kValue[] = L"JumpList";

// Releases a COM pointer at the end of its scope.
template <typename T> struct Com {
    T *p = nullptr;
    // Runs on every return path, so an interface obtained before a failure is still released; a
    // pointer never filled in stays null and is skipped.
    ~Com()
    {
        if (p)
            p->Release();
    }
    void **out() { return reinterpret_cast<void **>(&p); }
};

// What the list holds, as one text: the program and each title and arguments.
QString signatureOf(const QString &exe, const QList<QuickStart> &starts)
{
    QString text = exe;
    for (const QuickStart &s : starts)
        text += QLatin1Char('\n') + s.title + QLatin1Char('\t') + s.arguments;
    return text;
}

QString writtenLast()
{
    wchar_t buffer[2048];
    DWORD size = sizeof buffer;
    // A missing value, or one too long for the buffer, gives an empty text; no signature holding a
    // program path equals that, so the list is written again.
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return QString();
    return QString::fromWCharArray(buffer);
}

void rememberWritten(const QString &signature)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, signature.utf16(),
                      DWORD((signature.size() + 1) * sizeof(wchar_t)));
}

bool addTask(IObjectCollection *tasks, const QString &exe, const QuickStart &start)
{
    Com<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.out())))
        return false;
    const auto w = [](const QString &s) { return reinterpret_cast<const wchar_t *>(s.utf16()); };
    link.p->SetPath(w(exe));
    link.p->SetArguments(w(start.arguments));
    link.p->SetIconLocation(w(exe), 0);
    link.p->SetDescription(w(start.title));
    Com<IPropertyStore> properties;
    if (FAILED(link.p->QueryInterface(IID_IPropertyStore, properties.out())))
        return false;
    PROPVARIANT title;
    ::PropVariantInit(&title);
    title.vt = VT_LPWSTR;
    // Counts the terminating zero: a title of 5 characters takes 12 bytes. PropVariantClear frees
    // the string with the COM task allocator, so it has to come from CoTaskMemAlloc.
    const qsizetype bytes = (start.title.size() + 1) * qsizetype(sizeof(wchar_t));
    title.pwszVal = static_cast<LPWSTR>(::CoTaskMemAlloc(size_t(bytes)));
    if (!title.pwszVal)
        return false;
    std::memcpy(title.pwszVal, start.title.utf16(), size_t(bytes));
    const bool ok = SUCCEEDED(properties.p->SetValue(kTitle, title)) &&
                    SUCCEEDED(properties.p->Commit()) && SUCCEEDED(tasks->AddObject(link.p));
    ::PropVariantClear(&title);
    return ok;
}

bool writeTasks(const QString &exe, const QList<QuickStart> &starts)
{
    Com<ICustomDestinationList> list;
    if (FAILED(::CoCreateInstance(CLSID_DestinationList, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ICustomDestinationList, list.out())))
        return false;
    UINT shown = 0;
    Com<IObjectArray> removed;
    // Opens a new list; the shell keeps showing the old one until CommitList.
    if (FAILED(list.p->BeginList(&shown, IID_IObjectArray, removed.out())))
        return false;
    Com<IObjectCollection> tasks;
    bool ok =
        SUCCEEDED(::CoCreateInstance(CLSID_EnumerableObjectCollection, nullptr,
                                     CLSCTX_INPROC_SERVER, IID_IObjectCollection, tasks.out()));
    // Once ok is false the remaining calls are skipped, so tasks.p is not used while null.
    for (const QuickStart &start : starts)
        ok = ok && addTask(tasks.p, exe, start);
    Com<IObjectArray> array;
    ok = ok && SUCCEEDED(tasks.p->QueryInterface(IID_IObjectArray, array.out())) &&
         SUCCEEDED(list.p->AddUserTasks(array.p)) && SUCCEEDED(list.p->CommitList());
    if (!ok)
        list.p->AbortList();
    return ok;
}

} // namespace

void setJumpListTasks(const QList<QuickStart> &starts)
{
    const QString exe = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const QString signature = signatureOf(exe, starts);
    if (signature == writtenLast())
        return;
    // writeTasks has released its interfaces when it returns, as must happen before
    // CoUninitialize; only a successful CoInitialize is paired with one.
    const HRESULT com = ::CoInitialize(nullptr);
    const bool written = SUCCEEDED(com) && writeTasks(exe, starts);
    if (SUCCEEDED(com))
        ::CoUninitialize();
    if (written)
        rememberWritten(signature);
}

} // namespace velto
