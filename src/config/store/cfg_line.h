/// @file
/// The grammar of one line of a settings file. See docs/formats/settings.md.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiv {

/// Bytes that open and close a name or a text. Files in the field use all three.
inline constexpr std::string_view kQuotationBytes = "\"\xEE\xEF";
inline constexpr std::string_view kSectionBrackets = "[]";

struct CfgLine {
    enum class Kind { Ignored, Section, Value };

    Kind kind = Kind::Ignored;
    std::string_view name = {};

    // For a value:
    uint32_t type = 0;
    int32_t integer = 0;
    std::string_view text = {};
};

/// Reads a line without its terminator. The views of the answer lie within the line.
CfgLine ParseCfgLine(std::string_view line);

}  // namespace kiv
