#include "kivbase/text/format_spec.h"

#include <algorithm>
#include <array>

#include "kivbase/text/ascii.h"
#include "kivbase/text/radix.h"

namespace kiv {
namespace {

constexpr auto kIsConversion = [] {
    std::array<bool, UINT8_MAX + 1> table{};
    for (const uint8_t conversion : std::string_view("cdiuoxXfeEgGpsSaAn%")) table[conversion] = true;
    return table;
}();

/// The character before a conversion is its prefix. The only one with an effect is the 'h' that makes a 'u'
/// signed.
char ClassifyConversion(char conversion, std::string_view flags) {
    return conversion == 'i' || (conversion == 'u' && flags.ends_with('h')) ? 'd' : conversion;
}

/// Stops growing at the largest `int`.
int LeadingNumber(std::string_view text) {
    int64_t number = 0;
    for (size_t i = 0; i < text.size() && ascii::IsDigit(text[i]); ++i) {
        number = std::min<int64_t>(number * kDecimal + (text[i] - '0'), INT32_MAX);
    }
    return static_cast<int>(number);
}

void ParseWidth(std::string_view text, KivArgCursor& arguments, FormatSpec& spec) {
    for (; !text.empty() && text.front() != '.'; text.remove_prefix(1)) {
        if (text.front() == '*') {
            spec.width = arguments.Next<int>();
        } else if (text.front() == '0') {
            spec.zero = true;
        } else if (ascii::IsDigit(text.front()) && spec.width == 0) {
            spec.width = LeadingNumber(text);
            return;
        }
    }
}

/// The flags other than '0' count wherever they stand.
void ParseFlags(std::string_view flags, KivArgCursor& arguments, FormatSpec& spec) {
    ParseWidth(flags, arguments, spec);
    bool pointSeen = false;
    while (!flags.empty()) {
        const char flag = flags.front();
        flags.remove_prefix(1);
        if (flag == '-') {
            spec.left = true;
        } else if (flag == '#') {
            spec.alternate = true;
        } else if ((flag == '+' || flag == ' ') && spec.sign == 0) {
            spec.sign = flag;
        } else if (flag == '.' && !pointSeen) {
            pointSeen = true;
            spec.precision = flags.starts_with('*') ? arguments.Next<int>() : LeadingNumber(flags);
        }
    }
}

}  // namespace

size_t ParseFormatSpec(std::string_view text, KivArgCursor& arguments, FormatSpec& spec) {
    size_t end = 0;
    while (end < text.size() && !kIsConversion[static_cast<uint8_t>(text[end])]) ++end;
    if (end == text.size()) return 0;

    const std::string_view flags(text.data(), end);
    spec.conversion = ClassifyConversion(text[end], flags);
    ParseFlags(flags, arguments, spec);
    return end + 1;
}

}  // namespace kiv
