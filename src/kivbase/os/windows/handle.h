/// @file
/// Sole ownership of a kernel handle.
#pragma once

#include <windows.h>

#include <memory>

namespace kiv::os {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using OwnedHandle = std::unique_ptr<void, HandleCloser>;

/// Opens an existing file; null on failure.
inline OwnedHandle OpenExisting(const wchar_t* path, DWORD access, DWORD sharing) {
    HANDLE file = CreateFileW(path, access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

}  // namespace kiv::os
