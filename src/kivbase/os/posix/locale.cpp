// The stand-in locale's items and numbers; its dates and times are in locale_pictures.cpp.

#include "kivbase/os/locale.h"

#include <algorithm>
#include <array>

#include "kivbase/os/posix/locale_output.h"

namespace kiv::os {
namespace {

using Text = std::u16string_view;

struct Item {
    uint32_t id;
    Text text;
};

constexpr uint32_t kLocaleLanguageCode = 0x59;
constexpr uint32_t kLocaleCountryCode = 0x5A;
constexpr Item kItems[] = {
    {kLocaleDecimalSeparator, u"."}, {kLocaleThousandsSeparator, u","}, {kLocaleDecimalDigits, u"2"},
    {kLocaleNegativeOrder, u"1"},    {kLocaleLanguageCode, u"en"},      {kLocaleCountryCode, u"US"},
};

struct NegativeForm {
    Text before;
    Text after;
};

constexpr NegativeForm kNegativeForms[] = {
    {u"(", u")"}, {u"-", u""}, {u"- ", u""}, {u"", u"-"}, {u"", u" -"}};
constexpr size_t kMostDecimals = 9;
constexpr size_t kMostWholeDigits = 256;
constexpr size_t kDigitsPerGroup = 3;

using DigitBuffer = std::array<char16_t, 1 + kMostWholeDigits + kMostDecimals>;

bool AllDigits(Text text) {
    return text.find_first_not_of(u"0123456789") == Text::npos;
}

/// The digits of the number rounded to `decimals` places, without a point and with one leading zero at most.
Text RoundedDigits(Text whole, Text fraction, size_t decimals, DigitBuffer& buffer) {
    buffer.fill(u'0');  // The first digit takes the last carry.
    std::ranges::copy(fraction.substr(0, decimals), std::ranges::copy(whole, buffer.begin() + 1).out);
    Text digits{buffer.data(), 1 + whole.size() + decimals};
    if (fraction.size() > decimals && fraction[decimals] >= u'5') {
        size_t at = digits.size() - 1;
        for (; buffer[at] == u'9'; --at) buffer[at] = u'0';
        ++buffer[at];
    }
    digits.remove_prefix(std::min(digits.find_first_not_of(u'0'), whole.size()));
    return digits;
}

}  // namespace

int ReadLocaleItem(uint32_t, uint32_t item, KivWChar* out, int size) {
    const Item* found = std::ranges::find(kItems, item, &Item::id);
    if (found == std::end(kItems)) return 0;
    LocaleOutput output(out, size);
    output.Put(found->text);
    return output.Finish();
}

int FormatNumber(const KivWChar* number, const NumberFormat& format, KivWChar* out, int size) {
    if (!number || format.decimals > kMostDecimals || format.negativeOrder >= std::size(kNegativeForms))
        return 0;
    Text text = number;
    const bool negative = text.starts_with(u'-');
    text.remove_prefix(negative ? 1 : 0);
    const Text whole = text.substr(0, text.find(u'.'));
    const Text fraction = text.substr(std::min(whole.size() + 1, text.size()));
    if (text.empty() || whole.size() > kMostWholeDigits || !AllDigits(whole) || !AllDigits(fraction))
        return 0;

    DigitBuffer buffer;
    const Text digits = RoundedDigits(whole, fraction, format.decimals, buffer);
    const size_t point = digits.size() - format.decimals;
    const NegativeForm sign = negative ? kNegativeForms[format.negativeOrder] : NegativeForm{};

    LocaleOutput output(out, size);
    output.Put(sign.before);
    for (size_t at = 0; at < digits.size(); ++at) {
        if (at == point) output.Put(format.decimalSeparator);
        if (at > 0 && at < point && (point - at) % kDigitsPerGroup == 0)
            output.Put(format.thousandsSeparator);
        output.Put(digits[at]);
    }
    output.Put(sign.after);
    return output.Finish();
}

}  // namespace kiv::os
