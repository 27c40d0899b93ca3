/// @file
/// The few types and constants that every header of the libraries uses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kivbase/core/export.h"

/// One UTF-16 code unit. `KIV_W("text")` makes a literal of them.
#if defined(_WIN32)
using KivWChar = wchar_t;
#define KIV_W(literal) L##literal
#else
using KivWChar = char16_t;
#define KIV_W(literal) u##literal
#endif

/// The interfaces' 32-bit integers. On Windows they are `long` and `unsigned long` themselves, so that a host
/// that writes those types matches the libraries' function types, overrides and out-parameters exactly.
#if defined(_WIN32)
using KivLong = long;
using KivULong = unsigned long;
#else
using KivLong = int32_t;
using KivULong = uint32_t;
#endif
static_assert(sizeof(KivLong) == 4 && sizeof(KivULong) == 4, "the interfaces' long is 32 bits wide");

/// What a container's search answers when it finds nothing.
inline constexpr uint32_t kKivNotFound = 0x7FFFFFFF;

/// The time-out, in milliseconds, that never runs out.
inline constexpr uint32_t kKivWaitForever = 0xFFFFFFFF;

/// The answers of a wait.
inline constexpr int kKivWaitSignalled = 1;
inline constexpr int kKivWaitTimedOut = 0;
inline constexpr int kKivWaitFailed = -1;

/// The thread id that names no thread.
inline constexpr uint32_t kKivNoThread = 0xFFFFFFFF;
