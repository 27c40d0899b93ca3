/*
 * Creates nodes that are not yet part of a tree. Each kind has an `Ex` function, which answers
 * with a result code and hands the node over through its last parameter, and a plain form, which
 * calls the `Ex` one and keeps only the pointer. Create checks the arguments, then runs a lambda
 * that builds the record. The caller owns the new node, which knows its document but has no
 * parent.
 */
#include "compress/xml/document.h"

#include "compress/xml/node_storage.h"

using namespace kiv::xml;

namespace {

// A node whose value can't be copied is dropped whole, so the caller gets a complete node or null.
OwnedNode MakeWithValue(XmlNodeType type, std::string_view name, XmlDocument* doc, const char* value) {
    OwnedNode node = MakeNode(type, name, doc);
    if (node && !SetText(node->nodeValue, value)) return nullptr;
    return node;
}

// SplitName also fills the prefix and local name, which lookups by namespace compare: "p:x" gives
// "p" and "x" and stays whole in nodeName.
OwnedNode MakeInNamespace(XmlNodeType type, const char* name, XmlDocument* doc, const char* namespaceURI) {
    OwnedNode node = MakeNode(type, name, doc);
    if (node && !(SplitName(*node) && SetText(node->namespaceURI, namespaceURI))) return nullptr;
    return node;
}

/// The common frame of the `Ex` functions: `make` runs only when every argument was given.
template <class Record, class Make>
int Create(Record** out, bool argumentsGiven, Make make) {
    // Cleared before the arguments are judged, so the pointer is null after every failure and can
    // be tested instead of the code.
    if (out) *out = nullptr;
    if (!out || !argumentsGiven) return kXmlInvalidArgument;
    *out = static_cast<Record*>(make().release());
    // The arguments were given, so a null here can only mean that an allocation failed.
    return *out ? kXmlSuccess : kXmlOutOfMemory;
}

// Passes the address of the result last, so an `Ex` function must keep its output as the last
// parameter. Bad arguments and lack of memory both come back as null.
template <class Record, class CreateEx, class... Args>
Record* NodeOrNull(CreateEx createEx, Args... args) {
    Record* node = nullptr;
    createEx(args..., &node);
    return node;
}

}  // namespace

int kivxmlDocument_createDocumentEx(XmlDocument** doc) {
    // There is no owner to pass: MakeNode makes a document its own owner.
    return Create(doc, true, [] { return MakeNode(kXmlDocumentNode, kDocumentName, nullptr); });
}

int kivxmlDocument_createElementEx(XmlDocument* doc, const char* tagName, XmlElement** element) {
    // The lambda puts off turning tagName into a string_view until Create has ruled out null.
    return Create(element, doc && tagName, [&] { return MakeNode(kXmlElementNode, tagName, doc); });
}

int kivxmlDocument_createTextNodeEx(XmlDocument* doc, const char* data, XmlNode** text) {
    return Create(text, doc && data, [&] { return MakeWithValue(kXmlTextNode, kTextName, doc, data); });
}

int kivxmlDocument_createCDATASectionEx(XmlDocument* doc, const char* data, XmlCDATASection** section) {
    return Create(section, doc && data,
                  [&] { return MakeWithValue(kXmlCDATASectionNode, kCDATASectionName, doc, data); });
}

int kivxmlDocument_createAttributeEx(XmlDocument* doc, const char* name, XmlAttr** attr) {
    // Leaves prefix, local name and namespace null, so the attribute is found by its full name.
    return Create(attr, doc && name, [&] { return MakeNode(kXmlAttributeNode, name, doc); });
}

int kivxmlDocument_createElementNSEx(XmlDocument* doc, const char* namespaceURI, const char* qualifiedName,
                                     XmlElement** element) {
    return Create(element, doc && namespaceURI && qualifiedName,
                  [&] { return MakeInNamespace(kXmlElementNode, qualifiedName, doc, namespaceURI); });
}

int kivxmlDocument_createAttributeNSEx(XmlDocument* doc, const char* namespaceURI, const char* qualifiedName,
                                       XmlAttr** attr) {
    return Create(attr, doc && namespaceURI && qualifiedName,
                  [&] { return MakeInNamespace(kXmlAttributeNode, qualifiedName, doc, namespaceURI); });
}

XmlDocument* kivxmlDocument_createDocument() {
    return NodeOrNull<XmlDocument>(kivxmlDocument_createDocumentEx);
}

XmlElement* kivxmlDocument_createElement(XmlDocument* doc, const char* tagName) {
    return NodeOrNull<XmlElement>(kivxmlDocument_createElementEx, doc, tagName);
}

XmlNode* kivxmlDocument_createTextNode(XmlDocument* doc, const char* data) {
    return NodeOrNull<XmlNode>(kivxmlDocument_createTextNodeEx, doc, data);
}

XmlCDATASection* kivxmlDocument_createCDATASection(XmlDocument* doc, const char* data) {
    return NodeOrNull<XmlCDATASection>(kivxmlDocument_createCDATASectionEx, doc, data);
}

XmlAttr* kivxmlDocument_createAttribute(XmlDocument* doc, const char* name) {
    return NodeOrNull<XmlAttr>(kivxmlDocument_createAttributeEx, doc, name);
}

XmlElement* kivxmlDocument_createElementNS(XmlDocument* doc, const char* namespaceURI,
                                           const char* qualifiedName) {
    return NodeOrNull<XmlElement>(kivxmlDocument_createElementNSEx, doc, namespaceURI, qualifiedName);
}

XmlAttr* kivxmlDocument_createAttributeNS(XmlDocument* doc, const char* namespaceURI,
                                          const char* qualifiedName) {
    return NodeOrNull<XmlAttr>(kivxmlDocument_createAttributeNSEx, doc, namespaceURI, qualifiedName);
}
