/// @file
/// Builds a document from the items of an XML text.
#pragma once

#include "compress/xml/attribute_index.h"
#include "compress/xml/namespace_scope.h"
#include "compress/xml/node_storage.h"
#include "compress/xml/scanner.h"

namespace kiv::xml {

struct ParseOptions {
    char relax;
    bool skipComments;
};

/// Why a parse failed. The views point into the parsed text.
struct ParseFailure {
    int code = kXmlSuccess;
    std::string_view reason;
    bool namesItem = false;  ///< Whether the name and value below are part of the description.
    std::string_view name;
    std::string_view value;
};

/// Parses one text, once, and changes it in doing so. The open elements are the ancestors of the current
/// one, so there is no stack.
class DocumentParser {
public:
    DocumentParser(std::span<char> text, ParseOptions options);

    /// The caller's new document, or null with the reason in `Failure`.
    XmlDocument* Parse();

    const ParseFailure& Failure() const { return m_failure; }

private:
    struct LeafKind;

    bool ReadDocument();
    bool ReadItem();
    bool ReadStartTag();
    bool ReadAttributes(XmlElement& element);
    bool ReadEndTag();
    bool ReadComment();

    XmlAttr* AddAttribute(XmlElement& element, XmlAttr* last, std::string_view name, std::string_view value);
    bool AddLeaf(const LeafKind& kind, Scanner::Piece value);
    OwnedNode Make(XmlNodeType type, std::string_view name) const;
    void Append(OwnedNode node);
    void CloseElement();

    /// These record the failure and answer false.
    bool Fail(int code, std::string_view reason);
    bool FailOnItem(int code, std::string_view reason, std::string_view name, std::string_view value = "");
    bool FailMalformed();

    Scanner m_scanner;
    bool m_skipComments;
    OwnedNode m_document;
    XmlNode* m_current = nullptr;    ///< The innermost open element, or the document.
    XmlNode* m_lastChild = nullptr;  ///< Its last child so far.
    AttributeIndex m_latestByName;
    NamespaceScope m_namespaces;
    ParseFailure m_failure;
};

}  // namespace kiv::xml
