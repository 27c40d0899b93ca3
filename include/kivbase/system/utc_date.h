/// @file
/// A calendar date between 1981 and 2080, packed into one number.
#pragma once

#include "kivbase/core/types.h"

enum eDayOfWeek { eSunday, eMonday, eTuesday, eWednesday, eThursday, eFriday, eSaturday };

/// The decimal number DDMMYY: 17 June 2011 is 170611. A year below 81 is 20YY, any other 19YY, and
/// arithmetic wraps from 2080 to 1981. The readers reduce digits that are out of range.
class KIVBASE_API KIV_UTCDATE {
public:
    static constexpr KivLong kUnset = -1;

    constexpr KIV_UTCDATE() = default;

    /// Takes a packed value unchecked.
    constexpr explicit KIV_UTCDATE(KivLong value) : m_value(value) {}

    /// Clamps each field, the two-digit year to 99. A day that the month does not have becomes 28.
    KIV_UTCDATE(uint16_t day, uint16_t month, uint16_t year);

    constexpr operator KivLong() const { return m_value; }
    KivLong* operator&() { return &m_value; }

    void Reset() { m_value = kUnset; }

    /// Takes a full or two-digit year. The month wraps within the year, and the day within the month.
    void Assign(uint32_t day, uint32_t month, uint32_t year);

    bool IsValid() const;
    uint16_t Day() const;
    uint16_t Month() const;
    uint16_t Year() const;  ///< Two digits.
    uint16_t FullYear() const;
    eDayOfWeek DayOfWeek() const;

    bool Leap() const;
    int32_t DaysInThisYear() const;
    int32_t DaysSoFarInYear() const;  ///< 0 on 1 January.
    int32_t DaysToNextYear() const;   ///< 1 on 31 December.

    /// Negative when `other` is later.
    int32_t DaysSince(const KIV_UTCDATE& other) const;

    /// Both leave an invalid date as it is.
    void AddDays(uint32_t days);
    void SubtractDays(uint32_t days);

    /// Equality is that of the packed values; "later" is judged by the readers.
    constexpr bool operator==(const KIV_UTCDATE& other) const { return m_value == other.m_value; }
    bool operator>(const KIV_UTCDATE& other) const;
    bool operator<(const KIV_UTCDATE& other) const { return !(*this >= other); }
    bool operator<=(const KIV_UTCDATE& other) const { return !(*this > other); }
    bool operator>=(const KIV_UTCDATE& other) const { return *this == other || *this > other; }

private:
    KivLong m_value = kUnset;
};
