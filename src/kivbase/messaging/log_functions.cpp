/*
 * Offers the log manager's services as plain functions that can be called whether or not a manager
 * exists. Each of those looks the manager up for the one call and forwards its arguments. Without
 * a manager, the functions that return a number answer kLogNoId, those that return a name answer
 * null, and the rest do nothing. Log_AutoTest stands apart: it bypasses the log and appends to a
 * file of its own.
 */
#include "kivbase/messaging/log_functions.h"

#include <cstring>

#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_io.h"
#include "kivbase/messaging/log_manager.h"

int32_t Log_CreateDedicatedFileLogger(const char* name) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->CreateDedicatedFileLogger(name) : kLogNoId;
}

void Log_DeleteDedicatedFileLogger(int32_t publisherId) {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr))
        manager->DeleteDedicatedFileLogger(publisherId);
}

int32_t Log_CreatePublisher(const char* name) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->CreatePublisher(name) : kLogNoId;
}

void Log_DeletePublisher(int32_t publisherId) {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr))
        manager->DeletePublisher(publisherId);
}

// The manager's worker delivers records to the subscribers, so the callback must be ready to run
// on a thread other than the one that registered it.
int32_t Log_CreateSubscriber(int32_t subscription, LogCallback callback, void* user) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->CreateSubscriber(subscription, callback, user) : kLogNoId;
}

void Log_DeleteSubscriber(int32_t subscriberId) {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr))
        manager->DeleteSubscriber(subscriberId);
}

int32_t Log_Subscribe(int32_t subscriberId, int32_t publisherId) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->Subscribe(subscriberId, publisherId) : kLogNoId;
}

int32_t Log_Unsubscribe(int32_t subscriberId, int32_t publisherId) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->Unsubscribe(subscriberId, publisherId) : kLogNoId;
}

// Null without a manager, so check the result before formatting it as a string.
const char* Log_GetLoglevelName(int32_t level) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->GetLoglevelName(level) : nullptr;
}

const char* Log_GetPublisherName(int32_t publisherId) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    return manager ? manager->GetPublisherName(publisherId) : nullptr;
}

// Takes the message as finished text, so percent signs in it need no escaping here. It passes 0
// for the thread id, where PublishLine passes the caller's.
void Log_Publish(int32_t publisherId, int32_t level, const char* sourceFile, int32_t line,
                 const char* message) {
    const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr);
    if (!manager) return;
    // Locked only once a manager is known to exist, so that each lock has its unlock on the same
    // manager.
    manager->LockTempBuffer();
    manager->Publish(publisherId, level, sourceFile, line, message, 0, true);
    manager->UnlockTempBuffer();
}

// Makes the same stop call as the manager's destructor, but without the wait for delivery that
// comes first there.
void Log_Stop() {
    if (const auto manager = kiv::UseManager(&KIVUtilGlobals::GetLogMgr)) manager->Stop(true);
}

void Log_AutoTest(const char* text) {
    const kiv::OpenFile file(FileOpen(KIVustring("autotest_results.txt"), kAccessAppend, kBinaryText));
    // A null text still produces its line feed, so a call stands for a line even when it has
    // nothing to say.
    if (text) FileWrite(file.get(), text, static_cast<unsigned>(std::strlen(text)));
    FileWrite(file.get(), "\n", 1);
}
