#include "kivbase/os/desktop.h"

#include <windows.h>

#include <shellapi.h>

#include <string_view>

#include "kivbase/core/heap.h"

namespace kiv::os {

bool OpenWithShell(const KivWChar* target) {
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = target;
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request);
}

bool ReadDisplayName(const KivWChar* path, std::span<KivWChar> name) {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_DISPLAYNAME)) return false;
    name[std::wstring_view(info.szDisplayName).copy(name.data(), name.size() - 1)] = 0;
    return true;
}

KivWindowHandle FindTopWindow(const KivWChar* className) {
    return FindWindowW(className, nullptr);
}

bool PostClose(KivWindowHandle window) {
    return PostMessageW(window, WM_CLOSE, 0, 0);
}

std::optional<FileVersion> ReadFileVersion(const KivWChar* path) {
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    const auto resource = size > 0 ? AllocateArray<char>(uint64_t{size} + 1) : nullptr;
    if (!resource || !GetFileVersionInfoW(path, 0, size, resource.get())) return std::nullopt;

    void* root = nullptr;
    UINT rootSize = 0;
    if (!VerQueryValueW(resource.get(), L"\\", &root, &rootSize) || rootSize < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(root);
    return FileVersion{HIWORD(fixed.dwFileVersionMS), LOWORD(fixed.dwFileVersionMS),
                       HIWORD(fixed.dwFileVersionLS), LOWORD(fixed.dwFileVersionLS)};
}

}  // namespace kiv::os
