/// @file
/// The numbers of the callback messages that pass between the libraries and the host.
#pragma once

#include "kivbase/core/types.h"

/// Any number from 0 to 202 is delivered. Those without a name here are the host's.
enum EMsgID : int32_t {
    EMsgAppExit = 0,             ///< The application is to end. No payload.
    EMsgUIMessage = 1,           ///< `CBDataUIMsg`; goes to the UI-message hook, never to listeners.
    EMsgGetAttribute = 6,        ///< `CBDataGetAttr`; the host answers the attribute's text.
    EMsgOutOfMemory = 31,        ///< An allocation failed and is about to be retried. No payload.
    EMsgFreeMemory = 32,         ///< The host asks that idle resources be released. No payload.
    EMsgCacheMemoryInUse = 178,  ///< `CBDataNormal`; the owner of that cache answers its kilobytes.
};

inline constexpr int32_t kKivMessageCount = 203;

class CBDataBase;

/// A plain function that receives messages. The payload may be null and lasts only for the call.
using KivMessageFunction = void (*)(EMsgID id, const CBDataBase* data);
