/// @file
/// The system's locale data and formatting. Linux has a stand-in in which every locale is US English.
///
/// Each call answers the units written, terminator included, or 0 when it fails or `size` is too small.
/// With a `size` of 0 it answers the units needed.
#pragma once

#include "kivbase/core/time_records.h"

namespace kiv::os {

inline constexpr uint32_t kUserDefaultLocale = 1024;

/// The items of `ReadLocaleItem` that number formatting needs.
inline constexpr uint32_t kLocaleDecimalSeparator = 0x0E;
inline constexpr uint32_t kLocaleThousandsSeparator = 0x0F;
inline constexpr uint32_t kLocaleDecimalDigits = 0x11;
inline constexpr uint32_t kLocaleNegativeOrder = 0x1010;

int ReadLocaleItem(uint32_t locale, uint32_t item, KivWChar* out, int size);

/// A null picture is the locale's own format, as `flags` choose it.
int FormatDate(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME& date, const KivWChar* picture,
               KivWChar* out, int size);
int FormatTime(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME& time, const KivWChar* picture,
               KivWChar* out, int size);

struct NumberFormat {
    uint32_t decimals;  ///< At most 9.
    const KivWChar* decimalSeparator;
    const KivWChar* thousandsSeparator;
    uint32_t negativeOrder;  ///< 0 "(1)", 1 "-1", 2 "- 1", 3 "1-", 4 "1 -".
};

/// Rounds and formats a text of digits with an optional minus sign and point, with a leading zero and in
/// groups of three.
int FormatNumber(const KivWChar* number, const NumberFormat& format, KivWChar* out, int size);

}  // namespace kiv::os
