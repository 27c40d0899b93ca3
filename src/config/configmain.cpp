// The holder of `config`: set-up, teardown and the resets.

#include <cstdlib>

#include "config/config_globals.h"
#include "config/defaults/defaults_table.h"
#include "config/directories/named_config_folder.h"
#include "config/directory_mgr.h"
#include "config/store/config_mgr.h"
#include "kivbase/core/immortal.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/log_line.h"
#include "kivbase/messaging/log_switches.h"
#include "kivbase/os/library_end.h"

namespace {

// The holder itself is never destroyed: a host's static `DependencyHolder` may release it after this. An
// unload tears it down; the process's exit only closes it, since a host thread may still be inside.
void CloseAtExit() {
    GetConfigGlobals()->CloseForExit();
}

void TearDownAtUnload() {
    GetConfigGlobals()->TryTeardown();
    GetConfigGlobals()->Teardown();  // a reset makes managers also for a holder that is not set up
    kiv::KeepConfigFolder(nullptr);
}

const bool g_endArranged = (kiv::os::OnLibraryEnd(CloseAtExit, TearDownAtUnload), true);

void LogStatistics(const ConfigDefaultsTable& table, const char* name) {
    const auto buckets = table.Buckets();
    if (buckets.empty()) return;
    const int elements = static_cast<int>(table.ElementCount());
    const int mean = elements / static_cast<int>(buckets.size());

    KIV_LOG(eLogPublisherConfig, eLogLevelInfo, "Begin stats for [%s]...", name);
    int index = 0;
    int totalDifference = 0;
    for (const ConfigDefault* row : buckets) {
        int count = 0;
        for (; row; row = row->next) ++count;
        KIV_LOG(eLogPublisherConfig, eLogLevelInfo, "  m_table[%d]:%d", index++, count);
        totalDifference += std::abs(count - mean);
    }
    KIV_LOG(eLogPublisherConfig, eLogLevelInfo, "End hash stats NumElems[%d] iTotalDiff[%d]", elements,
            totalDifference);
}

}  // namespace

CConfigGlobals::~CConfigGlobals() {
    TryTeardown();
}

const char* CConfigGlobals::Name() {
    return "Config";
}

void CConfigGlobals::AddDependencies() {
    AddDependency(GetKIVUtilGlobals());
}

bool CConfigGlobals::Initialize() {
    const kiv::MemoryWatch memory;
    SetupConfigDefaults();
    if (IsHashTableStatsLoggingEnabled() && m_pConfigDefaultsTable) {
        LogStatistics(*m_pConfigDefaultsTable, "m_pConfigDefaultsTable");
    }
    if (!m_configMgr) m_configMgr = new CConfigMgr;
    if (!memory.RanOut()) StartDirectoryMgr();
    return true;
}

bool CConfigGlobals::Teardown() {
    DeleteConfigMgr();
    DeleteDirectoryMgr();
    delete std::exchange(m_pConfigDefaultsTable, nullptr);
    delete std::exchange(m_pOverrideDefaultsTable, nullptr);
    return true;
}

CConfigMgr* CConfigGlobals::GetConfigMgr() {
    Setup();
    return m_configMgr;
}

DirectoryMgr_Win32* CConfigGlobals::GetDirectoryMgr() {
    Setup();
    return m_directoryMgr;
}

void CConfigGlobals::Reset() {
    ResetConfigMgr();
    ResetDataDirMgr();
}

void CConfigGlobals::ResetConfigMgr() {
    DeleteConfigMgr();
    m_configMgr = new CConfigMgr;
}

void CConfigGlobals::ResetDataDirMgr() {
    // The folder moves back first, because the new manager starts by writing there.
    kiv::KeepConfigFolder(nullptr);
    if (m_configMgr && m_directoryMgr && m_directoryMgr->GetConfigDir() != m_directoryMgr->GetRuntimeDir()) {
        m_directoryMgr->InitConfigDir();
        m_configMgr->OnConfigPathRestored();
    }
    DeleteDirectoryMgr();
    StartDirectoryMgr();
}

/// Comes before `DeleteDirectoryMgr`: a departing settings manager may erase a file in its folder.
void CConfigGlobals::DeleteConfigMgr() {
    delete std::exchange(m_configMgr, nullptr);
}

void CConfigGlobals::DeleteDirectoryMgr() {
    delete std::exchange(m_directoryMgr, nullptr);
}

/// The pointer is stored first, because the manager's own settings calls come back here for its folders. In a
/// reset before set-up, the first of those calls sets the holder up and so runs this function a second time.
void CConfigGlobals::StartDirectoryMgr() {
    const kiv::MemoryWatch memory;
    const bool fresh = !m_directoryMgr;
    if (fresh) m_directoryMgr = new DirectoryMgr_Win32;
    if (m_directoryMgr) m_directoryMgr->Initialize();
    if (fresh && memory.RanOut()) DeleteDirectoryMgr();  // its folders may be the wrong ones
}

CConfigGlobals* GetConfigGlobals() {
    static kiv::Immortal<CConfigGlobals> holder;
    return &*holder;
}

CConfigMgr* GetConfigMgr() {
    return GetConfigGlobals()->GetConfigMgr();
}

DirectoryMgr_Win32* GetDirectoryMgr() {
    return GetConfigGlobals()->GetDirectoryMgr();
}

void Config_SetConfigPath(const char* path) {
    const kiv::InUse settings(GetConfigGlobals(), &CConfigGlobals::GetConfigMgr);
    DirectoryMgr* folders = GetDirectoryMgr();
    if (!settings || !folders || !path) return;

    const kiv::LockGuard guard(*settings.get());
    kiv::HeapArray<char> named = kiv::CopyConfigFolder(path);
    if (!named) return;
    const bool changed = KIVustring(folders->GetConfigDir()) != path;
    const kiv::MemoryWatch memory;
    folders->SetConfigPath(path);
    if (!memory.RanOut()) kiv::KeepConfigFolder(std::move(named));  // for every later set-up too
    settings->OnConfigPathSet(changed);
}

void SU_Config(const char* path) {
    Config_SetConfigPath(path);
}

void SD_Config() {
    if (const kiv::InUse settings(GetConfigGlobals(), &CConfigGlobals::GetConfigMgr); settings) {
        settings->UnloadAll();
    }
}

bool Config_Reset() {
    GetConfigGlobals()->Reset();
    return true;
}

bool Config_ResetConfigMgr() {
    GetConfigGlobals()->ResetConfigMgr();
    return true;
}

void ResetDataDirMgr() {
    GetConfigGlobals()->ResetDataDirMgr();
}
