/// @file
/// Two functions that a stack walk can name on both targets. The outer calls the inner, and that `action`.
#pragma once

#include "kivbase/core/export.h"

extern "C" KIV_EXPORT int KivInnerFrame(void (*action)(void*), void* user);
extern "C" KIV_EXPORT int KivOuterFrame(void (*action)(void*), void* user);
