/*
 * Reads an XML text item by item and hangs each node into the tree as soon as it is made. Parse
 * drives ReadDocument, which calls ReadItem until the text ends; that picks a reader by the
 * opening characters. m_current and m_lastChild mark where the next node goes: a start tag moves
 * them down a level and CloseElement moves them back up. The first failure is recorded in
 * m_failure and passed up as false, whereupon Parse frees the whole partial tree.
 */
#include "compress/xml/document_parser.h"

#include <utility>

#include "compress/xml/tree.h"

namespace kiv::xml {
namespace {

/// The text decides how much is allocated, and may come from anywhere.
constexpr OnNoMemory kPolicy = OnNoMemory::JustFail;

/// The room for copies of namespace URIs: enough for one of 256 bytes on each of the shortest elements,
/// "<a/>".
constexpr size_t kUriBytesPerTextByte = 64;
// A base that lets short texts use long URIs. A text of 1,000 bytes gets 16,777,216 + 64,000 =
// 16,841,216 bytes.
constexpr size_t kUriBytesForAnyText = 16 << 20;

constexpr std::string_view kBadElement = "Bad element";
constexpr std::string_view kBadAttribute = "Bad (duplicate?) attribute";

}  // namespace

// What sets one kind of childless node apart: its type, its fixed name, and the reasons reported
// when it can't be allocated or may not stand where it was found.
struct DocumentParser::LeafKind {
    XmlNodeType type;
    std::string_view name;
    std::string_view notMade;
    std::string_view notAdded;
};

DocumentParser::DocumentParser(std::span<char> text, ParseOptions options)
    : m_scanner(text, options.relax),
      m_skipComments(options.skipComments),
      m_namespaces(kUriBytesForAnyText + kUriBytesPerTextByte * text.size()) {}

XmlDocument* DocumentParser::Parse() {
    if (!ReadDocument()) m_document.reset();
    return static_cast<XmlDocument*>(m_document.release());
}

bool DocumentParser::ReadDocument() {
    // Made first, since Make reads m_document to give every later node its owner.
    m_document = Make(kXmlDocumentNode, kDocumentName);
    if (!m_document) return Fail(kXmlOutOfMemory, "Couldn't create document");
    m_current = m_document.get();
    if (!m_scanner.SkipProlog()) return Fail(kXmlSyntaxError, "Couldn't skip prolog");

    while (!m_scanner.AtEnd()) {
        if (!ReadItem()) return false;
        m_scanner.SkipSpaceBetweenTags();
    }
    // An element still open at the end of the text, as in "<a><b></b>", leaves m_current below the
    // document.
    return m_current == m_document.get() || Fail(kXmlSyntaxError, "Syntax error");
}

bool DocumentParser::ReadItem() {
    static constexpr LeafKind kText{kXmlTextNode, kTextName, "Bad text node(1)", "Bad text node(2)"};
    static constexpr LeafKind kSection{kXmlCDATASectionNode, kCDATASectionName, "Bad section(1)",
                                       "Bad section(2)"};
    // The longer openings must be tried before the bare "<", which would match them all.
    if (m_scanner.Take("</")) return ReadEndTag();
    if (m_scanner.Take("<![CDATA[")) return AddLeaf(kSection, m_scanner.ReadCDATASection());
    if (m_scanner.Take("<!--")) return ReadComment();
    if (m_scanner.Sees("<?")) return m_scanner.SkipInstruction() || FailMalformed();
    if (m_scanner.Take("<")) return ReadStartTag();
    return AddLeaf(kText, m_scanner.ReadText());
}

bool DocumentParser::ReadStartTag() {
    const Scanner::Piece name = m_scanner.ReadName();
    if (!name) return FailMalformed();
    OwnedNode node = Make(kXmlElementNode, *name);
    if (!node || !SplitName(*node, kPolicy)) return FailOnItem(kXmlOutOfMemory, kBadElement, *name);

    auto& element = static_cast<XmlElement&>(*node);
    // Linked before its attributes are read, so that from here on the document owns it and a later
    // failure frees it with the rest.
    Append(std::move(node));
    // The new element becomes the current one and starts without children.
    m_current = std::exchange(m_lastChild, nullptr);

    if (!ReadAttributes(element)) return false;
    // Must wait for the whole attribute list, because a prefix may be declared after the attribute
    // that uses it.
    if (!m_namespaces.Enter(element)) return FailOnItem(kXmlOutOfMemory, kBadElement, *name);
    if (!m_scanner.Take("/>")) return m_scanner.Take(">") || FailMalformed();
    CloseElement();
    return true;
}

bool DocumentParser::ReadAttributes(XmlElement& element) {
    XmlAttr* last = nullptr;
    do {
        m_scanner.SkipSpace();
        const Scanner::Piece name = m_scanner.ReadName();
        // No further name ends the list without error; ReadStartTag then insists on "/>" or ">".
        if (!name) return true;
        m_scanner.SkipSpace();
        if (!m_scanner.Take("=")) return FailMalformed();
        m_scanner.SkipSpace();
        const Scanner::Piece value = m_scanner.ReadQuotedValue();
        if (!value) return FailMalformed();
        last = AddAttribute(element, last, *name, *value);
    } while (last);
    return false;
}

bool DocumentParser::ReadEndTag() {
    const Scanner::Piece name = m_scanner.ReadName();
    m_scanner.SkipSpace();
    if (!name || !m_scanner.Take(">")) return FailMalformed();
    // With no element open, m_current is the document, and an end tag has nothing to close.
    if (!IsElement(m_current) || *name != m_current->nodeName) {
        return FailOnItem(kXmlSyntaxError, "eTag verification failed", *name);
    }
    CloseElement();
    return true;
}

bool DocumentParser::ReadComment() {
    static constexpr LeafKind kComment{kXmlCommentNode, kCommentName, "Bad comment node(1)",
                                       "Bad comment node(2)"};
    const Scanner::Piece comment = m_scanner.ReadComment();
    // A skipped comment is still read, to move past it, and a malformed one still fails through
    // AddLeaf.
    return (comment && m_skipComments) || AddLeaf(kComment, comment);
}

XmlAttr* DocumentParser::AddAttribute(XmlElement& element, XmlAttr* last, std::string_view name,
                                      std::string_view value) {
    const XmlAttr** latest = m_latestByName.SlotFor(name);
    // The index holds the newest attribute of each name, so one look at its owner finds a
    // duplicate without walking the list. In `<a x="1"><b x="2"/></a>` the owners differ and both
    // pass; in `<a x="1" x="2"/>` the second is refused.
    const bool repeats = latest && *latest && (*latest)->ownerElement == &element;
    OwnedNode node = latest && !repeats ? Make(kXmlAttributeNode, name) : nullptr;
    if (!node || !SplitName(*node, kPolicy) || !SetText(node->nodeValue, value, kPolicy)) {
        FailOnItem(repeats ? kXmlSyntaxError : kXmlOutOfMemory, kBadAttribute, name, value);
        return nullptr;
    }
    auto* attr = static_cast<XmlAttr*>(node.release());
    LinkAttribute(element, last, *attr);
    *latest = attr;
    return attr;
}

bool DocumentParser::AddLeaf(const LeafKind& kind, Scanner::Piece value) {
    if (!value) return FailMalformed();
    OwnedNode node = Make(kind.type, kind.name);
    if (!node || !SetText(node->nodeValue, *value, kPolicy)) {
        return FailOnItem(kXmlOutOfMemory, kind.notMade, kind.name, *value);
    }
    // On refusal the node is still held by `node` and is freed on return.
    if (!MayContain(m_current->nodeType, kind.type)) {
        return FailOnItem(kXmlHierarchyError, kind.notAdded, kind.name, *value);
    }
    Append(std::move(node));
    return true;
}

OwnedNode DocumentParser::Make(XmlNodeType type, std::string_view name) const {
    return MakeNode(type, name, static_cast<XmlDocument*>(m_document.get()), kPolicy);
}

void DocumentParser::Append(OwnedNode node) {
    LinkChild(*m_current, m_lastChild, *node);
    m_lastChild = node.release();
}

void DocumentParser::CloseElement() {
    // Leave needs the element that is closing, so it comes before m_current moves to the parent.
    // The closed element then becomes the last child there, and the next node follows it.
    m_namespaces.Leave(static_cast<XmlElement&>(*m_current));
    m_lastChild = std::exchange(m_current, m_current->parentNode);
}

bool DocumentParser::Fail(int code, std::string_view reason) {
    m_failure.code = code;
    m_failure.reason = reason;
    return false;
}

bool DocumentParser::FailOnItem(int code, std::string_view reason, std::string_view name,
                                std::string_view value) {
    m_failure = {code, reason, true, name, value};
    return false;
}

bool DocumentParser::FailMalformed() {
    return FailOnItem(kXmlFailed, "GetNextNode failed", "");
}

}  // namespace kiv::xml
