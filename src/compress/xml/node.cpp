/*
 * Reads the fields of a node and sets its value. The getters accept null and answer null, false or
 * kXmlNoNode for it, so calls can be chained without checks in between. The strings they return
 * are the node's own and not copies, so they last only until that field is changed or the node is
 * freed.
 */
#include "compress/xml/node.h"

#include "compress/xml/node_storage.h"
#include "compress/xml/tree.h"

const char* kivxmlNode_getNodeName(const XmlNode* node) {
    return node ? node->nodeName : nullptr;
}

const char* kivxmlNode_getNodeValue(const XmlNode* node) {
    return node ? node->nodeValue : nullptr;
}

const char* kivxmlNode_getNamespaceURI(const XmlNode* node) {
    return node ? node->namespaceURI : nullptr;
}

const char* kivxmlNode_getPrefix(const XmlNode* node) {
    return node ? node->prefix : nullptr;
}

const char* kivxmlNode_getLocalName(const XmlNode* node) {
    return node ? node->localName : nullptr;
}

XmlNode* kivxmlNode_getParentNode(const XmlNode* node) {
    return node ? node->parentNode : nullptr;
}

XmlNode* kivxmlNode_getFirstChild(const XmlNode* node) {
    return node ? node->firstChild : nullptr;
}

XmlNode* kivxmlNode_getPreviousSibling(const XmlNode* node) {
    return node ? node->prevSibling : nullptr;
}

XmlNode* kivxmlNode_getNextSibling(const XmlNode* node) {
    return node ? node->nextSibling : nullptr;
}

XmlDocument* kivxmlNode_getOwnerDocument(const XmlNode* node) {
    return node ? node->ownerDocument : nullptr;
}

XmlNode* kivxmlNode_getLastChild(const XmlNode* node) {
    // No last child is stored, so this starts from the first one and its cost can grow with the
    // number of children.
    return kiv::xml::LastSibling(kivxmlNode_getFirstChild(node));
}

XmlNodeType kivxmlNode_getNodeType(const XmlNode* node) {
    return node ? node->nodeType : kXmlNoNode;
}

bool kivxmlNode_hasChildNodes(const XmlNode* node) {
    return node && node->firstChild;
}

bool kivxmlNode_hasAttributes(const XmlNode* node) {
    return kiv::xml::IsElement(node) && node->firstAttr;
}

int kivxmlNode_setNodeValue(XmlNode* node, const char* value) {
    if (!node) return kXmlInvalidArgument;
    // A null value clears the field and succeeds. If a new value can't be copied, the old one
    // stays.
    return kiv::xml::SetOptionalText(node->nodeValue, value) ? kXmlSuccess : kXmlOutOfMemory;
}
