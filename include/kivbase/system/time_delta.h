/// @file
/// A length of time in days, hours, minutes and seconds.
#pragma once

#include <compare>

#include "kivbase/system/utc_time.h"

/// Never negative, and always carried: hours stay below 24, minutes and seconds below 60.
class KIVBASE_API CKiv_TimeDelta {
public:
    constexpr CKiv_TimeDelta() = default;
    CKiv_TimeDelta(KivULong days, KivULong hours, KivULong minutes, KivULong seconds);
    CKiv_TimeDelta(KivULong days, KIV_UTCTIME time);

    void Assign(KivULong days, KivULong hours, KivULong minutes, KivULong seconds);

    /// Carries the caller's four amounts in place. The delta itself plays no part.
    void FormatTimeForTimeDelta(KivULong& days, KivULong& hours, KivULong& minutes, KivULong& seconds) const;

    uint32_t Days() const { return m_days; }
    uint8_t Hours() const { return m_hours; }
    uint8_t Minutes() const { return m_minutes; }
    uint8_t Seconds() const { return m_seconds; }
    bool IsNull() const { return *this == CKiv_TimeDelta(); }

    auto operator<=>(const CKiv_TimeDelta&) const = default;

    CKiv_TimeDelta operator+(const CKiv_TimeDelta& other) const;
    CKiv_TimeDelta& operator+=(const CKiv_TimeDelta& other) { return *this = *this + other; }

    /// The absolute difference, whichever is longer.
    CKiv_TimeDelta operator-(const CKiv_TimeDelta& other) const;
    CKiv_TimeDelta& operator-=(const CKiv_TimeDelta& other) { return *this = *this - other; }

private:
    uint32_t m_days = 0;
    uint8_t m_hours = 0;
    uint8_t m_minutes = 0;
    uint8_t m_seconds = 0;
};
