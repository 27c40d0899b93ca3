/// @file
/// Running a function so that a crash inside it comes to a filter instead of ending the process.
///
/// A crash is named by its Windows exception code on both targets. The guard belongs to a stack frame: it
/// sees neither other threads nor the exceptions that the guarded code handles itself.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

inline constexpr uint32_t kBreakpoint = 0x80000003;
inline constexpr uint32_t kAccessViolation = 0xC0000005;
inline constexpr uint32_t kInPageError = 0xC0000006;
inline constexpr uint32_t kIllegalInstruction = 0xC000001D;
inline constexpr uint32_t kIntegerDivideByZero = 0xC0000094;
inline constexpr uint32_t kStackOverflow = 0xC00000FD;

/// The answers of a filter.
inline constexpr int32_t kPassCrashOn = 0;
inline constexpr int32_t kHandleCrash = 1;

/// Runs on the crashed thread. `exception` is valid until it returns.
using CrashFilter = int32_t (*)(void* user, uint32_t code, void* exception);

/// Runs `body`. False when it crashed and `filter` chose to handle that; the destructors of the abandoned
/// frames may not have run. Guards nest, also inside a filter.
KIVBASE_API bool RunGuarded(void (*body)(void* user), CrashFilter filter, void* user);

/// Runs `body()`, and handles any crash in it. False when there was one.
template <class Body>
bool RunCatchingCrashes(Body body) {
    return RunGuarded([](void* user) { (*static_cast<Body*>(user))(); },
                      [](void*, uint32_t, void*) { return kHandleCrash; }, &body);
}

/// Where the crash happened, in the form that a stack walk starts from.
KIVBASE_API const void* ContextOf(void* exception);

/// While it lives, a guard on this thread has room to work even after the stack has overflowed.
class KIVBASE_API OverflowReserve {
public:
    OverflowReserve();
    ~OverflowReserve();  // NOLINT(performance-trivially-destructible): not on Linux, which frees a stack
    OverflowReserve(const OverflowReserve&) = delete;
    OverflowReserve& operator=(const OverflowReserve&) = delete;

private:
    void* m_storage = nullptr;
};

}  // namespace kiv::os
