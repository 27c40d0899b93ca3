/// @file
/// An instant between 1981 and 2080, to the second: a packed time with a packed date.
#pragma once

#include "kivbase/core/time_records.h"
#include "kivbase/system/time_delta.h"
#include "kivbase/system/utc_date.h"
#include "kivbase/system/utc_time.h"

class KIVwstring;

class KIVBASE_API KIV_UTCTIMESTAMP {
public:
    /// Both halves are unset.
    constexpr KIV_UTCTIMESTAMP() = default;
    KIV_UTCTIMESTAMP(const KIV_UTCDATE& date, const KIV_UTCTIME& time) { Init(date, time); }
    KIV_UTCTIMESTAMP(int32_t date, int32_t time) : m_time(time), m_date(date) {}

    /// Fields wrap as in the halves' `Assign`; a carry out of the hours does not move the date.
    explicit KIV_UTCTIMESTAMP(const KIV_SYSTEMTIME& fields);

    KIV_UTCDATE Date() const { return m_date; }
    KIV_UTCTIME Time() const { return m_time; }
    eDayOfWeek DayOfWeek() const { return m_date.DayOfWeek(); }
    bool IsValid() const { return m_time.IsValid() && m_date.IsValid(); }
    void Reset() { *this = {}; }

    /// The weekday and the milliseconds are left 0.
    KIV_SYSTEMTIME GetKIVSystemTime() const;

    /// Negative when `other` is later. Beyond about 68 years the seconds stay at +/-0x7FFFFFFF.
    int32_t SecondsSince(const KIV_UTCTIMESTAMP& other) const;
    double SecondsSinceHighPrecision(const KIV_UTCTIMESTAMP& other) const { return SecondsSince(other); }

    /// These count the dates and the times apart, so from 23:59:59 to the next midnight each answers 1.
    int32_t MinutesSince(const KIV_UTCTIMESTAMP& other) const;
    int32_t HoursSince(const KIV_UTCTIMESTAMP& other) const;
    int32_t DaysSince(const KIV_UTCTIMESTAMP& other) const;

    /// An invalid date stays as it is; the time still moves.
    void Add(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds);
    void Subtract(uint32_t days, uint32_t hours, uint32_t minutes, uint32_t seconds);

    KIV_UTCTIMESTAMP operator+(const CKiv_TimeDelta& delta) const;

    /// The absolute difference, whichever is later.
    CKiv_TimeDelta operator-(const KIV_UTCTIMESTAMP& other) const;

    bool operator==(const KIV_UTCTIMESTAMP& other) const = default;
    bool operator>(const KIV_UTCTIMESTAMP& other) const;
    bool operator<(const KIV_UTCTIMESTAMP& other) const { return other > *this; }
    bool operator<=(const KIV_UTCTIMESTAMP& other) const { return !(*this > other); }
    bool operator>=(const KIV_UTCTIMESTAMP& other) const { return !(other > *this); }

    /// Moves the stamp into the nautical time zone of a longitude, given in millionths of a degree.
    void GetLocalTime(int32_t ignored, int32_t longitude);

    /// There is no zone data on this platform: the empty text, false and 0.
    KIVwstring GetZoneName(char*, int32_t) const;
    bool IsDaylightSavings(char*, int32_t) const { return false; }
    int32_t GetMinutesDifference(char*, int32_t) const { return 0; }

private:
    void Init(const KIV_UTCDATE& date, const KIV_UTCTIME& time) {
        m_date = date;
        m_time = time;
    }

    KIV_UTCTIME m_time;
    KIV_UTCDATE m_date;
};

/// The first and the last instant that a stamp can hold.
KIVBASE_API KIV_UTCTIMESTAMP UTC_MIN();
KIVBASE_API KIV_UTCTIMESTAMP UTC_MAX();
