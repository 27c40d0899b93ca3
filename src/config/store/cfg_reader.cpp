#include "config/store/cfg_reader.h"

#include <algorithm>

#include "config/store/cfg_line.h"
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

/// The bytes for all records below the root. It is an upper bound: a repeated name is counted again.
size_t MeasureRecords(std::string_view text, const char* rootName) {
    size_t bytes = 0;
    ForEachLine(text, [&](const CfgLine& line) {
        if (line.kind == CfgLine::Kind::Value) {
            bytes += TreeHead::SizeOfValue(line.name);
            if (line.type == KeyValue::kText) bytes += TreeHead::SizeOfText(line.text);
            return;
        }
        const SectionPath path(rootName, line.name);
        for (const char* name = path.After(path.Root()); name; name = path.After(name)) {
            bytes += TreeHead::SizeOfNode(name);
        }
    });
    return bytes;
}

/// Ends a piece of the file's text where it lies. The byte behind a piece has been read already.
const char* Terminate(std::string_view piece) {
    if (piece.empty()) return "";
    const_cast<char*>(piece.data())[piece.size()] = '\0';
    return piece.data();
}

/// Cannot fail, because the block was measured for it.
KeyRoot* BuildRecords(std::string_view text, const char* rootName, TreeHead& block) {
    KeyRoot* root = MakeNode(rootName, &block);
    KeyRoot* section = root;
    ForEachLine(text, [&](const CfgLine& line) {
        if (line.kind == CfgLine::Kind::Section) {
            section = FindConfigKeyPath(*root, SectionPath(rootName, line.name), &block);
        } else {
            StoreValue(*section, {Terminate(line.name), line.type, line.integer, Terminate(line.text)}, false,
                       &block);
        }
    });
    return root;
}

}  // namespace

std::optional<KeyRoot*> ParseConfigBuffer(char* text, size_t length, const char* rootName) {
    const size_t recordBytes = MeasureRecords({text, length}, rootName);
    if (recordBytes == 0) return nullptr;

    const size_t size = TreeHead::SizeOfNode(rootName) + recordBytes;
    TreeHead block{AllocateArray<char>(size).release(), size};
    if (!block.memory) return std::nullopt;
    return BuildRecords({text, length}, rootName, block);
}

}  // namespace kiv
