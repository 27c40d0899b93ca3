/// @file
/// Plain records that the host fills and reads. The libraries only give them their starting values; what the
/// numbered fields mean is the host's business.
#pragma once

#include "kivbase/geometry/point.h"

/// A stop of a route.
struct KIVBASE_API StopInfo {
    static constexpr size_t kCleanupCount = 4;

    StopInfo();
    void Reset();

    /// Sets each cleanup entry to (-1, -1, 0, 5000), and touches nothing else.
    void ResetCleanups();

    KivPoint ProjPoint() const;

    char text1[512];
    char text2[128];
    int64_t block[20];
    KivPoint projectedPoint;
    int32_t field1;

    /// A cleanup entry is one element of each of these.
    int32_t cleanupFirst[kCleanupCount];
    int32_t cleanupSecond[kCleanupCount];
    int32_t cleanupThird[kCleanupCount];
    uint16_t cleanupFourth[kCleanupCount];

    uint8_t field2;
    uint16_t field3;
    uint8_t field4;
    uint8_t field5;
    uint16_t field6;
    uint16_t field7;
    uint8_t field8;
    uint8_t field9;
    uint16_t field10;
};

/// A set of custom route options. The first seven start with all bits set, the others at 0.
struct KIVBASE_API CustomOptInfo {
    CustomOptInfo();
    void Reset();

    int32_t field1;
    int32_t field2;
    int32_t field3;
    int32_t field4;
    uint16_t field5;
    int32_t field6;
    int32_t field7;
    int64_t field8;
    uint8_t field9;
    uint8_t field10;
};

/// A national grid reference. It starts all zero.
struct KIVBASE_API OSGridInfo {
    OSGridInfo();
    void Reset();

    int32_t field1;
    int32_t field2;
    int32_t field3;
    int32_t field4;
    int32_t field5;
};
