/*
 * Wraps the OS layer's sections, mutexes and events in objects that create them on construction
 * and close them on destruction. CCustomSync picks one kind of lock at run time and reaches it
 * through a single pointer.
 */
#include "kivbase/core/locks.h"

#include "kivbase/os/sync.h"
#include "kivbase/text/wstring.h"

namespace os = kiv::os;

namespace {

/// Calls `make` with the UTF-16 form of a name, or with null for none.
template <class Make>
void* MakeNamed(const char* name, Make make) {
    // The converted name is a temporary that dies once `make` has returned, so `make` must not
    // keep the pointer.
    return name ? make(KIVwstring(name).wc_str()) : make(nullptr);
}

}  // namespace

critSec::critSec() {
    // The OS section is built in place inside m_section, so storage that is too small has to stop
    // the build.
    static_assert(sizeof m_section >= os::kSectionSize);
    os::InitSection(m_section);
}

critSec::~critSec() {
    os::DeleteSection(m_section);
}

void critSec::Enter() const {
    os::EnterSection(m_section);
}

bool critSec::TryLock() const {
    return os::TryEnterSection(m_section);
}

void critSec::Exit() const {
    os::LeaveSection(m_section);
}

mutex::mutex(const char* name) : m_handle(MakeNamed(name, os::MakeMutex)) {}

mutex::~mutex() {
    os::CloseMutex(m_handle);
}

void mutex::Enter() const {
    os::AcquireMutex(m_handle, true);
}

bool mutex::TryLock() const {
    const os::WaitResult result = os::AcquireMutex(m_handle, false);
    // An abandoned mutex now belongs to this thread. The caller is told that it has no lock and
    // will not call Exit, so it is given back here.
    if (result == os::WaitResult::Abandoned) Exit();
    return result == os::WaitResult::Signalled;
}

void mutex::Exit() const {
    os::ReleaseMutex(m_handle);
}

event::event(bool manualReset, const char* name)
    : m_handle(MakeNamed(name, [=](const KivWChar* wide) { return os::MakeEvent(manualReset, wide); })) {}

event::~event() {
    os::CloseEvent(m_handle);
}

int event::WaitForEvent(uint32_t ms) const {
    switch (os::WaitForEvent(m_handle, ms)) {
        case os::WaitResult::Signalled: return kKivWaitSignalled;
        case os::WaitResult::TimedOut: return kKivWaitTimedOut;
        default: return kKivWaitFailed;
    }
}

void event::SignalEvent(bool) {
    os::SetEvent(m_handle);
}

void event::ClearEvent() {
    os::ResetEvent(m_handle);
}

CBaseSync::~CBaseSync() = default;

CCustomSync::CCustomSync(tstype kind) {
    // m_lock owns nothing: it points at the mutex that m_mutex keeps, or at the member m_section
    // for the other locking kinds. kSyncNone assigns neither.
    if (kind == kSyncMutex) {
        m_mutex.reset(new TCompactSync<mutex>);
        m_lock = m_mutex.get();
    } else if (kind != kSyncNone) {
        m_lock = &m_section;
    }
}

CCustomSync::~CCustomSync() = default;
