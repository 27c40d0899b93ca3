/// @file
/// The holder of `kivbase`: where its managers are found, and where the host leaves what the libraries
/// need to know about it.
///
/// Every manager getter sets the library up first. It answers null for a manager that does not exist: not
/// yet, no longer, or never on this platform. Callers check.
#pragma once

#include "kivbase/core/holder.h"

class CallbackMgr;
class CFileMgr;
class CKivAssertTracker;
class CKivBluetoothMgr;
class CKivCacheMgr;
class CKivLowResTimerMgr;
class CKivMMSHandler;
class CKivSMSHandler;
class CKIVStringAllocator;
class CKivSystemMgrPc;
class CLoadedLibraryHash;
class CLogMgr;
class CPhoneCallMonitor;
class CSpecialCharMgr;
class CSysAttr;
class CTimeZoneUtil;
class KivBacklight;
class KIVustring;
class ProgressMgr;
class TypeAheadPreloadThread;
class TypeAheadSearchThread;

/// The acceleration sensor. A desktop has none.
class CKivGSensor : public KivHeapObject {
public:
    virtual ~CKivGSensor() = default;
    virtual bool CaughtChangeDisplayEvent() { return false; }
};

/// The magnetic compass. A desktop has none.
class CKivCompass : public KivHeapObject {
public:
    virtual ~CKivCompass() = default;
    virtual bool IsAvailable() { return false; }
    virtual double GetHeading() { return -1.0; }
};

/// What the host tells about its input device. Only the comparison of UI messages reads it.
struct HardwareInfo {
    uint32_t deviceKind = 0;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
};

/// The host's way of showing a message in its own user interface. Make one with plain `new`: teardown frees
/// it to the shared heap, without running a destructor.
class MessageScreenProducer : public KivHeapObject {
public:
    /// Answers as a system message box would.
    virtual int ProduceScreen(uint32_t flags, const KIVustring& text, const KIVustring& caption) = 0;
};

class KIVBASE_API KIVUtilGlobals : public StaticDataHolder {
public:
    const char* Name() override { return "KivBase"; }
    void AddDependencies() override {}
    bool Initialize() override;
    bool Teardown() override;

    CFileMgr* GetFileMgr() { return Get(m_fileMgr); }
    CKIVStringAllocator* GetStringAllocator() { return Get(m_stringAllocator); }
    CKivSystemMgrPc* GetSystemMgr() { return Get(m_systemMgr); }
    CLogMgr* GetLogMgr() { return Get(m_logMgr); }
    CKivLowResTimerMgr* GetLowResTimerMgr() { return Get(m_timerMgr); }
    CSpecialCharMgr* GetSpecCharMgr() { return Get(m_specialCharMgr); }
    CLoadedLibraryHash* GetLoadedLibraryHash() { return Get(m_libraryHash); }
    CallbackMgr* GetCallbackMgr() { return Get(m_callbackMgr); }
    CKivGSensor* GetGSensor() { return Get(m_gSensor); }
    CTimeZoneUtil* GetTimeZoneUtil() { return Get(m_timeZoneUtil); }
    CSysAttr* GetSysAttr() { return Get(m_sysAttr); }
    CKivCompass* GetMagneticCompass() { return Get(m_compass); }
    ProgressMgr* GetProgressMgr() { return Get(m_progressMgr); }
    CKivCacheMgr* GetCacheMgr() { return Get(m_cacheMgr); }

    /// The two threads that every search handle shares. Unlike the getters above these set nothing up, so
    /// that a handle can let go of its work in any state: read them inside a visit, which sets up if need be.
    TypeAheadPreloadThread* GetTypeAheadPreloadThread() const {
        return m_preloadThread.load(std::memory_order_acquire);
    }
    TypeAheadSearchThread* GetTypeAheadSearchThread() const {
        return m_searchThread.load(std::memory_order_acquire);
    }

    /// Services of handheld devices; always null.
    CKivAssertTracker* GetAssertTracker() { return GetAbsent(); }
    CKivBluetoothMgr* GetBluetoothMgr() { return GetAbsent(); }
    KivBacklight* GetBacklight() { return GetAbsent(); }
    CKivSMSHandler* GetSMSHandler() { return GetAbsent(); }
    CKivMMSHandler* GetMMSHandler() { return GetAbsent(); }
    CPhoneCallMonitor* GetPhoneCallMonitor() { return GetAbsent(); }

    // The host's values. These calls set nothing up, and the values outlast a teardown.

    /// Set it before other threads read it.
    const HardwareInfo& GetHardwareInfo() const { return m_hardwareInfo; }
    void SetHardwareInfo(const HardwareInfo& info) { m_hardwareInfo = info; }

    bool GetMouseDown() const { return m_mouseDown; }
    void SetMouseDown(bool down) { m_mouseDown = down; }

    /// Message screens go to the host's producer only while this is set.
    bool GetUIReady() const { return m_uiReady; }
    void SetUIReady(bool ready) { m_uiReady = ready; }

    bool IsSpeaking() const { return m_speaking; }
    void SetSpeaking(bool speaking) { m_speaking = speaking; }

    int GetMapSpeakSleep() const { return m_mapSpeakSleep; }
    void SetMapSpeakSleep(int sleep) { m_mapSpeakSleep = sleep; }

    /// The user interface's thread; `kKivNoThread` at first. The setter answers the previous one.
    uint32_t UIThread_GetCurrent() const { return m_uiThread; }
    uint32_t UIThread_SetCurrent(uint32_t threadId) { return m_uiThread.exchange(threadId); }
    bool UIThread_AmICurrent() const;

    /// An empty text for interfaces that want a writable pointer.
    char* GetNullCString() { return m_nullString; }

    /// Teardown frees the producer that is set then. One that is replaced is the host's again.
    void SetMessageScreenProducer(MessageScreenProducer* producer) { m_producer = producer; }

    /// Shows a message and gives the answer. It goes to the host's producer when `useProducer` is set and the
    /// user interface is ready; `quit` then posts a quit message and sends `EMsgAppExit`. Otherwise it goes
    /// to a system message box, and `quit` ends the process with exit code -1.
    int MessageScreen(const KIVustring& text, bool quit, const KIVustring& caption, uint32_t flags,
                      bool useProducer);

    /// Tells the cache manager to work out its memory level afresh from now on.
    void SignalStartupFinished();

private:
    template <class Manager>
    Manager* Get(const std::atomic<Manager*>& manager) {
        Setup();
        return manager.load(std::memory_order_acquire);
    }

    std::nullptr_t GetAbsent() {
        Setup();
        return nullptr;
    }

    std::atomic<CFileMgr*> m_fileMgr{};
    std::atomic<CKIVStringAllocator*> m_stringAllocator{};
    std::atomic<CKivSystemMgrPc*> m_systemMgr{};
    std::atomic<CLogMgr*> m_logMgr{};
    std::atomic<CKivLowResTimerMgr*> m_timerMgr{};
    std::atomic<CSpecialCharMgr*> m_specialCharMgr{};
    std::atomic<CLoadedLibraryHash*> m_libraryHash{};
    std::atomic<CallbackMgr*> m_callbackMgr{};
    std::atomic<CKivGSensor*> m_gSensor{};
    std::atomic<CTimeZoneUtil*> m_timeZoneUtil{};
    std::atomic<CSysAttr*> m_sysAttr{};
    std::atomic<CKivCompass*> m_compass{};
    std::atomic<ProgressMgr*> m_progressMgr{};
    std::atomic<CKivCacheMgr*> m_cacheMgr{};
    std::atomic<TypeAheadPreloadThread*> m_preloadThread{};
    std::atomic<TypeAheadSearchThread*> m_searchThread{};

    HardwareInfo m_hardwareInfo;
    std::atomic<bool> m_mouseDown{false};
    std::atomic<bool> m_uiReady{false};
    std::atomic<bool> m_speaking{false};
    std::atomic<int> m_mapSpeakSleep{0};
    std::atomic<uint32_t> m_uiThread{kKivNoThread};
    std::atomic<MessageScreenProducer*> m_producer{};
    char m_nullString[1] = {};
};

/// The one instance, not set up. It is torn down at the latest when the process exits.
KIVBASE_API KIVUtilGlobals* GetKIVUtilGlobals();

namespace kiv {

/// A manager of `kivbase` that stays while the result lives, e.g. `UseManager(&KIVUtilGlobals::GetLogMgr)`.
/// Null from the start of a teardown, on other threads than the one that tears down.
template <class Manager>
InUse<KIVUtilGlobals, Manager> UseManager(Manager* (KIVUtilGlobals::*getter)()) {
    return {GetKIVUtilGlobals(), getter};
}

/// What `read` answers of a manager of `kivbase` in one visit, or the zero of its type when there is none.
template <class Manager, class Read>
auto ReadManager(Manager* (KIVUtilGlobals::*getter)(), Read read) {
    const auto manager = UseManager(getter);
    return manager ? read(*manager.get()) : decltype(read(*manager.get())){};
}

}  // namespace kiv

// Short for the members of the same names. A pointer stays valid while the caller keeps `kivbase` through a
// holder; `kiv::UseManager` keeps a manager for the length of one call.
KIVBASE_API CKivCacheMgr* GetCacheMgr();
KIVBASE_API CallbackMgr* GetCallbackMgr();
KIVBASE_API CKivGSensor* GetGSensor();
KIVBASE_API CLogMgr* GetLogMgr();
KIVBASE_API CKivLowResTimerMgr* GetLowResTimerMgr();
KIVBASE_API CKivCompass* GetMagneticCompass();
KIVBASE_API CKivMMSHandler* GetMMSHandler();
KIVBASE_API CPhoneCallMonitor* GetPhoneCallMonitor();
KIVBASE_API CKivSMSHandler* GetSMSHandler();
KIVBASE_API CKIVStringAllocator* GetStringAllocator();
KIVBASE_API CSysAttr* GetSysAttr();
KIVBASE_API CKivSystemMgrPc* GetSystemMgr();
KIVBASE_API CTimeZoneUtil* GetTimeZoneUtil();

/// A pseudo-random number that is never negative, on any thread. Not for cryptography.
KIVBASE_API int KIVRand();

/// The build's label for the log headers: two lines with a line feed between them.
KIVBASE_API const char* GetBuildInfo();
