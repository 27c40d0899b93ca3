/// @file
/// How the three libraries publish a line in the log.
#pragma once

#include "kivbase/messaging/log_types.h"

#if defined(__clang__)
#define KIV_PRINTF_LIKE(formatAt, valuesAt) [[gnu::format(printf, formatAt, valuesAt)]]
#else
#define KIV_PRINTF_LIKE(formatAt, valuesAt) [[gnu::format(gnu_printf, formatAt, valuesAt)]]
#endif

namespace kiv {

/// Formats a message as `printf` does and publishes it with the calling thread's id, waiting for room when
/// the queue is full. Allocates nothing. Does nothing while there is no log manager.
KIV_PRINTF_LIKE(5, 6)
KIVBASE_API void PublishLine(int32_t publisherId, int32_t level, const char* sourceFile, int32_t line,
                             const char* format, ...);

}  // namespace kiv

/// `KIV_LOG(eLogPublisherConfig, eLogLevelError, "No key %s", key)`: publishes from this file and line.
#define KIV_LOG(publisherId, level, ...) \
    ::kiv::PublishLine(publisherId, level, __FILE_NAME__, __LINE__, __VA_ARGS__)
