/// @file
/// The export macro of `compress`.
#pragma once

#include "kivbase/core/export.h"

#if defined(COMPRESS_BUILDING)
#define COMPRESS_API KIV_EXPORT
#else
#define COMPRESS_API KIV_IMPORT
#endif
