/*
 * Rebuilds the jump list's tasks through the shell's COM interfaces, after clearing an older
 * registry value. setJumpListTasks keeps COM open for the length of writeTasks, which turns each
 * start into a link with makeTaskLink and hands the collection to the shell between BeginList and
 * CommitList. The Com holders live inside these calls, so their pointers are released before
 * CoUninitialize. The outcome of the write is dropped, so a caller learns nothing of a failure.
 */
#include "platform/windows/JumpList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <objbase.h>
#include <objectarray.h>
#include <propsys.h>
#include <shobjidl.h>

#include <cstring>
#include <utility>

namespace velto {

namespace {

// PKEY_Title: a task's title is the link's title property.
const PROPERTYKEY titleKey = {
    {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}}, 2};

// Releases a COM pointer at the end of its scope.
template <typename T> struct Com {
    T *p = nullptr;
    ~Com()
    {
        if (p)
            p->Release();
    }
    // Overwrites p without releasing it, so it is for an empty holder.
    void **out() { return reinterpret_cast<void **>(&p); }
    // Hands the reference to the caller: p becomes null and the destructor releases nothing.
    T *take() { return std::exchange(p, nullptr); }
};

// Borrows the string's own buffer: the pointer is good only while s lives unchanged.
const wchar_t *w(const QString &s)
{
    return reinterpret_cast<const wchar_t *>(s.utf16());
}

bool setTitle(IShellLinkW *link, const QString &text)
{
    Com<IPropertyStore> properties;
    if (FAILED(link->QueryInterface(IID_IPropertyStore, properties.out())))
        return false;
    PROPVARIANT title;
    ::PropVariantInit(&title);
    title.vt = VT_LPWSTR;
    // Counts the closing null too: a title of 4 UTF-16 units takes (4 + 1) * 2 = 10 bytes.
    const qsizetype bytes = (text.size() + 1) * qsizetype(sizeof(wchar_t));
    // PropVariantClear frees this text with CoTaskMemFree, so it must come from the COM allocator.
    title.pwszVal = static_cast<LPWSTR>(::CoTaskMemAlloc(size_t(bytes)));
    if (!title.pwszVal)
        return false;
    std::memcpy(title.pwszVal, text.utf16(), size_t(bytes));
    const bool ok =
        SUCCEEDED(properties.p->SetValue(titleKey, title)) && SUCCEEDED(properties.p->Commit());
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
    if (FAILED(list.p->BeginList(&shown, IID_IObjectArray, removed.out())))
        return false;
    Com<IObjectCollection> tasks;
    bool ok =
        SUCCEEDED(::CoCreateInstance(CLSID_EnumerableObjectCollection, nullptr,
                                     CLSCTX_INPROC_SERVER, IID_IObjectCollection, tasks.out()));
    // After one failure ok stays false, so the remaining starts make no link and tasks.p, perhaps
    // null, is not touched. The collection keeps its own reference to an added link.
    for (const QuickStart &start : starts) {
        Com<IShellLinkW> link;
        link.p = ok ? makeTaskLink(exe, start) : nullptr;
        ok = link.p && SUCCEEDED(tasks.p->AddObject(link.p));
    }
    Com<IObjectArray> array;
    ok = ok && SUCCEEDED(tasks.p->QueryInterface(IID_IObjectArray, array.out())) &&
         SUCCEEDED(list.p->AddUserTasks(array.p)) && SUCCEEDED(list.p->CommitList());
    // Drops the list begun by BeginList; the tasks take effect only with CommitList.
    if (!ok)
        list.p->AbortList();
    return ok;
}

} // namespace

IShellLinkW *makeTaskLink(const QString &exe, const QuickStart &start)
{
    Com<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.out())))
        return nullptr;
    // Started from the jump list, a task would otherwise run in Explorer's
    // current folder (System32), where the sounds are neither found nor
    // written.
    const QString folder =
        QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(exe)).absolutePath());
    const bool ok =
        SUCCEEDED(link.p->SetPath(w(exe))) && SUCCEEDED(link.p->SetArguments(w(start.arguments))) &&
        SUCCEEDED(link.p->SetWorkingDirectory(w(folder))) &&
        SUCCEEDED(link.p->SetIconLocation(w(exe), 0)) &&
        SUCCEEDED(link.p->SetDescription(w(start.title))) && setTitle(link.p, start.title);
    return ok ? link.take() : nullptr;
}

void forgetEarlierJumpListValue()
{
    const wchar_t key[] = L"Software\\Velto";
    // Without the value it ends here, so a key that is already empty stays.
    if (::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"JumpList") != ERROR_SUCCESS)
        return;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return;
    DWORD subkeys = 0;
    DWORD values = 0;
    // RegDeleteKeyW refuses a key with subkeys but not one with values, so the count of values is
    // what protects other settings.
    const bool empty =
        ::RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                           nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        subkeys == 0 && values == 0;
    ::RegCloseKey(opened);
    if (empty)
        ::RegDeleteKeyW(HKEY_CURRENT_USER, key);
}

void setJumpListTasks(const QList<QuickStart> &starts)
{
    forgetEarlierJumpListValue();
    const QString exe = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    // S_FALSE, for a thread already initialised, also counts as success and needs its
    // CoUninitialize. A thread in another apartment mode fails, and no list is written.
    const HRESULT com = ::CoInitialize(nullptr);
    if (SUCCEEDED(com)) {
        writeTasks(exe, starts);
        ::CoUninitialize();
    }
}

} // namespace velto
