#include "kivbase/os/mapping.h"

#include "kivbase/os/windows/handle.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {

void* MapFile(const char* path) {
    const OwnedHandle file = OpenExisting(NativePath(path).c_str(), GENERIC_READ, 0);
    if (!file) return nullptr;
    const OwnedHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    return mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr;
}

void* CreateMapping(const KivWChar* name, uint32_t size) {
    return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

void* MapView(void* mapping, uint32_t size) {
    return MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size);
}

void ReleaseView(void* view) {
    UnmapViewOfFile(view);
}

void CloseMapping(void* mapping) {
    CloseHandle(mapping);
}

}  // namespace kiv::os
