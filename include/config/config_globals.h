/// @file
/// The holder of `config`, and the functions that hand out, rebuild or redirect its managers.
#pragma once

#include <atomic>

#include "config/config_default.h"
#include "config/export.h"
#include "kivbase/core/holder.h"

class CConfigMgr;
class ConfigDefaultsTable;
class DirectoryMgr_Win32;
class KIVustring;

/// Owns the compiled-in defaults, the settings manager and the directory manager. There is one, built empty
/// at load and set up by the first call that needs it. Set-up settles the application's folders, and so may
/// write "user.cfg" beside the library.
class CONFIG_API CConfigGlobals : public StaticDataHolder {
public:
    CConfigGlobals() = default;
    ~CConfigGlobals() override;

    const char* Name() override;
    void AddDependencies() override;
    bool Initialize() override;
    bool Teardown() override;

    /// These two set the holder up. Null after teardown.
    CConfigMgr* GetConfigMgr();
    DirectoryMgr_Win32* GetDirectoryMgr();

    /// As `Config_Reset`, `Config_ResetConfigMgr` and the plain `ResetDataDirMgr`.
    void Reset();
    void ResetConfigMgr();
    void ResetDataDirMgr();

    /// The default of "Section\Key", in any letter case. Null when there is none, and while the holder is
    /// not set up. Takes no lock.
    const ConfigDefault* FindConfigDefault(const char* key) const;
    bool DoesConfigDefaultExist(const char* key) const;

    /// The plain sign-on password. False, with an empty buffer, when none is stored or it does not fit.
    bool GetLoginPassword(char* buffer, int32_t size);

    /// Stores the password encrypted. One that cannot be encrypted (empty, or of 480 bytes or more) clears
    /// the stored one and answers false.
    bool SetLoginPassword(const KIVustring& password);

    bool IsRightToLeft() const { return m_rightToLeft.load(std::memory_order_relaxed); }
    void SetRightToLeft(bool on) { m_rightToLeft.store(on, std::memory_order_relaxed); }

private:
    void SetupConfigDefaults();
    void DeleteConfigMgr();
    void DeleteDirectoryMgr();
    void StartDirectoryMgr();

    ConfigDefaultsTable* m_pConfigDefaultsTable = nullptr;
    ConfigDefaultsTable* m_pOverrideDefaultsTable = nullptr;
    CConfigMgr* m_configMgr = nullptr;
    DirectoryMgr_Win32* m_directoryMgr = nullptr;
    std::atomic<bool> m_rightToLeft = false;
};

extern "C" {

/// The holder, without setting it up.
CONFIG_API CConfigGlobals* GetConfigGlobals();

/// These two set `config` up. Null after teardown.
CONFIG_API CConfigMgr* GetConfigMgr();
CONFIG_API DirectoryMgr_Win32* GetDirectoryMgr();

/// Makes `path` the prefix of the settings files (no separator is added) and switches all layers on again.
/// A loaded root is read anew if the new folder has a file for it; otherwise it keeps its values, and its
/// next change writes them there. The folder stays in force through teardowns: every later set-up reads and
/// writes there, until the next call or a new directory manager. Null, a call after teardown and a call
/// without memory change nothing.
CONFIG_API void Config_SetConfigPath(const char* path);

/// Another name for `Config_SetConfigPath`.
CONFIG_API void SU_Config(const char* path);

/// Forgets the loaded settings; each file is read again on its next use.
CONFIG_API void SD_Config();

// The next three replace managers without a lock: no other thread may be calling `config`. A new directory
// manager puts the configuration folder back to the library's own, for later set-ups too.

/// Replaces both managers. Always true.
CONFIG_API bool Config_Reset();

/// Replaces the settings manager. Always true.
CONFIG_API bool Config_ResetConfigMgr();

/// Replaces the directory manager. Loaded settings stay in effect. If they came from another folder, they are
/// laid over those of the library's own, and the next change writes both there.
CONFIG_API void ResetDataDirMgr();
}
