/*
 * Formats a message in the log manager's temporary buffer and publishes it from there.
 */
#include "kivbase/messaging/log_line.h"

#include "kivbase/core/thread.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/log_manager.h"

namespace kiv {

void PublishLine(int32_t publisherId, int32_t level, const char* sourceFile, int32_t line, const char* format,
                 ...) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    if (!manager) return;

    std::va_list values;
    va_start(values, format);
    // Held until Publish returns, because the formatted message lies in a buffer that all threads
    // share and another line would overwrite.
    manager->LockTempBuffer();
    const char* message = manager->MakeStringPtrs(format, values);
    manager->Publish(publisherId, level, sourceFile, line, message, GetThreadID(), true);
    manager->UnlockTempBuffer();
    va_end(values);
}

}  // namespace kiv
