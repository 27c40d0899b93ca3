/*
 * Finds, sets and detaches the attributes of an element, which form a sibling list starting at
 * firstAttr. Lookups go either by full name or by namespace and local name, and all run through
 * FindAttribute. The setters that take text change an attribute that is already listed or else
 * create one and append it. Those that take a node first check that it belongs to the same
 * document and is free, then let PlaceAttribute list it.
 */
#include "compress/xml/element.h"

#include "compress/xml/document.h"
#include "compress/xml/names.h"
#include "compress/xml/node_storage.h"
#include "compress/xml/tree.h"

using namespace kiv::xml;

namespace {

constexpr std::string_view kXmlPrefix = "xml";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// A null element simply has no match, so the lookups built on this need no check of their own.
template <class Predicate>
XmlAttr* FindAttribute(const XmlElement* element, Predicate matches) {
    return element ? static_cast<XmlAttr*>(FindSibling(element->firstAttr, matches)) : nullptr;
}

// The prefix plays no part: "a:x" and "b:x" are the same attribute if both prefixes stand for one
// URI. A null URI matches only attributes without a namespace.
bool HasExpandedName(const XmlNode& attr, const char* namespaceURI, const char* localName) {
    return SameText(attr.localName, localName) && SameText(attr.namespaceURI, namespaceURI);
}

XmlAttr* FindInNamespace(const XmlElement* element, const char* namespaceURI, const char* localName) {
    return FindAttribute(element,
                         [=](const XmlNode& attr) { return HasExpandedName(attr, namespaceURI, localName); });
}

// Compares content and not identity, so two separate records can be equal. Texts that are null on
// both sides count as the same.
bool AreEqual(const XmlNode& a, const XmlNode& b) {
    return a.nodeType == b.nodeType && SameText(a.nodeName, b.nodeName) &&
           SameText(a.nodeValue, b.nodeValue) && SameText(a.prefix, b.prefix) &&
           HasExpandedName(a, b.namespaceURI, b.localName);
}

/// Lists `attr` in the place of `old`, or last when that is null.
int PlaceAttribute(XmlElement& element, XmlAttr& attr, XmlAttr* old, XmlAttr** replaced) {
    Unlink(attr);
    // Linked while `old` is still listed, because `old` marks the place; taking it out first would
    // lose the position.
    LinkAttribute(element, old ? old : LastSibling(element.firstAttr), attr);
    if (old) Unlink(*old);
    if (replaced) *replaced = old;
    return kXmlSuccess;
}

/// Gives a new attribute its value and lists it last. Frees it on failure.
int AddAttribute(XmlElement& element, XmlAttr& attr, const char* value) {
    // The value is set before linking, so a failed copy never leaves a half-made attribute in the
    // element.
    if (SetText(attr.nodeValue, value)) return PlaceAttribute(element, attr, nullptr, nullptr);
    kivxmlAttr_free(&attr);
    return kXmlOutOfMemory;
}

/// Changes both or neither.
int ReplacePrefixAndValue(XmlAttr& attr, const QualifiedName& name, const char* value) {
    // Both steps that can fail come before the old prefix is touched. If the value can't be
    // copied, SetText keeps the old one and the new prefix is released on return. What remains is
    // a swap that can't fail. A name without a prefix sets the prefix to null.
    kiv::HeapArray<char> prefix = name.prefix ? CopyText(*name.prefix) : nullptr;
    if ((name.prefix && !prefix) || !SetText(attr.nodeValue, value)) return kXmlOutOfMemory;
    Mem_Free(std::exchange(attr.prefix, prefix.release()));
    return kXmlSuccess;
}

int DropValue(XmlAttr* attr) {
    return attr ? kivxmlNode_setNodeValue(attr, nullptr) : kXmlSuccess;
}

}  // namespace

const char* kivxmlElement_getTagName(const XmlElement* element) {
    return element ? element->tagName : nullptr;
}

XmlAttr* kivxmlElement_getAttributeNode(const XmlElement* element, const char* name) {
    return FindAttribute(element, [name](const XmlNode& attr) { return SameText(attr.nodeName, name); });
}

XmlAttr* kivxmlElement_getAttributeNodeNS(const XmlElement* element, const char* namespaceURI,
                                          const char* localName) {
    // Attributes created without a namespace have a null local name, and SameText takes two nulls
    // as equal, so a null argument would match them.
    return localName ? FindInNamespace(element, namespaceURI, localName) : nullptr;
}

const char* kivxmlElement_getAttribute(const XmlElement* element, const char* name) {
    return kivxmlNode_getNodeValue(kivxmlElement_getAttributeNode(element, name));
}

const char* kivxmlElement_getAttributeNS(const XmlElement* element, const char* namespaceURI,
                                         const char* localName) {
    return kivxmlNode_getNodeValue(kivxmlElement_getAttributeNodeNS(element, namespaceURI, localName));
}

bool kivxmlElement_hasAttribute(const XmlElement* element, const char* name) {
    return kivxmlElement_getAttributeNode(element, name) != nullptr;
}

bool kivxmlElement_hasAttributeNS(const XmlElement* element, const char* namespaceURI,
                                  const char* localName) {
    return kivxmlElement_getAttributeNodeNS(element, namespaceURI, localName) != nullptr;
}

int kivxmlElement_setAttribute(XmlElement* element, const char* name, const char* value) {
    if (!element || !name || !value) return kXmlInvalidArgument;
    if (!IsAsciiName(name)) return kXmlInvalidCharacter;

    XmlAttr* attr = kivxmlElement_getAttributeNode(element, name);
    // The listed attribute keeps its record and its position, so pointers to it stay valid; only
    // the value text is replaced.
    if (attr) return kivxmlNode_setNodeValue(attr, value);
    const int result = kivxmlDocument_createAttributeEx(element->ownerDocument, name, &attr);
    // The new attribute is not linked yet, and AddAttribute frees it on failure. `result` matters
    // only when nothing was created.
    return attr ? AddAttribute(*element, *attr, value) : result;
}

int kivxmlElement_setAttributeNS(XmlElement* element, const char* namespaceURI, const char* qualifiedName,
                                 const char* value) {
    if (!element || !namespaceURI || !qualifiedName || !value) return kXmlInvalidArgument;
    if (!IsAsciiName(qualifiedName)) return kXmlInvalidCharacter;
    const QualifiedName name(qualifiedName);
    // The prefix "xml" is bound to one fixed namespace, so "xml:lang" with any other URI is
    // refused before anything changes.
    if (name.prefix == kXmlPrefix && namespaceURI != kXmlNamespace) return kXmlNamespaceError;
    if (qualifiedName == kXmlns && namespaceURI != kXmlnsNamespace) return kXmlNamespaceError;

    XmlAttr* attr = FindInNamespace(element, namespaceURI, name.localName);
    // An attribute with the same URI and local name is reused even if its prefix differs.
    if (attr) return ReplacePrefixAndValue(*attr, name, value);
    const int result =
        kivxmlDocument_createAttributeNSEx(element->ownerDocument, namespaceURI, qualifiedName, &attr);
    return attr ? AddAttribute(*element, *attr, value) : result;
}

int kivxmlElement_removeAttribute(XmlElement* element, const char* name) {
    if (!element || !name) return kXmlInvalidArgument;
    return DropValue(kivxmlElement_getAttributeNode(element, name));
}

int kivxmlElement_removeAttributeNS(XmlElement* element, const char* namespaceURI, const char* localName) {
    if (!element || !namespaceURI || !localName) return kXmlInvalidArgument;
    return DropValue(FindInNamespace(element, namespaceURI, localName));
}

int kivxmlElement_setAttributeNode(XmlElement* element, XmlAttr* attr, XmlAttr** replaced) {
    if (!element || !attr) return kXmlInvalidArgument;
    if (IsForeign(*attr, *element)) return kXmlWrongDocument;
    // An attribute can be in only one list, since its sibling links are part of the record. One
    // that this element already holds is refused too, unlike in kivxmlElement_setAttributeNodeNS.
    // On these errors `replaced` is not written.
    if (attr->ownerElement) return kXmlAttributeInUse;
    return PlaceAttribute(*element, *attr, kivxmlElement_getAttributeNode(element, attr->nodeName), replaced);
}

int kivxmlElement_setAttributeNodeNS(XmlElement* element, XmlAttr* attr, XmlAttr** replaced) {
    if (!element || !attr) return kXmlInvalidArgument;
    if (IsForeign(*attr, *element)) return kXmlWrongDocument;
    // Setting an attribute where it already is changes nothing and replaces nothing.
    if (attr->ownerElement == element) {
        if (replaced) *replaced = nullptr;
        return kXmlSuccess;
    }
    if (attr->ownerElement) return kXmlAttributeInUse;
    XmlAttr* old = FindInNamespace(element, attr->namespaceURI, attr->localName);
    return PlaceAttribute(*element, *attr, old, replaced);
}

int kivxmlElement_removeAttributeNode(XmlElement* element, const XmlAttr* attr, XmlAttr** removed) {
    if (!element || !attr || !removed) return kXmlInvalidArgument;
    // `attr` may be a lookalike that was never listed here. The caller gets the record that was in
    // the list, which can be a different one, and owns it from then on.
    XmlAttr* found =
        FindAttribute(element, [attr](const XmlNode& listed) { return AreEqual(listed, *attr); });
    if (!found) return kXmlNotFound;
    Unlink(*found);
    *removed = found;
    return kXmlSuccess;
}
