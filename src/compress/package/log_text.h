/// @file
/// A line that the packages may publish in the log.
#pragma once

#include "kivbase/messaging/log_line.h"
#include "kivbase/messaging/log_switches.h"
#include "kivbase/text/ustring.h"

namespace kiv {

namespace log_values {

inline int Plain(uint32_t count) {
    return static_cast<int>(count);
}
inline int Plain(int32_t code) {
    return code;
}
inline const char* Plain(const KIVustring& text) {
    return text.c_str();
}

}  // namespace log_values

/// A constant that is called with the values of its format: `uint32_t` or `int32_t` for "%d", `KIVustring`
/// for "%s".
/// The call does nothing unless package logging is switched on.
template <class... Values>
struct LogText {
    int32_t level;
    const char* format;

    void operator()(const Values&... values, const char* sourceFile = __builtin_FILE(),
                    int32_t line = __builtin_LINE()) const {
        if (!IsOTADataLoggingEnabled()) return;
        // The empty text is for formats without values, which the compiler would take for outside text.
        PublishLine(eLogPublisherCompress, level, sourceFile, line, format, log_values::Plain(values)..., "");
    }
};

/// A warning that says why a call failed, so that a host sees more than its answer. Published whatever the
/// package logging switch says; each caller publishes at most one for each failed call.
template <class... Values>
struct WarningText {
    const char* format;

    void operator()(const Values&... values, const char* sourceFile = __builtin_FILE(),
                    int32_t line = __builtin_LINE()) const {
        PublishLine(eLogPublisherCompress, eLogLevelWarning, sourceFile, line, format,
                    log_values::Plain(values)..., "");
    }
};

}  // namespace kiv
