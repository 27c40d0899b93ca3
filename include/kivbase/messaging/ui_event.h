/// @file
/// What the libraries know of the host's user-interface events.
#pragma once

#include "kivbase/core/types.h"

/// The numbers and their meanings are the host's; any number is valid.
enum eKivEventType : int32_t {
    eKivEventUnpackWriteFailed = 83,  ///< A file of a legacy package could not be written.
};

/// A position on the screen, laid out as the platform's `POINT`.
struct KIV_POINT {
    int32_t x = 0;
    int32_t y = 0;
};
