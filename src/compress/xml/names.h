/// @file
/// XML names: which characters they hold, how they split, and how they compare.
#pragma once

#include <cstring>
#include <optional>
#include <string_view>

namespace kiv::xml {

/// The attribute name, and the attribute prefix, that declare namespaces.
inline constexpr std::string_view kXmlns = "xmlns";

/// The classes of XML 1.0, second edition, appendix B.
bool IsNameStart(char32_t character);
bool IsNameCharacter(char32_t character);

/// True for a valid name that is all ASCII.
bool IsAsciiName(std::string_view name);

/// A null string equals only another null.
inline bool SameText(const char* a, const char* b) {
    return a && b ? std::strcmp(a, b) == 0 : a == b;
}

/// A name split at its first colon. Views the caller's text.
struct QualifiedName {
    explicit QualifiedName(const char* name) : localName(name) {
        if (const char* colon = std::strchr(name, ':')) {
            prefix.emplace(name, colon - name);
            localName = colon + 1;
        }
    }

    std::optional<std::string_view> prefix;
    const char* localName;
};

}  // namespace kiv::xml
