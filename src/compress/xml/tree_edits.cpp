#include "compress/xml/node.h"
#include "compress/xml/tree.h"

using namespace kiv::xml;

namespace {

bool IsSelfOrAncestor(const XmlNode& candidate, const XmlNode& node) {
    // A new leaf needs no climb, which keeps building a deep tree linear.
    if (!candidate.firstChild) return &candidate == &node;
    const XmlNode* above = &node;
    while (above && above != &candidate) above = above->parentNode;
    return above != nullptr;
}

bool FitsUnder(const XmlNode& parent, const XmlNode& child) {
    return MayContain(parent.nodeType, child.nodeType) && !IsSelfOrAncestor(child, parent);
}

/// Moves `child` to just before `next`, or to the end when that is null.
void MoveUnder(XmlNode& parent, XmlNode& child, XmlNode* next) {
    Unlink(child);
    if (child.ownerDocument != parent.ownerDocument) SetOwner(child, parent.ownerDocument);
    LinkChild(parent, next ? next->prevSibling : LastSibling(parent.firstChild), child);
}

}  // namespace

int kivxmlNode_appendChild(XmlNode* node, XmlNode* newChild) {
    if (!node || !newChild) return kXmlInvalidArgument;
    if (IsForeign(*newChild, *node)) return kXmlWrongDocument;
    if (!FitsUnder(*node, *newChild)) return kXmlHierarchyError;
    MoveUnder(*node, *newChild, nullptr);
    return kXmlSuccess;
}

int kivxmlNode_insertBefore(XmlNode* node, XmlNode* newChild, XmlNode* refChild) {
    if (!node || !newChild) return kXmlInvalidArgument;
    if (!FitsUnder(*node, *newChild)) return kXmlHierarchyError;
    if (IsForeign(*newChild, *node)) return kXmlWrongDocument;
    if (refChild && refChild->parentNode != node) return kXmlNotFound;
    if (newChild != refChild) MoveUnder(*node, *newChild, refChild);
    return kXmlSuccess;
}

int kivxmlNode_replaceChild(XmlNode* node, XmlNode* newChild, XmlNode* oldChild, XmlNode** returnedOld) {
    if (!oldChild) return kXmlInvalidArgument;
    if (const int result = kivxmlNode_insertBefore(node, newChild, oldChild); result != kXmlSuccess) {
        return result;
    }
    if (newChild != oldChild) return kivxmlNode_removeChild(node, oldChild, returnedOld);
    if (returnedOld) *returnedOld = nullptr;
    return kXmlSuccess;
}

int kivxmlNode_removeChild(XmlNode* node, XmlNode* oldChild, XmlNode** returnedOld) {
    if (!node || !oldChild) return kXmlInvalidArgument;
    if (oldChild->parentNode != node) return kXmlNotFound;
    Unlink(*oldChild);
    if (returnedOld) *returnedOld = oldChild;
    return kXmlSuccess;
}
