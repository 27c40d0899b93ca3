/// @file
/// An empty stand-in for the local machine's registry, so that tests never read or change the real one.
#pragma once

#include "kivbase/os/registry.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kiv::test {

/// While it lives, the hive is empty until `Create` adds `key`.
class PrivateMachineHive {
public:
    explicit PrivateMachineHive(const KivWChar* key) : m_key(key) {
#if defined(_WIN32)
        HKEY root = nullptr;
        RegCreateKeyW(HKEY_CURRENT_USER, kRoot, &root);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, root);
        RegCloseKey(root);
#endif
    }

    ~PrivateMachineHive() {
        os::DeleteRegistryKey(os::RegistryHive::LocalMachine, m_key);
#if defined(_WIN32)
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
#endif
    }

    os::RegistryKey Create() const {
        return {os::RegistryHive::LocalMachine, m_key, os::RegistryAccess::Create};
    }

private:
    static constexpr const KivWChar* kRoot = KIV_W("Software\\KivTestMachine");

    const KivWChar* m_key;
};

}  // namespace kiv::test
