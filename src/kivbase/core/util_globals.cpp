#include "kivbase/core/util_globals.h"

#include "kivbase/core/composition.h"
#include "kivbase/core/immortal.h"
#include "kivbase/os/library_end.h"
#include "kivbase/os/thread.h"

namespace {

// The globals themselves are never destroyed, so that a late caller finds them torn down and not gone. An
// unload tears them down; the process's exit only closes them, since a host thread may still be inside.
void CloseAtExit() {
    if (GetKIVUtilGlobals()->CloseForExit()) kiv::WriteOutAtExit(*GetKIVUtilGlobals());
}

void TearDownAtUnload() {
    GetKIVUtilGlobals()->TryTeardown();
}

const bool g_endArranged = (kiv::os::OnLibraryEnd(CloseAtExit, TearDownAtUnload), true);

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
