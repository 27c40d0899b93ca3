#include "config/defaults/config_defaults.h"

#include <span>

#include "config/config_globals.h"
#include "config/defaults/default_rows.h"
#include "config/defaults/defaults_table.h"
#include "config/store/names.h"
#include "config/store/text_buffer.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/cache_manager.h"
#include "kivbase/messaging/log_line.h"
#include "kivbase/messaging/log_switches.h"

namespace {

constexpr uint32_t kMainBuckets = 1019;
constexpr uint32_t kOverrideBuckets = 47;
constexpr int kPlentifulMemoryLevel = 4;

/// Longer than the key of any default, so a key that is cut to it matches none.
constexpr int32_t kKeyBufferSize = 256;

void Fill(ConfigDefaultsTable& table, std::span<const kiv::defaults::Row> rows, bool memoryIsLow) {
    for (const kiv::defaults::Row& row : rows) {
        table.Insert({row.key, row.followsMemory ? int32_t{memoryIsLow} : row.integer, row.text, nullptr});
    }
}

enum class Wanted { Any, Integer, Text };

/// The default of a setting, of whichever type. One that is not of the `wanted` type is logged.
const ConfigDefault* FindDefault(const char* section, const char* key, Wanted wanted) {
    char defaultKey[kKeyBufferSize];
    kiv::CopyText(defaultKey, kKeyBufferSize, {section, "\\", key});
    const ConfigDefault* row = GetConfigGlobals()->FindConfigDefault(defaultKey);
    if (row && row->text && wanted == Wanted::Integer) {
        KIV_LOG(eLogPublisherConfig, eLogLevelError, "Config int value is really a string %s", defaultKey);
    } else if (row && !row->text && wanted == Wanted::Text) {
        KIV_LOG(eLogPublisherConfig, eLogLevelError, "Config string value is really an int %s", defaultKey);
    }
    return row;
}

}  // namespace

void CConfigGlobals::SetupConfigDefaults() {
    const auto caches = kiv::UseManager(&KIVUtilGlobals::GetCacheMgr);
    if (caches && IsPerfIntervalLoggingEnabled()) {
        caches->LogPerfInterval(EPerfBegin, "SetupConfigDefaults", nullptr);
    }

    if (!m_pConfigDefaultsTable) m_pConfigDefaultsTable = new ConfigDefaultsTable(kMainBuckets);
    if (!m_pOverrideDefaultsTable) m_pOverrideDefaultsTable = new ConfigDefaultsTable(kOverrideBuckets);
    if (!m_pConfigDefaultsTable || !m_pOverrideDefaultsTable) return;

    const bool memoryIsLow = caches && caches->GetMemoryLevel(false) < kPlentifulMemoryLevel;
    Fill(*m_pConfigDefaultsTable, kiv::defaults::kMainRows, memoryIsLow);
    Fill(*m_pOverrideDefaultsTable, kiv::defaults::kOverrideRows, memoryIsLow);
}

const ConfigDefault* CConfigGlobals::FindConfigDefault(const char* key) const {
    if (!key) KIV_LOG(eLogPublisherConfig, eLogLevelError, "Config key did not hash correctly");
    if (!key || !*key || !m_pConfigDefaultsTable || !m_pOverrideDefaultsTable) return nullptr;

    const ConfigDefaultsTable::Key hashed(key);
    const ConfigDefault* row = m_pOverrideDefaultsTable->Find(hashed);
    return row ? row : m_pConfigDefaultsTable->Find(hashed);
}

bool CConfigGlobals::DoesConfigDefaultExist(const char* key) const {
    return FindConfigDefault(key) != nullptr;
}

namespace kiv {

bool HasDefault(const char* section, const char* key) {
    return FindDefault(section, key, Wanted::Any) != nullptr;
}

int32_t DefaultInt(const char* section, const char* key) {
    const ConfigDefault* row = FindDefault(section, key, Wanted::Integer);
    return row ? row->integer : 0;
}

const char* DefaultText(const char* section, const char* key) {
    const ConfigDefault* row = FindDefault(section, key, Wanted::Text);
    return row ? OrEmpty(row->text) : "";
}

bool IsIntDefault(const char* section, const char* key, int32_t value) {
    const ConfigDefault* row = FindDefault(section, key, Wanted::Integer);
    return row && row->integer == value;
}

bool IsStrDefault(const char* section, const char* key, const char* value) {
    const ConfigDefault* row = FindDefault(section, key, Wanted::Text);
    return row && row->text && CompareNames(row->text, value) == 0;
}

}  // namespace kiv
