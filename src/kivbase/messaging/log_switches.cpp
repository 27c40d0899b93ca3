#include "kivbase/messaging/log_switches.h"

bool IsAndroidLoggingEnabled() {
    return false;
}

bool IsAppLayerLoggingEnabled() {
    return false;
}

bool IsGeocodeLoggingEnabled() {
    return true;
}

bool IsHashTableStatsLoggingEnabled() {
    return false;
}

bool IsLangLoggingEnabled() {
    return true;
}

bool IsMultiTouchLoggingEnabled() {
    return false;
}

bool IsOTADataLoggingEnabled() {
    return false;
}

bool IsPOILoggingEnabled() {
    return false;
}

bool IsPerfIntervalLoggingEnabled() {
    return false;
}

bool IsStreamingLoggingEnabled() {
    return false;
}

bool IsUILoggingEnabled() {
    return true;
}

bool IsWikipediaLoggingEnabled() {
    return false;
}
