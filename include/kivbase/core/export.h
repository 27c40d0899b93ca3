/// @file
/// The export macro of `kivbase`, and what the other libraries build theirs from.
#pragma once

#if defined(_WIN32)
#define KIV_EXPORT __declspec(dllexport)
// Left to the linker. With `dllimport`, a host could not take the address of a class's `constexpr` member.
#define KIV_IMPORT
#else
#define KIV_EXPORT __attribute__((visibility("default")))
#define KIV_IMPORT KIV_EXPORT
#endif

#if defined(KIVBASE_BUILDING)
#define KIVBASE_API KIV_EXPORT
#else
#define KIVBASE_API KIV_IMPORT
#endif

/// Declares an instance of a class template that `kivbase` compiles and exports. MinGW exports none of an
/// instance's inline members, so its importers must not see it as `extern`: they compile those themselves.
#if defined(_WIN32) && !defined(KIVBASE_BUILDING)
#define KIVBASE_INSTANCE(...) static_assert(true)
#else
#define KIVBASE_INSTANCE(...) extern template class KIVBASE_API __VA_ARGS__
#endif
