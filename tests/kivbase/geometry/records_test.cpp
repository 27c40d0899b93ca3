/*
 * Checks the layout and starting values of the route records, and the checksums of text and
 * points. Records are first filled with a nonzero byte, so a field that a reset misses keeps a
 * visible leftover.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <tuple>

#include "kivbase/geometry/checksum.h"
#include "kivbase/geometry/route_records.h"
#include "shapes.h"

namespace kiv::test {
namespace {

// Sizes and offsets are fixed at compile time; adding or moving a field stops the build here.
static_assert(sizeof(StopInfo) == 888 && offsetof(StopInfo, projectedPoint) == 800);
static_assert(sizeof(CustomOptInfo) == 48 && sizeof(OSGridInfo) == 20);

template <class Record>
Record Scribbled() {
    Record record;
    // A single-byte field left untouched reads 7 afterwards, and a wider one repeats that byte.
    std::memset(static_cast<void*>(&record), 7, sizeof record);
    return record;
}

TEST(Records, AStopResetsItsCleanupsAloneOrEverything) {
    auto s = Scribbled<StopInfo>();
    s.projectedPoint = {1, 2};
    s.ResetCleanups();
    for (size_t i = 0; i < StopInfo::kCleanupCount; ++i) {
        EXPECT_EQ(std::tuple(s.cleanupFirst[i], s.cleanupSecond[i], s.cleanupThird[i], s.cleanupFourth[i]),
                  std::tuple(-1, -1, 0, 5000));
    }
    // Resetting the cleanups must not reach the fields around them, so the filler and the
    // projected point survive.
    EXPECT_EQ(std::tuple(s.text1[0], s.field2, s.ProjPoint()), std::tuple(7, 7, KivPoint(1, 2)));

    // Filled again, because the cleanups already hold their reset values and would hide a Reset
    // that skips them.
    s = Scribbled<StopInfo>();
    s.Reset();
    // All bytes before `field1` have to be zero, including any padding, since memcmp compares raw
    // memory.
    const char zeros[offsetof(StopInfo, field1)] = {};
    EXPECT_EQ(std::memcmp(&s, zeros, sizeof zeros), 0);
    EXPECT_EQ(std::tuple(s.field1, s.cleanupFourth[3], s.field2, s.field3, s.field4, s.field5, s.field6,
                         s.field7, s.field8, s.field9, s.field10),
              std::tuple(2, 5000, 3, 0, 0, 1, 2002, 0, 0, 1, 0));
}

TEST(Records, OptionsAndGridReferencesStartUnset) {
    const CustomOptInfo o;
    EXPECT_EQ(std::tuple(o.field1, o.field2, o.field3, o.field4, o.field5, o.field6, o.field7, o.field8,
                         o.field9, o.field10),
              std::tuple(-1, -1, -1, -1, 0xFFFF, -1, -1, 0, 0, 0));
    auto g = Scribbled<OSGridInfo>();
    g.Reset();
    // The OR is zero only if all five fields are.
    EXPECT_EQ(g.field1 | g.field2 | g.field3 | g.field4 | g.field5, 0);
}

// The sum is an exclusive or: 0x61 ^ 0x62 ^ 0x63 = 0x60. The star and the line end are not part of
// it, so a leading star gives 0, as does a length of zero or less.
TEST(Checksum, OfASentenceEndsAtItsStarOrLineEndOrLength) {
    for (const char* text : {"abc*7F", "abc\r\nd", "abc\nde"}) EXPECT_EQ(iComputeChecksum(text, 6), 0x60);
    EXPECT_EQ(iComputeChecksum("abcdef", 3), 0x60);
    EXPECT_EQ(iComputeChecksum("abc", -1), 0);
    EXPECT_EQ(iComputeChecksum("abc", 0), 0);
    EXPECT_EQ(iComputeChecksum("*abc", 4), 0);
}

// Coordinates are added with 32-bit wrapping: INT32_MAX + 1 + 1 + 2 comes out as INT32_MIN + 3. A
// negative count adds nothing.
TEST(Checksum, OfPointsWraps) {
    const KivPoint points[] = {{INT32_MAX, 1}, {1, 2}};
    EXPECT_EQ(iComputeChecksumCoords(points, 2), INT32_MIN + 3);
    EXPECT_EQ(iComputeChecksumCoords(points, -1), 0);
    EXPECT_EQ(iComputeChecksumCoords(&points[1], 1), 3);
    const KivPoint wrapping[] = {{INT32_MAX, 1}, {0, 0}};
    EXPECT_EQ(iComputeChecksumCoords(wrapping, 2), INT32_MIN);
}

}  // namespace
}  // namespace kiv::test
