/// @file
/// Single characters of XML text: UTF-8 sequences and references.
#pragma once

#include <optional>
#include <string_view>

namespace kiv::xml {

struct Character {
    char32_t code;
    size_t sourceBytes;  ///< Never fewer than its UTF-8 form takes, so text can be decoded in place.
};

/// Whether XML 1.0 allows the code point in a document.
bool IsXmlCharacter(char32_t code);

/// The character that `text` begins with; none at the end, or for a bad character or reference. A `relax`
/// other than 0 stands in for a bad character, and makes the "&" of a bad reference a plain one.
std::optional<Character> ReadCharacter(std::string_view text, char relax);

/// Writes the UTF-8 form and answers its end.
char* StoreCharacter(char32_t code, char* out);

/// `prefix` must be in lower case.
bool StartsWithAnyCase(std::string_view text, std::string_view prefix);

}  // namespace kiv::xml
