/// @file
/// A section path such as "user\User Settings", split into its components.
#pragma once

#include <algorithm>
#include <cstring>

#include "config/store/text_buffer.h"

namespace kiv {

/// The first component names the root, and so the file; the others name nested sections. Only the first 255
/// bytes count, and neither leading blanks nor empty components do.
class SectionPath {
public:
    static constexpr char kSeparator = '\\';
    static constexpr int32_t kBufferSize = 256;

    explicit SectionPath(const char* path) { Split(CopyText(m_text, kBufferSize, {OrEmpty(path)})); }

    /// The path `parent\child`.
    SectionPath(std::string_view parent, std::string_view child) {
        Split(CopyText(m_text, kBufferSize, {parent, "\\", child}));
    }

    SectionPath(const SectionPath&) = delete;
    SectionPath& operator=(const SectionPath&) = delete;

    /// The first component; null when there is none.
    const char* Root() const { return m_root; }

    /// The component after one of this path's own; null after the last.
    const char* After(const char* component) const {
        return ComponentFrom(component + std::strlen(component));
    }

private:
    void Split(size_t length) {
        const char* start = m_text;
        while (*start == ' ' || *start == kSeparator) ++start;
        m_end = m_text + length;
        std::replace(m_text, m_text + length, kSeparator, '\0');
        m_root = ComponentFrom(start);
    }

    const char* ComponentFrom(const char* at) const {
        while (at != m_end && *at == '\0') ++at;
        return at == m_end ? nullptr : at;
    }

    char m_text[kBufferSize];
    const char* m_end;
    const char* m_root;
};

/// Whether a section names its root itself, and so bypasses the layers and the defaults.
inline bool IsRooted(const char* section) {
    return section && std::strchr(section, SectionPath::kSeparator);
}

}  // namespace kiv
