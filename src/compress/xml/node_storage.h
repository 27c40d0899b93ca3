/// @file
/// Allocating XML nodes and their strings.
#pragma once

#include <memory>
#include <string_view>

#include "compress/xml/node.h"
#include "kivbase/core/heap.h"

namespace kiv::xml {

inline constexpr std::string_view kTextName = "#text";
inline constexpr std::string_view kCDATASectionName = "#cdata-section";
inline constexpr std::string_view kCommentName = "#comment";
inline constexpr std::string_view kDocumentName = "#document";

struct NodeDeleter {
    void operator()(XmlNode* node) const { kivxmlNode_free(node); }
};

/// Owner of a node that is not linked in yet.
using OwnedNode = std::unique_ptr<XmlNode, NodeDeleter>;

/// Whether a failed allocation goes to the out-of-memory handler, which may end the application.
enum class OnNoMemory { CallHandler, JustFail };

/// A copy of a plain record, to be freed with `Mem_Free`; or null.
template <class Record>
Record* Allocate(const Record& record, OnNoMemory policy) {
    void* storage = Mem_Malloc(sizeof(Record), nullptr, policy == OnNoMemory::JustFail);
    return storage ? ::new (storage) Record(record) : nullptr;
}

/// A terminated copy, or null.
HeapArray<char> CopyText(std::string_view text, OnNoMemory policy = OnNoMemory::CallHandler);

/// Replaces a node's string by a copy of `text`, which may lie inside it. False keeps the old string.
[[nodiscard]] bool SetText(char*& field, std::string_view text, OnNoMemory policy = OnNoMemory::CallHandler);

/// The same for a text that may be null.
[[nodiscard]] bool SetOptionalText(char*& field, const char* text,
                                   OnNoMemory policy = OnNoMemory::CallHandler);

/// An unlinked node in the record of its type, with only its name set; null when there is no memory.
OwnedNode MakeNode(XmlNodeType type, std::string_view name, XmlDocument* owner,
                   OnNoMemory policy = OnNoMemory::CallHandler);

/// Sets the prefix and the local name from the node's name.
[[nodiscard]] bool SplitName(XmlNode& node, OnNoMemory policy = OnNoMemory::CallHandler);

}  // namespace kiv::xml
