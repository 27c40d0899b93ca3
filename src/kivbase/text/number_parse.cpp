#include "kivbase/text/number_parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "kivbase/text/ascii.h"
#include "kivbase/text/scratch_buffer.h"

namespace kiv {
namespace {

/// Takes whitespace and a sign off `text`. True for a minus.
template <class T>
bool TakeSign(std::basic_string_view<T>& text) {
    while (!text.empty() && ascii::IsSpace(text.front())) text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

/// Takes "0x" or "0X" off `text`, if it is there.
template <class T>
bool TakeHexPrefix(std::basic_string_view<T>& text) {
    if (text.size() < 2 || text[0] != '0' || ascii::ToLower(text[1]) != 'x') return false;
    text.remove_prefix(2);
    return true;
}

template <class T>
ParsedInteger ReadInteger(std::basic_string_view<T> text, int radix) {
    ParsedInteger number;
    number.negative = TakeSign(text);
    if ((radix == 0 || radix == kHexadecimal) && TakeHexPrefix(text)) radix = kHexadecimal;
    if (radix == 0) radix = text.starts_with('0') ? kOctal : kDecimal;
    if (!IsRadix(radix)) return {};

    const uint64_t largestBeforeDigit = UINT64_MAX / radix;
    for (const T unit : text) {
        const int digit = ascii::DigitValue(unit);
        if (digit < 0 || digit >= radix) break;
        const bool fits =
            number.magnitude <= largestBeforeDigit && number.magnitude * radix <= UINT64_MAX - digit;
        number.magnitude = fits ? number.magnitude * radix + digit : UINT64_MAX;
    }
    return number;
}

/// Whether an unsigned number that lies outside the range of a `double` is too large, and not too small.
bool IsTooLarge(std::string_view number, bool hexadecimal) {
    const size_t mark = std::min(number.find_first_of(hexadecimal ? "pP" : "eE"), number.size());
    const int64_t exponent =
        mark < number.size() ? ReadInteger(number.substr(mark + 1), kDecimal).ToSigned() : 0;

    // Both ends of the range are hundreds of places from 1, so a count that is one off decides as well.
    const auto point = static_cast<int64_t>(std::min(number.find('.'), mark));
    const int64_t places = point - static_cast<int64_t>(number.find_first_not_of("0."));
    constexpr int kBitsPerHexDigit = 4;
    return exponent + places * (hexadecimal ? kBitsPerHexDigit : 1) > 0;
}

/// Ends a hexadecimal number before an exponent mark that no exponent follows. `from_chars` takes "p+-3"
/// for the exponent -3, where the standard reading stops at the mark.
std::string_view WithoutBareExponentMark(std::string_view number) {
    const size_t mark = number.find_first_of("pP");
    if (mark == number.npos) return number;
    std::string_view exponent = number.substr(mark + 1);
    if (exponent.starts_with('+') || exponent.starts_with('-')) exponent.remove_prefix(1);
    return !exponent.empty() && ascii::IsDigit(exponent.front()) ? number : number.substr(0, mark);
}

std::optional<double> ReadUnsignedFloat(std::string_view text) {
    if (text.starts_with('-')) return std::nullopt;
    const bool hexadecimal = TakeHexPrefix(text);
    // Without digits behind it, the prefix is the number 0 and then a letter.
    if (hexadecimal && (text.empty() || (text.front() != '.' && !ascii::IsHexDigit(text.front()))))
        return 0.0;
    if (hexadecimal) text = WithoutBareExponentMark(text);

    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value,
                        hexadecimal ? std::chars_format::hex : std::chars_format::general);
    if (error == std::errc::invalid_argument && !hexadecimal) return std::nullopt;
    if (error != std::errc::result_out_of_range) return value;
    return IsTooLarge({text.data(), end}, hexadecimal) ? std::numeric_limits<double>::infinity() : 0;
}

}  // namespace

int32_t ParsedInteger::ToSigned() const {
    const auto bounded = static_cast<int64_t>(std::min<uint64_t>(magnitude, UINT32_MAX));
    return static_cast<int32_t>(std::clamp<int64_t>(negative ? -bounded : bounded, INT32_MIN, INT32_MAX));
}

uint32_t ParsedInteger::ToUnsigned() const {
    return magnitude > UINT32_MAX ? UINT32_MAX : ToBits();
}

ParsedInteger ParseInteger(std::string_view text, int radix) {
    return ReadInteger(text, radix);
}

ParsedInteger ParseInteger(std::basic_string_view<KivWChar> text, int radix) {
    return ReadInteger(text, radix);
}

double ParseFloat(std::string_view text) {
    const bool negative = TakeSign(text);
    const std::optional<double> value = ReadUnsignedFloat(text);
    if (!value) return 0;
    return negative ? -*value : *value;
}

double ParseFloat(std::basic_string_view<KivWChar> text) {
    const auto end = std::find_if_not(text.begin(), text.end(), ascii::IsAscii<KivWChar>);
    const ScratchBuffer<char> narrow(end - text.begin());
    if (!narrow.Data()) return 0;
    return ParseFloat(std::string_view(narrow.Data(), std::copy(text.begin(), end, narrow.Data())));
}

}  // namespace kiv
