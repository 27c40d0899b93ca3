#include "config/store/cfg_reader.h"

#include <algorithm>

#include "config/store/cfg_line.h"
#include "config/store/chain_index.h"
#include "config/store/tree_records.h"
#include "kivbase/core/heap.h"

namespace kiv {
namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

bool EndsLine(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

/// Hands `visit` each line that counts: the sections, and the values that follow one.
template <class Visitor>
void ForEachLine(std::string_view text, Visitor visit) {
    if (text.starts_with(kUtf8Signature)) text.remove_prefix(kUtf8Signature.size());
    bool inSection = false;
    while (!text.empty()) {
        const size_t length = std::ranges::find_if(text, EndsLine) - text.begin();
        const CfgLine line = ParseCfgLine(text.substr(0, length));
        text.remove_prefix(std::min(length + 1, text.size()));

        inSection |= line.kind == CfgLine::Kind::Section;
        if (inSection && line.kind != CfgLine::Kind::Ignored) visit(line);
    }
}

/// What the records below the root take up. Each is an upper bound: a repeated name is counted again.
struct Measure {
    size_t bytes = 0;
    size_t sections = 0;
    size_t values = 0;
};

Measure MeasureRecords(std::string_view text, const char* rootName) {
    Measure measure;
    ForEachLine(text, [&](const CfgLine& line) {
        if (line.kind == CfgLine::Kind::Value) {
            ++measure.values;
            measure.bytes += TreeHead::SizeOfValue(line.name);
            if (line.type == KeyValue::kText) measure.bytes += TreeHead::SizeOfText(line.text);
            return;
        }
        const SectionPath path(rootName, line.name);
        for (const char* name = path.After(path.Root()); name; name = path.After(name)) {
            ++measure.sections;
            measure.bytes += TreeHead::SizeOfNode(name);
        }
    });
    return measure;
}

/// Ends a piece of the file's text where it lies. The byte behind a piece has been read already.
const char* Terminate(std::string_view piece) {
    if (piece.empty()) return "";
    const_cast<char*>(piece.data())[piece.size()] = '\0';
    return piece.data();
}

/// Makes the records of one file in its block, as `FindConfigKeyPath` and `StoreValue` would, but finds the
/// place of each name through an index instead of a walk along its chain. Once the room is reserved nothing
/// can fail, because the block and the index were measured for the file.
class RecordBuilder {
public:
    explicit RecordBuilder(TreeHead& block) : m_block(block) {}

    /// False without memory.
    bool Reserve(const Measure& measure) {
        return m_sections.Reserve(measure.sections) && m_values.Reserve(measure.values);
    }

    KeyRoot* Section(KeyRoot& root, const SectionPath& path) {
        KeyRoot* node = &root;
        for (const char* name = path.After(path.Root()); name; name = path.After(name)) {
            const ChainPlace place = m_sections.Find(node, name);
            KeyRoot* child = place.match ? place.match : AddChildAt(*node, place, name, &m_block);
            if (!place.match) m_sections.Add(node, child);
            node = child;
        }
        return node;
    }

    void Value(KeyRoot& section, const NewValue& value) {
        const ChainPlace place = m_values.Find(&section, value.name);
        if (place.match) {
            UpdateValue(*place.match, value, &m_block);
        } else {
            m_values.Add(&section, AddValueAt(section, place, value, &m_block));
        }
    }

private:
    TreeHead& m_block;
    ChainIndex<KeyRoot> m_sections;
    ChainIndex<KeyValue> m_values;
};

void BuildRecords(std::string_view text, RecordBuilder& builder, KeyRoot& root) {
    KeyRoot* section = &root;
    ForEachLine(text, [&](const CfgLine& line) {
        if (line.kind == CfgLine::Kind::Section) {
            section = builder.Section(root, SectionPath(root.name, line.name));
        } else {
            builder.Value(*section, {Terminate(line.name), line.type, line.integer, Terminate(line.text)});
        }
    });
}

}  // namespace

std::optional<KeyRoot*> ParseConfigBuffer(char* text, size_t length, const char* rootName) {
    const Measure measure = MeasureRecords({text, length}, rootName);
    if (measure.bytes == 0) return nullptr;

    const size_t size = TreeHead::SizeOfNode(rootName) + measure.bytes;
    HeapArray<char> memory = AllocateArray<char>(size);
    TreeHead block{memory.get(), size};
    RecordBuilder builder(block);
    if (!memory || !builder.Reserve(measure)) return std::nullopt;

    // The root is the block's first record, and so owns it.
    KeyRoot* root = MakeNode(rootName, &block);
    memory.release();
    BuildRecords({text, length}, builder, *root);
    return root;
}

}  // namespace kiv
