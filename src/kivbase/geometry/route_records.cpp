/*
 * Gives plain records their starting values. The constructors leave this to `Reset`, so a reused
 * record gets the same values as a new one.
 */
#include "kivbase/geometry/route_records.h"

#include <algorithm>

StopInfo::StopInfo() {
    Reset();
}

void StopInfo::Reset() {
    // Clears the whole buffer, so that nothing of a longer earlier text stays behind the
    // terminator.
    std::ranges::fill(text1, '\0');
    std::ranges::fill(text2, '\0');
    std::ranges::fill(block, 0);
    projectedPoint = {};
    field1 = 2;
    ResetCleanups();
    field2 = 3;
    field3 = 0;
    field4 = 0;
    field5 = 1;
    field6 = 2002;
    field7 = 0;
    field8 = 0;
    field9 = 1;
    field10 = 0;
}

void StopInfo::ResetCleanups() {
    std::ranges::fill(cleanupFirst, -1);
    std::ranges::fill(cleanupSecond, -1);
    std::ranges::fill(cleanupThird, 0);
    std::ranges::fill(cleanupFourth, 5000);
}

KivPoint StopInfo::ProjPoint() const {
    return projectedPoint;
}

CustomOptInfo::CustomOptInfo() {
    Reset();
}

void CustomOptInfo::Reset() {
    field1 = field2 = field3 = field4 = field6 = field7 = -1;
    // What -1 becomes as an unsigned 16-bit number.
    field5 = UINT16_MAX;
    field8 = 0;
    field9 = field10 = 0;
}

OSGridInfo::OSGridInfo() {
    Reset();
}

void OSGridInfo::Reset() {
    field1 = field2 = field3 = field4 = field5 = 0;
}
