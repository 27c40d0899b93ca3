#include "kivbase/os/sync.h"

#include <windows.h>

#include "kivbase/os/process_exit.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

static_assert(sizeof(CRITICAL_SECTION) <= kSectionSize);

CRITICAL_SECTION* AsSection(void* section) {
    return static_cast<CRITICAL_SECTION*>(section);
}

WaitResult Wait(HANDLE handle, DWORD ms) {
    switch (WaitForSingleObject(handle, ms)) {
        case WAIT_OBJECT_0: return WaitResult::Signalled;
        case WAIT_ABANDONED: return WaitResult::Abandoned;
        case WAIT_TIMEOUT: return WaitResult::TimedOut;
        default: return WaitResult::Failed;
    }
}

}  // namespace

void InitSection(void* section) {
    InitializeCriticalSection(AsSection(section));
}

void DeleteSection(void* section) {
    DeleteCriticalSection(AsSection(section));
}

// Once an exit has killed the other threads, a holder is dead: waiting would hang the exit. The section is
// made anew without the record that the system would take from the heap, whose lock a dead thread may hold.
void EnterSection(void* section) {
    if (TryEnterSection(section)) return;
    if (OtherThreadsAreGone())
        InitializeCriticalSectionEx(AsSection(section), 0, CRITICAL_SECTION_NO_DEBUG_INFO);
    EnterCriticalSection(AsSection(section));
}

bool TryEnterSection(void* section) {
    return TryEnterCriticalSection(AsSection(section)) != FALSE;
}

void LeaveSection(void* section) {
    LeaveCriticalSection(AsSection(section));
}

void* MakeMutex(const KivWChar* name) {
    return CreateMutexW(nullptr, FALSE, name);
}

WaitResult AcquireMutex(void* mutex, bool wait) {
    return Wait(mutex, wait ? INFINITE : 0);
}

void ReleaseMutex(void* mutex) {
    ::ReleaseMutex(mutex);
}

void CloseMutex(void* mutex) {
    if (mutex) CloseHandle(mutex);
}

void* MakeEvent(bool manualReset, const KivWChar* name) {
    if (SeamFailsHandle()) return nullptr;
    return CreateEventW(nullptr, manualReset, FALSE, name);
}

WaitResult WaitForEvent(void* event, uint32_t ms) {
    return Wait(event, ms);
}

void SetEvent(void* event) {
    ::SetEvent(event);
}

void ResetEvent(void* event) {
    ::ResetEvent(event);
}

void CloseEvent(void* event) {
    if (event) CloseHandle(event);
}

}  // namespace kiv::os
