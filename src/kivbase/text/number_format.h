/// @file
/// Numbers as ASCII text, without the heap and whatever the locale.
#pragma once

#include <array>
#include <string_view>

#include "kivbase/core/types.h"
#include "kivbase/text/format_spec.h"
#include "kivbase/text/radix.h"

namespace kiv {

class NumberText {
public:
    /// Lower-case digits, after a '-' for a negative value. Empty for a radix that is none.
    static NumberText Integer(int64_t value, int radix);

    /// "0x" and eight hexadecimal digits.
    static NumberText Address(uint32_t value);

    /// One of the conversions f, e, E, g and G as the runtime prints it, cut to 255 characters.
    static NumberText Float(double value, const FormatSpec& spec);

    void ToUpper();

    std::string_view View() const { return {m_text.data(), m_length}; }

private:
    static constexpr size_t kMaxLength = 255;

    NumberText() = default;
    void RestoreDecimalPoint();

    std::array<char, kMaxLength + 1> m_text;
    size_t m_length = 0;
};

}  // namespace kiv
