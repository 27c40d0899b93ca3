/// @file
/// The registry. Every call answers a Windows error code. Key and value names ignore case.
///
/// Linux has a stand-in that starts empty and lasts as long as the process.
#pragma once

#include <span>

#include "kivbase/core/types.h"

namespace kiv::os {

inline constexpr int32_t kRegistryOk = 0;
inline constexpr int32_t kRegistryNotFound = 2;
inline constexpr int32_t kRegistryAccessDenied = 5;
inline constexpr int32_t kRegistryNoMemory = 8;
inline constexpr int32_t kRegistryMoreData = 234;
inline constexpr int32_t kRegistryNoMoreItems = 259;
inline constexpr int32_t kRegistryKeyDeleted = 1018;

enum class RegistryHive { ClassesRoot, LocalMachine, CurrentUser };

enum class RegistryAccess {
    Query,   ///< An existing key, to read its values.
    Set,     ///< An existing key, to write its values.
    Create,  ///< Like `Set`, but the key and those above it are made when they are missing.
};

enum class RegistryType : uint32_t { Text = 1, Number = 4 };

/// One open key, closed with the object. When the open failed, every call answers `Status()`.
class KIVBASE_API RegistryKey {
public:
    RegistryKey(RegistryHive hive, const KivWChar* path, RegistryAccess access);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    /// What the open answered.
    int32_t Status() const { return m_status; }

    /// Copies a value of any type into `size` bytes; `kRegistryMoreData` when it does not fit.
    int32_t Read(const KivWChar* name, void* data, uint32_t size) const;

    int32_t Write(const KivWChar* name, RegistryType type, const void* data, uint32_t size) const;

    /// The terminated name and the data of value number `index`; `kRegistryNoMoreItems` after the last.
    int32_t ReadAt(uint32_t index, std::span<KivWChar> name, void* data, uint32_t size) const;

private:
    void* m_key = nullptr;
    RegistryAccess m_access;
    int32_t m_status;
};

/// Deletes a key with its values; `kRegistryAccessDenied` while it has keys below it.
KIVBASE_API int32_t DeleteRegistryKey(RegistryHive hive, const KivWChar* path);

}  // namespace kiv::os
