/*
 * Turns a list of packed entries into the XML text of a package header, and reads such a text back
 * into a list. Writing builds a document tree back to front, prints it and hands the text over.
 * Reading parses the text, finds the first entry tag and walks on through its siblings. Both
 * directions share the tag and attribute names and one table of number fields, which keeps them in
 * step.
 */
#include "compress/package/header_text.h"

#include <charconv>

#include "compress/package/part_file.h"
#include "compress/package/stored_path.h"
#include "compress/xml/document.h"
#include "compress/xml/element.h"
#include "compress/xml/node.h"
#include "compress/xml/node_list.h"
#include "compress/xml/parser.h"
#include "compress/xml/printer.h"

namespace kiv::xpds {
namespace {

constexpr char kRootTag[] = "PDSFileContents";
constexpr char kRegionAttribute[] = "RegionDir";
constexpr char kDataSetSizeAttribute[] = "DataSetSize";

constexpr char kEntryTag[] = "PackedFileInfo";
constexpr char kPathAttribute[] = "Path";
constexpr char kCompressedAttribute[] = "Compressed";

struct NumberAttribute {
    const char* name;
    uint32_t PackedFileInfo::*field;
};

// AddXMLPackedFileInfo and ReadEntry both loop over this table, so a row added here is written and
// read alike. The rows also give the order in which the attributes are set.
constexpr NumberAttribute kNumberAttributes[] = {
    {"Size", &PackedFileInfo::size},
    {"CompressedSize", &PackedFileInfo::compressedSize},
    {"StartPosition", &PackedFileInfo::startPosition},
    {"CRC", &PackedFileInfo::crc},
};

struct DocumentDeleter {
    void operator()(XmlDocument* document) const { kivxmlDocument_free(document); }
};

using OwnedDocument = std::unique_ptr<XmlDocument, DocumentDeleter>;

// Writing

/// A new first child. Appending walks all children, so a long list is built from its end.
XmlElement* PrependElement(XmlNode* parent, const char* tag) {
    XmlElement* element = kivxmlDocument_createElement(kivxmlNode_getOwnerDocument(parent), tag);
    if (kivxmlNode_insertBefore(parent, element, kivxmlNode_getFirstChild(parent)) == kXmlSuccess)
        return element;
    // An element that was not inserted is not part of the tree, so it has to be freed by itself.
    kivxmlElement_free(element);
    return nullptr;
}

bool SetAttribute(XmlElement* element, const char* name, const KIVustring& value) {
    return kivxmlElement_setAttribute(element, name, value.c_str()) == kXmlSuccess;
}

bool AddXMLPackedFileInfo(XmlElement* root, const PackedFileInfo& entry, const KIVustring& storedPath) {
    XmlElement* element = PrependElement(root, kEntryTag);
    return SetAttribute(element, kPathAttribute, storedPath) &&
           SetAttribute(element, kCompressedAttribute, entry.compressed ? "1" : "0") &&
           std::ranges::all_of(kNumberAttributes, [&](const NumberAttribute& number) {
               return SetAttribute(element, number.name, KIVustring::ultoa(entry.*number.field));
           });
}

// Reading

/// Empty when the node is no element or has no such attribute.
std::string_view Attribute(const XmlNode* node, const char* name) {
    // The cast below holds only for elements, and the siblings in a tree may also be text or
    // comments.
    if (kivxmlNode_getNodeType(node) != kXmlElementNode) return {};
    const char* value = kivxmlElement_getAttribute(static_cast<const XmlElement*>(node), name);
    return value ? value : "";
}

/// The digits after any white space: 0 for none, and the largest number for too many.
uint32_t LeadingNumber(std::string_view text) {
    // White space alone gives npos, which the minimum turns into the full length, as remove_prefix
    // must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(KIVustring::m_pWhitespace), text.size()));
    uint32_t number = 0;
    // A failed from_chars leaves the number untouched, so overflow must be told from the error
    // code. For example, " 12ab" gives 12, "-5" gives 0 and "4294967296" gives UINT32_MAX.
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), number).ec;
    return error == std::errc::result_out_of_range ? UINT32_MAX : number;
}

const XmlNode* FirstEntryNode(XmlDocument* document) {
    XmlNodeList* found = kivxmlDocument_getElementsByTagName(document, kEntryTag);
    const XmlNode* first = kivxmlNodeList_item(found, 0);
    kivxmlNodeList_free(found);
    return first;
}

PackedFileInfo ReadEntry(const XmlNode* node, const KIVustring& path) {
    PackedFileInfo entry{.path = KivFileName(path)};
    // Only the number 1 counts as compressed, so 0 and 2 both read as stored.
    entry.compressed = KIVustring(Attribute(node, kCompressedAttribute)).to_long() == 1;
    for (const auto& [name, field] : kNumberAttributes) entry.*field = LeadingNumber(Attribute(node, name));
    return entry;
}

/// The first entry's siblings count whatever their tag, if they have a path.
bool ReadEntries(const XmlNode* first, int32_t revision, EntryList& entries) {
    const std::string_view region = Attribute(kivxmlNode_getParentNode(first), kRegionAttribute);
    for (const XmlNode* node = first; node; node = kivxmlNode_getNextSibling(node)) {
        const std::optional<KIVustring> path =
            ResolveStoredPath(Attribute(node, kPathAttribute), region, revision);
        // A refused path fails the whole list, while one that resolves to empty text only passes
        // its node over.
        if (!path) return false;
        if (!path->empty() && entries.Add(ReadEntry(node, *path)) < 0) return false;
    }
    return true;
}

}  // namespace

HeapArray<char> CreateXMLHeader(const EntryList& entries, const KIVustring& prefix, const KIVustring& region,
                                uint32_t dataSetSize) {
    const OwnedDocument document(kivxmlDocument_createDocument());
    XmlElement* root = PrependElement(document.get(), kRootTag);
    bool built = SetAttribute(root, kRegionAttribute, region) &&
                 SetAttribute(root, kDataSetSizeAttribute, KIVustring::ultoa(dataSetSize));
    // Each entry becomes the new first child, so they go in from last to first: for three entries
    // the index runs 2, 1, 0 and the text lists them as 0, 1, 2.
    for (uint32_t index = entries.Count(); built && index-- > 0;) {
        const PackedFileInfo& entry = *entries[index];
        built = AddXMLPackedFileInfo(root, entry, GetFileInfoPath(entry.path, prefix, region));
    }
    return HeapArray<char>(built ? kivxmlPrintDocument(document.get()) : nullptr);
}

bool LoadPDSList(const char* text, int32_t revision, EntryList& entries) {
    const OwnedDocument document(kivxmlParseBuffer(text));
    // ReadEntries may have added entries before it met a bad one, and a caller must not get part
    // of a header.
    if (!ReadEntries(FirstEntryNode(document.get()), revision, entries)) entries.Empty();
    return entries.Count() > 0;
}

}  // namespace kiv::xpds
