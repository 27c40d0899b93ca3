/// @file
/// The links between XML nodes: walking them without recursion, and changing them without checks.
#pragma once

#include "compress/xml/records.h"

namespace kiv::xml {

inline bool IsElement(const XmlNode* node) {
    return node && node->nodeType == kXmlElementNode;
}

/// The node after `node` in document order, or null when that would leave the subtree of `root`.
XmlNode* NextInSubtree(const XmlNode& node, const XmlNode& root);

/// The last of `first` and its following siblings; null for null.
XmlNode* LastSibling(XmlNode* first);

/// The first of `first` and its following siblings that satisfies `matches`, or null.
template <class Predicate>
XmlNode* FindSibling(XmlNode* first, Predicate matches) {
    while (first && !matches(*first)) first = first->nextSibling;
    return first;
}

bool MayContain(XmlNodeType parent, XmlNodeType child);

/// Links in a node that is linked nowhere: after `previous`, or first when that is null.
void LinkChild(XmlNode& parent, XmlNode* previous, XmlNode& child);
void LinkAttribute(XmlElement& element, XmlNode* previous, XmlAttr& attr);

/// The pointer through which its list reaches `node`; null when it is in none.
XmlNode** LinkTo(XmlNode& node);

/// Takes `node` out of the list of children or attributes that it is in, if any.
void Unlink(XmlNode& node);

/// True when `node` has an owner document, and not that of `other`.
inline bool IsForeign(const XmlNode& node, const XmlNode& other) {
    return node.ownerDocument && node.ownerDocument != other.ownerDocument;
}

/// Makes `owner` the document of `root`, its descendants and all their attributes.
void SetOwner(XmlNode& root, XmlDocument* owner);

}  // namespace kiv::xml
