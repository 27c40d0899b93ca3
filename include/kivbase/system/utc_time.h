/// @file
/// A time of day, packed into one number.
#pragma once

#include "kivbase/core/types.h"

/// The decimal number HHMMSS: 07:05:03 is 70503. The readers reduce digits that are out of range.
class KIVBASE_API KIV_UTCTIME {
public:
    static constexpr KivLong kUnset = -1;

    constexpr KIV_UTCTIME() = default;

    /// Takes a packed value unchecked.
    constexpr explicit KIV_UTCTIME(KivLong value) : m_value(value) {}

    /// Clamps each field.
    KIV_UTCTIME(uint16_t hour, uint16_t minute, uint16_t second);

    constexpr operator KivLong() const { return m_value; }
    KivLong* operator&() { return &m_value; }

    void Reset() { m_value = kUnset; }

    /// Carries seconds into minutes and minutes into hours. Answers the whole days left over.
    uint32_t Assign(uint32_t hours, uint32_t minutes, uint32_t seconds);

    /// Only a bound on the packed value, not a check of each field.
    bool IsValid() const;
    uint16_t Hour() const;
    uint16_t Minute() const;
    uint16_t Second() const;

    /// Negative when `other` is later. The larger units are truncated toward zero.
    int32_t SecondsSince(const KIV_UTCTIME& other) const;
    double SecondsSinceHighPrecision(const KIV_UTCTIME& other) const { return SecondsSince(other); }
    int32_t MinutesSince(const KIV_UTCTIME& other) const;
    int32_t HoursSince(const KIV_UTCTIME& other) const;
    int32_t DaysSince(const KIV_UTCTIME& other) const;

    /// True when the sum passed midnight.
    bool Add(const KIV_UTCTIME& other);

    /// Answers how many midnights were passed.
    uint32_t Subtract(uint32_t hours, uint32_t minutes, uint32_t seconds);

    /// Equality is that of the packed values; "later" is judged by the readers.
    constexpr bool operator==(const KIV_UTCTIME& other) const { return m_value == other.m_value; }
    bool operator>(const KIV_UTCTIME& other) const;
    bool operator<(const KIV_UTCTIME& other) const { return !(*this == other || *this > other); }

private:
    KivLong m_value = kUnset;
};
