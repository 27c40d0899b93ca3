/*
 * Writes integers, addresses and floating-point values into the fixed buffer of a `NumberText`.
 * Integers go through `std::to_chars`; floating-point values go through `std::snprintf`, with a
 * format rebuilt from the spec, and then get '.' for the locale's decimal point. The length alone
 * bounds the text, as a terminator is not kept up.
 */
#include "kivbase/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "kivbase/text/ascii.h"

namespace kiv {
namespace {

/// Far beyond what shows in the text that is kept, and small enough for the runtime to work through.
constexpr int kMaxFloatField = 65535;

using FloatFormat = std::array<char, sizeof "%-#+0*.*f">;

FloatFormat MakeFloatFormat(const FormatSpec& spec) {
    // The rest of the array is zero and its size counts the literal's terminator, so the format is
    // terminated even with every flag set.
    FloatFormat format{'%'};
    auto* end = format.data() + 1;
    if (spec.left) *end++ = '-';
    if (spec.alternate) *end++ = '#';
    if (spec.sign) *end++ = spec.sign;
    if (spec.zero) *end++ = '0';
    for (const char c : {'*', '.', '*', spec.conversion}) *end++ = c;
    return format;
}

/// The runtime takes the decimal point from the host's locale; it is whatever else a number can hold.
bool IsDecimalPoint(char c) {
    return !ascii::IsAlnum(c) && std::string_view(" +-()").find(c) == std::string_view::npos;
}

}  // namespace

NumberText NumberText::Integer(int64_t value, int radix) {
    NumberText number;
    char* const text = number.m_text.data();
    if (IsRadix(radix)) number.m_length = std::to_chars(text, text + kMaxLength, value, radix).ptr - text;
    return number;
}

NumberText NumberText::Address(uint32_t value) {
    constexpr std::string_view kZero = "0x00000000";
    const NumberText digits = Integer(value, kHexadecimal);

    NumberText number;
    // The digits overwrite the right end of the zeros: 0x1F gives "1f", copied to place 10 - 2 =
    // 8, hence "0x0000001f".
    number.m_length = kZero.copy(number.m_text.data(), kZero.size());
    digits.View().copy(&number.m_text[kZero.size() - digits.m_length], digits.m_length);
    return number;
}

NumberText NumberText::Float(double value, const FormatSpec& spec) {
    NumberText number;
    // A negative width would mean left alignment to the runtime, so it is raised to 0. A precision
    // of -1 counts as not given.
    const int length = std::snprintf(number.m_text.data(), number.m_text.size(), MakeFloatFormat(spec).data(),
                                     std::clamp(spec.width, 0, kMaxFloatField),
                                     std::clamp(spec.precision, -1, kMaxFloatField), value);
    // `snprintf` returns the length of the uncut text, or a negative value on failure, which
    // leaves the number empty.
    number.m_length = std::clamp<int>(length, 0, kMaxLength);
    number.RestoreDecimalPoint();
    return number;
}

void NumberText::RestoreDecimalPoint() {
    char* const end = m_text.data() + m_length;
    char* const point = std::find_if(m_text.data(), end, IsDecimalPoint);
    if (point == end || *point == '.') return;

    *point = '.';
    // A locale's point may take several bytes: the first has become '.', and the others are
    // removed here.
    m_length = std::remove_if(point + 1, end, IsDecimalPoint) - m_text.data();
}

void NumberText::ToUpper() {
    std::transform(m_text.data(), m_text.data() + m_length, m_text.data(), ascii::ToUpper<char>);
}

}  // namespace kiv
