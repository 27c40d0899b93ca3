// The composition root: the one place that knows every manager, and the order in which they come and go.

#include "kivbase/core/composition.h"
#include "kivbase/os/process_exit.h"

#include "kivbase/core/global_pools.h"
#include "kivbase/core/semaphore.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_manager.h"
#include "kivbase/files/stdio_handle.h"
#include "kivbase/messaging/cache_manager.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/messaging/log_functions.h"
#include "kivbase/messaging/log_manager.h"
#include "kivbase/messaging/progress_manager.h"
#include "kivbase/messaging/timer_manager.h"
#include "kivbase/self_checks.h"
#include "kivbase/system/loaded_libraries.h"
#include "kivbase/system/sys_attr.h"
#include "kivbase/system/system_functions.h"
#include "kivbase/system/system_mgr.h"
#include "kivbase/system/time_zone_util.h"
#include "kivbase/text/special_char_mgr.h"
#include "kivbase/text/string_allocator.h"
#include "kivbase/typeahead/preload_thread.h"
#include "kivbase/typeahead/search_thread.h"

namespace {

/// The pointer is cleared afterwards, so that a destructor still finds its manager through the getter.
template <class Manager>
void Destroy(std::atomic<Manager*>& manager) {
    kiv::Delete(manager.load());
    manager = nullptr;
}

}  // namespace

// A manager's constructor may use those made before it. One that cannot be made stays null.
bool KIVUtilGlobals::Initialize() {
    kiv::FileHandlePool().Open(sizeof(CKivFileHandleStdio));
    kiv::TimerAgentPool().Open(sizeof(KivTimerAgent));
    kiv::WaiterNodePool().Open(sizeof(KivEventChain<critSec>));
    m_fileMgr = new CFileMgr;
    m_stringAllocator = new CKIVStringAllocator;
    m_systemMgr = new CKivSystemMgrPc;
    m_logMgr = new CLogMgr;
    m_timerMgr = new CKivLowResTimerMgr;
    m_specialCharMgr = new CSpecialCharMgr;
    m_libraryHash = new CLoadedLibraryHash;
    m_callbackMgr = new CallbackMgr;
    m_gSensor = new CKivGSensor;
    m_timeZoneUtil = CreateTimeZoneUtil();
    m_sysAttr = CreateSysAttr();
    m_compass = new CKivCompass;
    m_progressMgr = new ProgressMgr;
    m_cacheMgr = new CKivCacheMgr;
    m_preloadThread = new TypeAheadPreloadThread;
    m_searchThread = new TypeAheadSearchThread;
    if (!m_preloadThread || !m_searchThread) {  // a search handle needs both
        Destroy(m_searchThread);
        Destroy(m_preloadThread);
    }
    kiv::os::WatchForProcessExit();
    SetUnitTestMgr(new kiv::KivbaseUnitTestMgr);
    return true;
}

// The library's own threads come to rest first, since the host's code that they run may use any manager.
// Searches are cancelled before preloads, since one that ends may queue preloads, whereas a cancelled thread
// takes no searches. A handle that lets go of its work meanwhile still finds the type-ahead threads; they go
// first once it is done. The log outlives all that logs, and the pools all that uses them.
bool KIVUtilGlobals::Teardown() {
    if (CKivLowResTimerMgr* timers = m_timerMgr) timers->Stop(true);
    if (TypeAheadSearchThread* search = m_searchThread) search->Cancel();
    if (TypeAheadPreloadThread* preload = m_preloadThread) preload->Cancel();
    if (CLogMgr* log = m_logMgr) log->AwaitDelivery();
    AwaitReleases();
    Destroy(m_searchThread);
    Destroy(m_preloadThread);
    Destroy(m_cacheMgr);
    Destroy(m_progressMgr);
    Destroy(m_compass);
    Destroy(m_timeZoneUtil);
    Destroy(m_gSensor);
    Destroy(m_callbackMgr);
    Destroy(m_libraryHash);
    Mem_Free(m_producer.exchange(nullptr));
    Destroy(m_specialCharMgr);
    Destroy(m_timerMgr);
    Destroy(m_logMgr);
    Destroy(m_sysAttr);  // after the log, whose last lines may open a file that begins with the attributes
    Destroy(m_systemMgr);
    Destroy(m_stringAllocator);
    Destroy(m_fileMgr);
    kiv::FileHandlePool().Close();
    kiv::TimerAgentPool().Close();
    kiv::WaiterNodePool().Close();
    return true;
}

// No unit begins after this, though one under way may end; nothing waits for it, and no thread starts.
void kiv::WriteOutAtExit(KIVUtilGlobals& globals) {
    if (!kiv::os::OtherThreadsAreGone()) {
        if (CKivLowResTimerMgr* timers = globals.GetLowResTimerMgr()) timers->Pause(false);
        for (CWorkerThread* typeAhead : {static_cast<CWorkerThread*>(globals.GetTypeAheadSearchThread()),
                                         static_cast<CWorkerThread*>(globals.GetTypeAheadPreloadThread())}) {
            if (typeAhead && typeAhead->HasStarted()) typeAhead->Pause(false);  // a pause would start it
        }
    }
    if (CLogMgr* log = globals.GetLogMgr()) log->WriteOut();
}

void KIVUtilGlobals::SignalStartupFinished() {
    if (const auto caches = kiv::UseManager(&KIVUtilGlobals::GetCacheMgr)) caches->SetStartupComplete();
}

int32_t kiv::OpenDedicatedLog(const char* name) {
    return Log_CreateDedicatedFileLogger(name);
}

int32_t kiv::CountProcessors() {
    uint32_t count = 1;
    System_GetSystemInfo(nullptr, nullptr, &count, nullptr);
    return static_cast<int32_t>(count);
}
