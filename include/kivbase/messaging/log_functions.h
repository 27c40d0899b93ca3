/// @file
/// The host's flat interface to the log manager; `CLogMgr` describes each operation.
///
/// Any thread may call. Each function sets the library up first. From the start of a teardown, which waits
/// for the calls already inside, those that answer a number answer -1, the two that answer a name answer
/// null, and the others do nothing.
#pragma once

#include "kivbase/messaging/log_types.h"

extern "C" {

KIVBASE_API int32_t Log_CreateDedicatedFileLogger(const char* name);
KIVBASE_API void Log_DeleteDedicatedFileLogger(int32_t publisherId);
KIVBASE_API int32_t Log_CreatePublisher(const char* name);
KIVBASE_API void Log_DeletePublisher(int32_t publisherId);
KIVBASE_API int32_t Log_CreateSubscriber(int32_t subscription, LogCallback callback, void* user);
KIVBASE_API void Log_DeleteSubscriber(int32_t subscriberId);
KIVBASE_API int32_t Log_Subscribe(int32_t subscriberId, int32_t publisherId);
KIVBASE_API int32_t Log_Unsubscribe(int32_t subscriberId, int32_t publisherId);
KIVBASE_API const char* Log_GetLoglevelName(int32_t level);
KIVBASE_API const char* Log_GetPublisherName(int32_t publisherId);

/// Publishes `message` with thread id 0, waiting for room when the queue is full.
KIVBASE_API void Log_Publish(int32_t publisherId, int32_t level, const char* sourceFile, int32_t line,
                             const char* message);

/// Stops the worker for good and closes the log files. Records still queued stay unread.
KIVBASE_API void Log_Stop();

/// Appends `text` as a line to "autotest_results.txt" in the current folder. Failure is silent.
KIVBASE_API void Log_AutoTest(const char* text);
}
