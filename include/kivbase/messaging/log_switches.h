/// @file
/// Which areas publish their optional diagnostics. The answers are fixed when the library is built.
#pragma once

#include "kivbase/core/export.h"

KIVBASE_API bool IsAndroidLoggingEnabled();
KIVBASE_API bool IsAppLayerLoggingEnabled();
KIVBASE_API bool IsGeocodeLoggingEnabled();
KIVBASE_API bool IsHashTableStatsLoggingEnabled();
KIVBASE_API bool IsLangLoggingEnabled();
KIVBASE_API bool IsMultiTouchLoggingEnabled();
KIVBASE_API bool IsOTADataLoggingEnabled();
KIVBASE_API bool IsPOILoggingEnabled();
KIVBASE_API bool IsPerfIntervalLoggingEnabled();
KIVBASE_API bool IsStreamingLoggingEnabled();
KIVBASE_API bool IsUILoggingEnabled();
KIVBASE_API bool IsWikipediaLoggingEnabled();
