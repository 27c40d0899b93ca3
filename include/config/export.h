/// @file
/// The export macro of `config`.
#pragma once

#include "kivbase/core/export.h"

#if defined(CONFIG_BUILDING)
#define CONFIG_API KIV_EXPORT
#else
#define CONFIG_API KIV_IMPORT
#endif
