/*
 * Checks how the time zone service orders zone records and reads the current zone's index, using a
 * record laid out here, and that the library's own instance reports itself as unimplemented.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kivbase/core/util_globals.h"
#include "kivbase/system/time_zone_util.h"

/// The record as an implementation of the service would define it.
struct DstData {
    // The fillers put sortKey at byte 48 and uiIndex at byte 48 + 4 + 37 = 89.
    char before[48];
    int32_t sortKey;
    char between[37];
    uint8_t uiIndex;
};

namespace kiv::test {
namespace {

struct Implementation : CTimeZoneUtil_Stub {
    using CTimeZoneUtil::m_currentZone;
    using CTimeZoneUtil::SortTimeZones;
};

TEST(TimeZoneUtil, ReadsTheTwoFieldsThatItKnows) {
    DstData west{{}, -300, {}, 200};
    DstData east{{}, 60, {}, 3};
    std::vector<DstData*> zones{&west, &east, &west};
    std::ranges::sort(zones,
                      [](DstData* a, DstData* b) { return Implementation::SortTimeZones(&a, &b) < 0; });
    EXPECT_EQ(zones, (std::vector<DstData*>{&east, &west, &west}));
    // Greater keys come first. Equal keys give 1, not 0, which the sort above reads as not less.
    EXPECT_EQ(Implementation::SortTimeZones(&zones[1], &zones[2]), 1);

    Implementation service;
    service.m_currentZone = &west;
    EXPECT_EQ(Implementation(service).GetCurrentTimeZoneUIIndex(), 200);
}

TEST(TimeZoneUtil, TheLibrarysOwnIsAStub) {
    CTimeZoneUtil* stub = GetTimeZoneUtil();
    ASSERT_NE(stub, nullptr);
    EXPECT_FALSE(stub->IsImplemented());
    EXPECT_EQ(stub->GetCurrentTimeZoneUIIndex(), 0);
}

}  // namespace
}  // namespace kiv::test
