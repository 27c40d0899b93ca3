/*
 * Walks the sections depth first and appends the values of each under a header that spells the
 * path down from the root's children. The header waits for the first value that can be written, so
 * a section without one leaves no line of its own. Entries that ParseCfgLine would read
 * differently are passed over, and a failed append stops all later output.
 */
#include "config/store/cfg_writer.h"

#include <cinttypes>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "config/store/cfg_line.h"

namespace kiv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool HoldsAny(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

bool ReadsBack(const KeyRoot& section) {
    return !HoldsAny(section.name, kLineEnd) && !HoldsAny(section.name, kSectionBrackets);
}

// Quotes within a text are allowed, because the parser takes the last quote of the line as the
// closing one.
bool ReadsBack(const KeyValue& value) {
    if (HoldsAny(value.name, kLineEnd) || HoldsAny(value.name, kQuotationBytes)) return false;
    return value.IsInteger() || (value.IsText() && value.text && !HoldsAny(value.text, kLineEnd));
}

/// A section and the way down to it.
struct Trail {
    const KeyRoot& section;
    const Trail* parent;
};

class CfgWriter {
public:
    explicit CfgWriter(TVector<char>& text) : m_text(text) {}

    bool IsWhole() const { return m_whole; }

    /// Writes a section and its later siblings, each followed by its sub-sections.
    void WriteConfigSection(const KeyRoot* section, const Trail* parent) {
        for (; section; section = section->next) {
            // The skip takes the sub-sections along, since their headers would contain the same
            // name.
            if (!ReadsBack(*section)) continue;
            // Lives on this stack frame, which outlasts the recursive call that points at it.
            const Trail trail{*section, parent};
            WriteValues(trail);
            WriteConfigSection(section->child, &trail);
        }
    }

private:
    void WriteValues(const Trail& trail) {
        bool opened = false;
        for (const KeyValue* value = trail.section.values; value; value = value->next) {
            if (!ReadsBack(*value)) continue;
            if (!std::exchange(opened, true)) {
                WritePath(trail);
                Write({"]", kLineEnd});
            }
            WriteValue(*value);
        }
        if (opened) Write({kLineEnd});
    }

    void WritePath(const Trail& trail) {
        // Parents go first, so b below a gives "[a\b", and the caller adds the closing bracket.
        if (trail.parent) WritePath(*trail.parent);
        Write({trail.parent ? "\\" : "[", trail.section.name});
    }

    void WriteValue(const KeyValue& value) {
        Write({"\"", value.name, "\"="});
        if (value.IsText()) return Write({"\"", value.text, "\"", kLineEnd});

        char number[sizeof "-2147483648"];
        // The cast keeps the bits: -1 is written as 0xffffffff, which ParseInteger wraps back to
        // -1.
        if (value.type & KeyValue::kHexadecimal) {
            std::snprintf(number, sizeof number, "0x%08" PRIx32, static_cast<uint32_t>(value.integer));
        } else {
            std::snprintf(number, sizeof number, "%" PRId32, value.integer);
        }
        Write({number, kLineEnd});
    }

    void Write(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            m_whole = m_whole && m_text.Add(piece.data(), static_cast<uint32_t>(piece.size())) >= 0;
        }
    }

    TVector<char>& m_text;
    bool m_whole = true;
};

}  // namespace

bool FormatConfigRoot(const KeyRoot& root, TVector<char>& text) {
    CfgWriter writer(text);
    writer.WriteConfigSection(root.child, nullptr);
    return writer.IsWhole();
}

}  // namespace kiv
