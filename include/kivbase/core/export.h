/// @file
/// The export macro of `kivbase`, and what the other libraries build theirs from.
#pragma once

#if defined(_WIN32)
#define KIV_EXPORT __declspec(dllexport)
#define KIV_IMPORT __declspec(dllimport)
#else
#define KIV_EXPORT __attribute__((visibility("default")))
#define KIV_IMPORT KIV_EXPORT
#endif

#if defined(KIVBASE_BUILDING)
#define KIVBASE_API KIV_EXPORT
#else
#define KIVBASE_API KIV_IMPORT
#endif
