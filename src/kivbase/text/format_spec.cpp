#include "kivbase/text/format_spec.h"

#include "kivbase/text/ascii.h"
#include "kivbase/text/number_parse.h"

namespace kiv {
namespace {

int LeadingNumber(std::string_view text) {
    return !text.empty() && ascii::IsDigit(text.front()) ? ParseInteger(text, kDecimal).ToSigned() : 0;
}

void ParseWidth(std::string_view text, KivArgCursor& arguments, FormatSpec& spec) {
    for (; !text.empty(); text.remove_prefix(1)) {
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

}  // namespace

char ClassifyConversion(const char* at) {
    switch (*at) {
        case 'i': return 'd';
        case 'u': return at[-1] == 'h' ? 'd' : 'u';
        default:
            return std::string_view("dsxXfcoeEgGpSaAn%").find(*at) == std::string_view::npos ? '\0' : *at;
    }
}

void ParseFormatSpec(std::string_view flags, KivArgCursor& arguments, FormatSpec& spec) {
    if (flags.empty()) return;
    for (const char flag : flags) {
        if (spec.sign == 0 && (flag == '+' || flag == ' ')) spec.sign = flag;
        spec.alternate |= flag == '#';
        spec.left |= flag == '-';
    }

    const size_t point = flags.find('.');
    ParseWidth(flags.substr(0, point), arguments, spec);
    if (point == std::string_view::npos) return;

    const std::string_view precision = flags.substr(point + 1);
    spec.precision = precision.starts_with('*') ? arguments.Next<int>() : LeadingNumber(precision);
}

}  // namespace kiv
