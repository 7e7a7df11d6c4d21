// Prints the identity (System.AppUserModel.ID) a shortcut gives the program
// it starts, read back through the shell's IPropertyStore, for the installer
// test: exit status 0 with the identity (empty where it has none), 77 where
// the shell's links keep no properties (Wine), 1 on another failure.
//
//   shortcut_id PATH\TO\NAME.lnk

#include <cstdio>
#include <cwchar>

#include <windows.h>

#include <objbase.h>
#include <propsys.h>
#include <shobjidl.h>

namespace {

// PKEY_AppUserModel_ID.
const PROPERTYKEY appUserModelId = {
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 5};

int fail(const char *what, HRESULT hr)
{
    std::fprintf(stderr, "shortcut_id: %s: 0x%08lx\n", what, static_cast<unsigned long>(hr));
    return 1;
}

int read(const wchar_t *path)
{
    IShellLinkW *link = nullptr;
    HRESULT hr = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void **>(&link));
    if (FAILED(hr))
        return fail("no shell link object", hr);
    IPersistFile *file = nullptr;
    IPropertyStore *properties = nullptr;
    int status = 1;
    if (FAILED(hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file))) ||
        FAILED(hr = file->Load(path, STGM_READ))) {
        status = fail("cannot load the shortcut", hr);
    } else if (FAILED(hr = link->QueryInterface(IID_IPropertyStore,
                                                reinterpret_cast<void **>(&properties)))) {
        status = fail("no property store", hr);
    } else {
        PROPVARIANT value;
        ::PropVariantInit(&value);
        hr = properties->GetValue(appUserModelId, &value);
        if (hr == E_NOTIMPL) {
            std::fprintf(stderr, "shortcut_id: this shell's links keep no properties\n");
            status = 77;
        } else if (FAILED(hr)) {
            status = fail("cannot read the identity", hr);
        } else {
            // UTF-8, so the script compares bytes.
            char text[512] = {};
            if (value.vt == VT_LPWSTR)
                ::WideCharToMultiByte(CP_UTF8, 0, value.pwszVal, -1, text, sizeof text - 1, nullptr,
                                      nullptr);
            std::printf("%s\n", text);
            status = 0;
        }
        ::PropVariantClear(&value);
    }
    if (properties)
        properties->Release();
    if (file)
        file->Release();
    link->Release();
    return status;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shortcut_id PATH\\TO\\NAME.lnk\n");
        return 2;
    }
    if (FAILED(::CoInitialize(nullptr)))
        return 1;
    const int status = read(argv[1]);
    ::CoUninitialize();
    return status;
}
