/*
 * Checks time conversion, arithmetic, parsing and formatting against one fixed moment, held both
 * as calendar fields and as a count of 100-nanosecond intervals. A second fixture, a day that the
 * calendar lacks, drives the failure paths. Several outputs are preset to a marker value, so that
 * an untouched output differs from one set to zero. Tests that read the machine's own zone, clock
 * or files compare readings with each other or within a tolerance.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "kivbase/system/clock.h"
#include "kivbase/system/file_times.h"
#include "kivbase/system/time_text.h"
#include "kivbase/system/utc_timestamp.h"
#include "kivbase/system/zone_bias.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using Fields = std::array<uint16_t, 8>;

// Friday 17 June 2011, 14:03:09.250. The third number is the weekday, counted from Sunday as 0.
constexpr KIV_SYSTEMTIME kFriday{2011, 6, 5, 17, 14, 3, 9, 250};
// The same moment counted from the start of 1601; the last seven digits, 2500000, are the 250
// milliseconds.
constexpr uint64_t kFridayIntervals = 129'527'929'892'500'000;
// 31 April: month and day are each in range and just their combination is invalid, so checking
// single fields would not catch it.
constexpr KIV_SYSTEMTIME kNoSuchDay{2011, 4, 0, 31, 0, 0, 0, 0};
constexpr uint32_t kUsEnglish = 0x409;

// Makes the whole record comparable, weekday included. The cast compiles only while the record is
// exactly 16 bytes.
Fields FieldsOf(const KIV_SYSTEMTIME& time) {
    return std::bit_cast<Fields>(time);
}

TEST(TimeRecords, ConvertBothWays) {
    KIV_FILETIME time{};
    KIV_SYSTEMTIME fields{};
    ASSERT_TRUE(TIME_SystemTimeToFileTime(&kFriday, &time));
    EXPECT_EQ(ToIntervals(time), kFridayIntervals);
    ASSERT_TRUE(TIME_FileTimeToSystemTime(&time, &fields));
    EXPECT_EQ(FieldsOf(fields), FieldsOf(kFriday));

    // A 64-bit zero means the start of 1970, given here as intervals since 1601.
    TIME_FileTimeToKIVFileTime(int64_t{0}, &time);
    EXPECT_EQ(ToIntervals(time), 0x019DB1DE'D53E8000u);
}

TEST(TimeRecords, RejectedConversionsWriteNothing) {
    // 1600 lies before the first year that can be counted, 1601. Month 257 would pass as 1 if it
    // were cut to eight bits. Hour 24, minute 60 and millisecond 1000 are one past their limits.
    const KIV_SYSTEMTIME bad[] = {kNoSuchDay,
                                  {1600, 12, 0, 31, 0, 0, 0, 0},
                                  {2011, 257, 0, 1, 0, 0, 0, 0},
                                  {2011, 1, 0, 1, 24, 0, 0, 0},
                                  {2011, 1, 0, 1, 0, 60, 0, 0},
                                  {2011, 1, 0, 1, 0, 0, 0, 1000}};
    for (KIV_SYSTEMTIME fields : bad) {
        const Fields before = FieldsOf(fields);
        KIV_FILETIME time{7, 7};
        EXPECT_FALSE(TIME_SystemTimeToFileTime(&fields, &time));
        EXPECT_EQ(time.dwLowDateTime, 7u);
        TIME_AddTime(&fields, 1, 1);
        EXPECT_EQ(FieldsOf(fields), before);
    }
}

TEST(TimeRecords, MoveAndCompare) {
    KIV_SYSTEMTIME fields = kFriday;
    // Back 15 hours gives 23:03:09 on the 16th, then 56 minutes forward gives 23:59:09. The
    // weekday moves with the date, from 5 to 4.
    TIME_AddTime(&fields, -15, 56);
    EXPECT_EQ(FieldsOf(fields), (Fields{2011, 6, 4, 16, 23, 59, 9, 250}));

    // The low half comes first in the record. The earlier time has the greater low half, so the
    // high half must decide.
    const KIV_FILETIME low{0xFFFFFFFF, 1};
    const KIV_FILETIME high{0, 2};
    EXPECT_EQ(TIME_CompareFileTime(&low, &high), -1);
    EXPECT_EQ(TIME_KIV_FILETIME_Compare(high, low), 1);
    EXPECT_EQ(TIME_KIV_FILETIME_Compare(low, low), 0);
}

TEST(TimeRecords, DifferenceTruncatesAndIsZeroWhenItDoesNotFit) {
    const KIV_FILETIME start = ToFileTime(kFridayIntervals);
    KIV_FILETIME end = ToFileTime(kFridayIntervals + kIntervalsPerSecond * 60 * 3600);
    // 60 hours less one day leaves 36. The same variable is input and output, so the result must
    // not disturb the value being read.
    TIME_AddDaysToDate(end, -1, end);
    // 36 hours are 1.5 days, cut to 1, and to -1 rather than -2 when reversed. They are
    // 1'296'000'000'000 intervals, too many for 32 bits, hence 0.
    const std::pair<ETimeDiffReturnType, int32_t> cases[] = {{ETimeDiffDays, 1},
                                                             {ETimeDiffHours, 36},
                                                             {ETimeDiffMinutes, 2160},
                                                             {ETimeDiffSeconds, 129'600},
                                                             {ETimeDiffMilliseconds, 129'600'000},
                                                             {ETimeDiffIntervals, 0}};
    for (const auto& [unit, expected] : cases) {
        EXPECT_EQ(TIME_GetDateDiff(start, end, unit), expected);
        EXPECT_EQ(TIME_GetDateDiff(end, start, unit), -expected);
    }
    // The edge still fits: 0 - 2^31 is exactly the smallest 32-bit value.
    EXPECT_EQ(TIME_GetDateDiff(ToFileTime(1u << 31), ToFileTime(0), ETimeDiffIntervals), INT32_MIN);
}

TEST(LocalTime, AddsTheDaylightBiasOnlyWhileItIsInForce) {
    KIV_TIME_ZONE_INFORMATION zone{};
    zone.Bias = 300;
    zone.DaylightBias = -60;
    // The bias is in minutes and is subtracted from UTC: 14:03 less 300 is 09:03, and less 300 -
    // 60 = 240 is 10:03.
    EXPECT_EQ(InZone(kFriday, zone, kKivZoneStandardTime).value().wHour, 9);
    EXPECT_EQ(InZone(kFriday, zone, kKivZoneDaylightTime).value().wHour, 10);
    EXPECT_FALSE(InZone(kNoSuchDay, zone, kKivZoneStandardTime));
    zone.Bias = 60;
    EXPECT_TRUE(InZone(kNoSuchDay, zone, kKivZoneDaylightTime)) << "no bias, so nothing to convert";
}

TEST(LocalTime, AllWaysAgreeInTheMachinesZone) {
    const KIV_FILETIME utc = ToFileTime(kFridayIntervals);
    KIV_SYSTEMTIME byZone{};
    KIV_SYSTEMTIME bySystem{};
    // One way starts from fields and the other from intervals, so they can be compared without
    // knowing the machine's zone.
    ASSERT_EQ(TIME_KIVSystemTimeToKIVLocalTime(&kFriday, &byZone), 1);
    ASSERT_TRUE(TIME_FileTimeToLocalTime(&utc, &bySystem));
    EXPECT_EQ(FieldsOf(byZone), FieldsOf(bySystem));

    KIV_FILETIME time{};
    ASSERT_TRUE(TIME_SystemTimeToFileTime(&bySystem, &time) && TIME_LocalFileTimeToFileTime(&time, &time));
    EXPECT_EQ(ToIntervals(time), kFridayIntervals);

    // A day that the calendar lacks is kept as given, and counts as converted only where there is no bias.
    KIV_TIME_ZONE_INFORMATION zone{};
    const uint32_t inForce = TIME_GetTimeZoneInformation(&zone);
    const bool biased = zone.Bias + (inForce == kKivZoneDaylightTime ? zone.DaylightBias : 0) != 0;
    KIV_SYSTEMTIME kept{};
    EXPECT_EQ(TIME_KIVSystemTimeToKIVLocalTime(&kNoSuchDay, &kept), biased ? 0 : 1);
    EXPECT_EQ(FieldsOf(kept), FieldsOf(kNoSuchDay));
}

TEST(Clock, EveryReadingFollowsTheSeam) {
    // The leap is far larger than the slack: a reading that ignored it would be off by 100'000
    // seconds, while a slow run stays within 600.
    constexpr int32_t kLeapSeconds = 100'000;
    constexpr int32_t kSlackSeconds = 600;
    const uint32_t ticks = TIME_GetTickCount();
    const int32_t epoch = TIME_GetEpochTimeStamp();
    KIV_UTCTIMESTAMP stamp;
    ASSERT_TRUE(TIME_GetCurrentUTCDateTime(&stamp));
    // Bounded on one side, so a clock that is already ahead still passes.
    EXPECT_GE(epoch, std::time(nullptr) - kSlackSeconds);

    AdvanceClock(kLeapSeconds * 1000);

    KivLong date = 0;
    KivLong time = 0;
    TIME_EncodeUTCDate(&date, &time);
    KIV_FILETIME now{};
    TIME_GetCurrentFileTime(now);
    EXPECT_NEAR((TIME_GetTickCount() - ticks) / 1000, kLeapSeconds, kSlackSeconds);
    EXPECT_NEAR(KIV_UTCTIMESTAMP(date, time).SecondsSince(stamp), kLeapSeconds, kSlackSeconds);
    EXPECT_NEAR(TIME_GetDateDiff(ToFileTime(IntervalsOfEpochSeconds(epoch)), now, ETimeDiffSeconds),
                kLeapSeconds, kSlackSeconds);
    EXPECT_EQ(ToIntervals(now) % kIntervalsPerMillisecond, 0u);
}

TEST(TimeText, TwelveHourTimesAreReadWithoutWriting) {
    // Results are hour * 10000 + minute * 100 + second: 1:05 pm is 13 * 10000 + 5 * 100 = 130500.
    // The inputs are string literals, which must not be written to.
    const std::pair<const char*, int32_t> cases[] = {
        {"12:30 AM", 3000},    {"12:30 PM", 123000},
        {"12:30", 123000},     {"1:05 p", 130500},
        {"1:05 pm", 130500},   {"1:05 P.M.", 130500},
        {"1:05 a", 10500},     {"  7 :: 5x", 70500},
        {"12:30:45 PM", 3000}, {"", 0},
    };
    for (const auto& [text, expected] : cases) {
        KivLong time = -1;
        TIME_ConvAMPMToUTC(text, &time);
        EXPECT_EQ(time, expected) << text;
    }
}

TEST(TimeText, TimesAndDatesAreSplitInPlace) {
    // Leading and repeated separators are skipped and a fourth number is ignored, so :23::59:58:1
    // gives 235958. Text without digits counts as 0, so x:4 is 400. Dates come out as day, month
    // and two-digit year.
    const std::tuple<decltype(&TIME_ConvHMSToUTCTime), std::string, int32_t, const char*> cases[] = {
        {TIME_ConvHMSToUTCTime, "7:5", 70500, "7"},
        {TIME_ConvHMSToUTCTime, ":23::59:58:1", 235958, ":23"},
        {TIME_ConvHMSToUTCTime, "x:4", 400, "x"},
        {TIME_ConvHMSToUTCTime, "", 0, ""},
        {TIME_ConvMDYToUTCDate, "6/17/2011", 170611, "6"},
    };
    // Taken by value, because the parser needs writable text and ends it at the first separator.
    // The string object keeps its old length, hence the comparison as a C string.
    for (auto [parse, text, expected, left] : cases) {
        KivLong value = -1;
        parse(text.data(), &value);
        EXPECT_EQ(value, expected);
        EXPECT_STREQ(text.c_str(), left);
    }
}

TEST(TimeText, FileTimeIsCutToFit) {
    char text[32] = "untouched";
    TIME_FileTimeToString(ToFileTime(kFridayIntervals), text, 0);
    EXPECT_STREQ(text, "untouched");
    TIME_FileTimeToString(ToFileTime(kFridayIntervals), text, sizeof text);
    EXPECT_STREQ(text, "06/17/2011 14:03:09 GMT");
    // This time is too large to convert, so zeros take the place of the date. Ten bytes hold nine
    // characters and the terminator.
    TIME_FileTimeToString(ToFileTime(UINT64_MAX), text, 10);
    EXPECT_STREQ(text, "00/00/00 ");
}

TEST(TimeText, LocaleFormatsFollowThePicture) {
    KivWChar text[64];
    const auto date = [&](const KivWChar* picture, int size) {
        return TIME_GetDateFormat(kUsEnglish, 0, &kFriday, picture, text, 0, size);
    };
    // The count includes the terminator: 28 characters + 1.
    EXPECT_EQ(date(KIV_W("dddd ddd d 'day' MMMM MM yy"), 64), 29);
    EXPECT_EQ(WideString(text), KIV_W("Friday Fri 17 day June 06 11"));
    // Without a picture the locale's short date is used. Size 0 asks for the space needed, 9 + 1 =
    // 10, and a buffer one smaller gives 0.
    EXPECT_EQ(date(nullptr, 0), 10);
    EXPECT_EQ(date(nullptr, 9), 0);
    EXPECT_EQ(date(nullptr, 10), 10);
    EXPECT_EQ(WideString(text), KIV_W("6/17/2011"));
    EXPECT_EQ(TIME_GetDateFormat(kUsEnglish, 0, &kNoSuchDay, nullptr, text, 0, 64), 0);

    EXPECT_GT(TIME_GetTimeFormat(kUsEnglish, 0, &kFriday, KIV_W("h hh H:mm:s tt"), text, 0, 64, false), 0);
    EXPECT_EQ(WideString(text), KIV_W("2 02 14:03:9 PM"));
}

TEST(FileTimes, AreWholeSecondsByEveryFormOfThePath) {
    using namespace std::chrono_literals;
    const ScratchFolder folder;
    const KIVustring path = Kiv(folder.Write("caf\xC3\xA9.txt", "x"));
    const auto native = NativePath(path.c_str());
    // Setting the write time back two days keeps it apart from the access time, so mixing up the
    // two outputs would show.
    std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) - 48h);

    KIV_FILETIME accessed{};
    KIV_FILETIME written{};
    ASSERT_EQ(TIME_GetFileTime(path, nullptr, &accessed, &written), 1);
    EXPECT_EQ(ToIntervals(written) % kIntervalsPerSecond, 0u);
    const KIV_FILETIME now = ToFileTime(IntervalsOfEpochSeconds(std::time(nullptr)));
    EXPECT_NEAR(TIME_GetDateDiff(written, now, ETimeDiffMinutes), 48 * 60, 10);
    EXPECT_GE(ToIntervals(accessed), ToIntervals(written));

    KIV_FILETIME again{};
    EXPECT_EQ(TIME_GetFileTime(path.wString(), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(TIME_GetFileTime(path.wc_str(), nullptr, nullptr, &again), 1);
    // A missing file gives 0 and leaves the output from the call before as it was.
    EXPECT_EQ(TIME_GetFileTime("no such file", nullptr, nullptr, &again), 0);
    EXPECT_EQ(ToIntervals(again), ToIntervals(written));
}

}  // namespace
}  // namespace kiv::test
