#include "kivbase/os/registry.h"

#include <windows.h>

namespace kiv::os {
namespace {

HKEY RootOf(RegistryHive hive) {
    switch (hive) {
        case RegistryHive::ClassesRoot: return HKEY_CLASSES_ROOT;
        case RegistryHive::LocalMachine: return HKEY_LOCAL_MACHINE;
        default: return HKEY_CURRENT_USER;
    }
}

LSTATUS Open(HKEY root, const wchar_t* path, RegistryAccess access, HKEY* key) {
    if (access == RegistryAccess::Create) {
        return RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key,
                               nullptr);
    }
    return RegOpenKeyExW(root, path, 0, access == RegistryAccess::Set ? KEY_SET_VALUE : KEY_QUERY_VALUE, key);
}

}  // namespace

RegistryKey::RegistryKey(RegistryHive hive, const KivWChar* path, RegistryAccess access) : m_access(access) {
    HKEY key = nullptr;
    m_status = Open(RootOf(hive), path, access, &key);
    m_key = key;
}

RegistryKey::~RegistryKey() {
    if (m_status == kRegistryOk) RegCloseKey(static_cast<HKEY>(m_key));
}

int32_t RegistryKey::Read(const KivWChar* name, void* data, uint32_t size) const {
    if (m_status != kRegistryOk) return m_status;
    DWORD room = size;
    return RegQueryValueExW(static_cast<HKEY>(m_key), name, nullptr, nullptr, static_cast<BYTE*>(data),
                            &room);
}

int32_t RegistryKey::Write(const KivWChar* name, RegistryType type, const void* data, uint32_t size) const {
    if (m_status != kRegistryOk) return m_status;
    return RegSetValueExW(static_cast<HKEY>(m_key), name, 0, static_cast<DWORD>(type),
                          static_cast<const BYTE*>(data), size);
}

int32_t RegistryKey::ReadAt(uint32_t index, std::span<KivWChar> name, void* data, uint32_t size) const {
    if (m_status != kRegistryOk) return m_status;
    auto nameRoom = static_cast<DWORD>(name.size());
    DWORD room = size;
    return RegEnumValueW(static_cast<HKEY>(m_key), index, name.data(), &nameRoom, nullptr, nullptr,
                         static_cast<BYTE*>(data), &room);
}

int32_t DeleteRegistryKey(RegistryHive hive, const KivWChar* path) {
    return RegDeleteKeyW(RootOf(hive), path);
}

}  // namespace kiv::os
