#include "kivbase/os/locale.h"

#include <windows.h>

#include <bit>

namespace kiv::os {

int ReadLocaleItem(uint32_t locale, uint32_t item, KivWChar* out, int size) {
    return GetLocaleInfoW(locale, item, out, size);
}

int FormatDate(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME& date, const KivWChar* picture,
               KivWChar* out, int size) {
    const auto native = std::bit_cast<SYSTEMTIME>(date);
    return GetDateFormatW(locale, flags, &native, picture, out, size);
}

int FormatTime(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME& time, const KivWChar* picture,
               KivWChar* out, int size) {
    const auto native = std::bit_cast<SYSTEMTIME>(time);
    return GetTimeFormatW(locale, flags, &native, picture, out, size);
}

int FormatNumber(const KivWChar* number, const NumberFormat& format, KivWChar* out, int size) {
    constexpr UINT kDigitsPerGroup = 3;
    const NUMBERFMTW native{.NumDigits = format.decimals,
                            .LeadingZero = TRUE,
                            .Grouping = kDigitsPerGroup,
                            .lpDecimalSep = const_cast<wchar_t*>(format.decimalSeparator),
                            .lpThousandSep = const_cast<wchar_t*>(format.thousandsSeparator),
                            .NegativeOrder = format.negativeOrder};
    return GetNumberFormatW(kUserDefaultLocale, 0, number, &native, out, size);
}

}  // namespace kiv::os
