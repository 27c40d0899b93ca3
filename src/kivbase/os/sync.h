/// @file
/// Critical sections, mutexes and events. A mutex or event with a name is shared by every process that
/// opens that name, and lasts until its last handle is closed.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// A re-entrant lock within one process, kept in `kSectionSize` bytes of the caller's.
inline constexpr size_t kSectionSize = 48;

void InitSection(void* section);
void DeleteSection(void* section);
void EnterSection(void* section);
bool TryEnterSection(void* section);
void LeaveSection(void* section);

enum class WaitResult {
    Signalled,
    Abandoned,  ///< The mutex is now the caller's, but its last owner ended while holding it.
    TimedOut,
    Failed,
};

/// The makers answer null on failure. A wait on null fails, and the other calls ignore it.
void* MakeMutex(const KivWChar* name);
WaitResult AcquireMutex(void* mutex, bool wait);
void ReleaseMutex(void* mutex);
void CloseMutex(void* mutex);

void* MakeEvent(bool manualReset, const KivWChar* name);
WaitResult WaitForEvent(void* event, uint32_t ms);
void SetEvent(void* event);
void ResetEvent(void* event);
void CloseEvent(void* event);

}  // namespace kiv::os
