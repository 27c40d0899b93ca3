/*
 * Sorts a line by its first byte: an opening bracket makes a section, a quotation byte makes a
 * value, and the rest is ignored. Nothing is copied, so names and texts are views into the line
 * and last no longer than its bytes. A value line is cut at its second quotation byte, and what
 * follows the equals signs then decides between text and integer.
 */
#include "config/store/cfg_line.h"

#include <algorithm>

#include "config/key_tree.h"
#include "kivbase/text/ascii.h"

namespace kiv {
namespace {

using std::string_view;

bool OpensWithQuotation(string_view text) {
    return !text.empty() && kQuotationBytes.find(text.front()) != string_view::npos;
}

// When the text holds nothing but such bytes, the search gives npos; the clamp to the size then
// yields an empty view, where substr would throw.
string_view Skip(string_view text, string_view bytes) {
    return text.substr(std::min(text.find_first_not_of(bytes), text.size()));
}

string_view UpTo(string_view text, string_view bytes) {
    return text.substr(0, text.find_first_of(bytes));
}

bool SecondByteIsX(string_view text) {
    return text.size() > 1 && ascii::ToLower(text[1]) == 'x';
}

/// A leading C integer literal with an optional "-". It wraps, so that 32-bit patterns keep their bits.
int32_t ParseInteger(string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);

    uint32_t radix = 10;
    // So "0x1F" is 31 and "010" is 8, while "08" stops at its second digit and gives 0.
    if (text.starts_with('0')) radix = SecondByteIsX(text) ? 16 : 8;
    if (radix == 16) text.remove_prefix(2);

    uint32_t number = 0;
    for (const char c : text) {
        const auto digit = static_cast<uint32_t>(ascii::DigitValue(c));  // huge for no digit
        if (digit >= radix) break;
        number = number * radix + digit;
    }
    return static_cast<int32_t>(negative ? 0 - number : number);
}

/// The text of a value that opens with a quotation byte.
string_view ParseText(string_view value) {
    const string_view rest = value.substr(1);
    // The last quote closes the text, so quotes inside it survive: "a"b" gives a"b.
    const size_t lastQuote = rest.rfind('"');
    if (value.front() == '"' && lastQuote != string_view::npos) return rest.substr(0, lastQuote);
    return UpTo(UpTo(rest, "="), kQuotationBytes);
}

CfgLine ParseSectionLine(string_view line) {
    const string_view name = UpTo(Skip(line, kSectionBrackets), kSectionBrackets);
    if (name.empty()) return {};
    return {.kind = CfgLine::Kind::Section, .name = name};
}

CfgLine ParseValueLine(string_view line) {
    // The search starts behind the opening byte, which would otherwise be found as the end of the
    // name.
    const size_t nameEnd = line.find_first_of(kQuotationBytes, 1);
    if (nameEnd == string_view::npos) return {};
    const string_view value = Skip(line.substr(nameEnd + 1), "=");

    CfgLine parsed{.kind = CfgLine::Kind::Value, .name = line.substr(1, nameEnd - 1)};
    if (OpensWithQuotation(value)) {
        parsed.type = KeyValue::kText;
        parsed.text = ParseText(value);
    } else if (!value.empty() && (ascii::IsDigit(value.front()) || value.front() == '-')) {
        parsed.type = KeyValue::kInteger | (SecondByteIsX(value) ? KeyValue::kHexadecimal : 0);
        parsed.integer = ParseInteger(value);
    } else {
        return {};
    }
    return parsed;
}

}  // namespace

CfgLine ParseCfgLine(string_view line) {
    if (line.starts_with('[')) return ParseSectionLine(line);
    return OpensWithQuotation(line) ? ParseValueLine(line) : CfgLine{};
}

}  // namespace kiv
