#include "kivbase/core/util_globals.h"

#include "kivbase/core/composition.h"
#include "kivbase/core/immortal.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/thread.h"

namespace {

/// The globals themselves are never destroyed, so that a late caller finds them torn down and not gone. An
/// unload tears them down; the process's exit only closes them, since a host thread may still be inside.
class ExitHandler {
public:
    ExitHandler() : m_globals(GetKIVUtilGlobals()) {}
    ~ExitHandler() {
        if (!kiv::os::ProcessIsExiting()) {
            m_globals->TryTeardown();
        } else if (m_globals->CloseForExit()) {
            kiv::WriteOutAtExit(*m_globals);
        }
    }

private:
    KIVUtilGlobals* m_globals;
};

const ExitHandler g_exitHandler;
const bool g_exitWatched = (kiv::os::WatchForProcessExit(), true);

}  // namespace

KIVUtilGlobals* GetKIVUtilGlobals() {
    static kiv::Immortal<KIVUtilGlobals> globals;
    return &*globals;
}

bool KIVUtilGlobals::UIThread_AmICurrent() const {
    return kiv::os::CurrentThreadId() == m_uiThread;
}

const char* GetBuildInfo() {
    return "Build: kivbase " KIV_VERSION "\nCompiler: " KIV_COMPILER;
}

CKivCacheMgr* GetCacheMgr() {
    return GetKIVUtilGlobals()->GetCacheMgr();
}

CallbackMgr* GetCallbackMgr() {
    return GetKIVUtilGlobals()->GetCallbackMgr();
}

CKivGSensor* GetGSensor() {
    return GetKIVUtilGlobals()->GetGSensor();
}

CLogMgr* GetLogMgr() {
    return GetKIVUtilGlobals()->GetLogMgr();
}

CKivLowResTimerMgr* GetLowResTimerMgr() {
    return GetKIVUtilGlobals()->GetLowResTimerMgr();
}

CKivCompass* GetMagneticCompass() {
    return GetKIVUtilGlobals()->GetMagneticCompass();
}

CKivMMSHandler* GetMMSHandler() {
    return GetKIVUtilGlobals()->GetMMSHandler();
}

CPhoneCallMonitor* GetPhoneCallMonitor() {
    return GetKIVUtilGlobals()->GetPhoneCallMonitor();
}

CKivSMSHandler* GetSMSHandler() {
    return GetKIVUtilGlobals()->GetSMSHandler();
}

CKIVStringAllocator* GetStringAllocator() {
    return GetKIVUtilGlobals()->GetStringAllocator();
}

CSysAttr* GetSysAttr() {
    return GetKIVUtilGlobals()->GetSysAttr();
}

CKivSystemMgrPc* GetSystemMgr() {
    return GetKIVUtilGlobals()->GetSystemMgr();
}

CTimeZoneUtil* GetTimeZoneUtil() {
    return GetKIVUtilGlobals()->GetTimeZoneUtil();
}
