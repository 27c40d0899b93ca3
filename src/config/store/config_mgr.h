/// @file
/// The settings manager: the layers and the defaults over the tree of loaded files, under one lock.
#pragma once

#include <array>
#include <atomic>
#include <optional>

#include "config/store/config_tree.h"
#include "config/store/guesses.h"
#include "kivbase/core/locks.h"
#include "kivbase/core/memory_watch.h"

/// The object is also the settings lock, which is re-entrant and is taken before the log's locks. Each public
/// member holds it for its whole run. "config/settings.h" describes the behaviour as callers see it.
class CConfigMgr final : public TCompactSync<critSec> {
public:
    CConfigMgr() = default;

    /// Erases "user.cfg" when the restore flag is set, for which the directory manager must still exist.
    ~CConfigMgr() override;

    /// For a rooted section, a non-null `found` receives 1 or 0.
    int32_t GetIntValFound(const char* section, const char* key, KivLong* found);
    bool GetStrVal(const char* section, const char* key, char* buffer, int32_t size, KivLong* found);
    bool GetBoolVal(const char* section, const char* key) {
        return GetIntValFound(section, key, nullptr) != 0;
    }
    bool DoesKeyExist(const char* section, const char* key);

    /// A layered section is stored in the "user" layer.
    void SetIntVal(const char* section, const char* key, int32_t value);
    void SetStrVal(const char* section, const char* key, const char* value);

    bool DeleteKeyVal(const char* path, const char* key);
    bool DeleteKey(const char* path);
    void FlushBranch(const char* path);

    KeyRoot* FindRoot(const char* path);
    KeyRoot* FirstSubKey(const char* path);
    KeyValue* FirstValue(const char* path);
    int32_t GetSubKeyCount(const char* path, KivLong* longest);
    int32_t GetSubKey(const char* path, int32_t index, char* buffer, int32_t size);

    /// Answers whether there was a file to erase.
    bool EraseUserFile();

    void SetRestoreSettings(bool on) { m_restore = on; }
    bool GetRestoreSettings() const { return m_restore; }

    /// Follows `Config_SetConfigPath`: switches all layers on and, when the folder is another one, lets go of
    /// the roots that have a file there.
    void OnConfigPathSet(bool folderChanged);

    /// Follows the folder's move back to the library's own. The loaded values stay in effect, and are joined
    /// by those of the files there, which the next rewrite would otherwise drop.
    void OnConfigPathRestored();

    void UnloadAll();

    /// Runs `settle`, which derives settings from others, under the lock. Once one of its lookups has met an
    /// unreadable file, or memory has run out, its changes to the "user" layer are only `kiv::Guesses`.
    /// Earlier guesses are dropped.
    template <class Action>
    void Settle(Action settle) {
        const kiv::LockGuard guard(*this);
        m_guesses.Clear();
        m_metUnreadableFile = false;
        m_settling.emplace();
        settle();
        m_settling.reset();
    }

private:
    struct Layer {
        const char* name;
        bool enabled = true;  ///< Off once its file was found missing.
    };

    static constexpr const char* kUserLayer = "user";

    const KeyValue* FindRooted(const char* path, const char* key);
    const KeyValue* FindLayered(const char* section, const char* key, bool (*fits)(const KeyValue&));

    int32_t GetLayeredIntVal(const char* section, const char* key);
    const char* GetLayeredStrVal(const char* section, const char* key);
    const char* GetRootedStrVal(const char* path, const char* key, KivLong* found);

    /// The part of a section that its default goes by; null when the section is not in the "user" layer.
    static const char* UserSectionOf(const char* section);

    void Store(const char* section, const char* key, uint32_t type, int32_t integer, const char* text,
               bool equalsDefault);
    bool MayHideDefault(const char* userSection, const char* key);

    std::atomic<bool> m_restore = false;
    kiv::ConfigTree m_tree;
    std::array<Layer, 3> m_layers{{{kUserLayer}, {"user_ro"}, {"product"}}};
    bool m_createUserFile = true;
    kiv::Guesses m_guesses;
    std::optional<kiv::MemoryWatch> m_settling;
    bool m_metUnreadableFile = false;
};
