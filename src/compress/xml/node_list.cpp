/*
 * Lists the children or attributes of a node as chains of cells that point to the nodes in the
 * tree. A node list is read cell by cell and so stays as it was when made, while an attribute map
 * uses only its first cell and then follows the sibling links.
 */
#include "compress/xml/node_list.h"

#include "compress/xml/cell_chain.h"
#include "compress/xml/names.h"
#include "compress/xml/node.h"
#include "compress/xml/tree.h"

using namespace kiv::xml;

namespace {

/// A cell for `node` and each following sibling; for null, the one cell of an empty list.
template <class Cell>
Cell* ListSiblings(XmlNode* node) {
    CellChain<Cell> cells;
    // The body runs once even for null, so an element without children gives an empty list, which
    // differs from the null that reports a failure.
    do {
        if (!cells.Append(node)) return nullptr;
        node = kivxmlNode_getNextSibling(node);
    } while (node);
    return cells.Release();
}

XmlNode* FirstOf(const XmlNamedNodeMap* map) {
    return map ? map->nodeItem : nullptr;
}

}  // namespace

XmlNodeList* kivxmlNode_getChildNodes(const XmlNode* node) {
    return node ? ListSiblings<XmlNodeList>(node->firstChild) : nullptr;
}

XmlNamedNodeMap* kivxmlNode_getAttributes(const XmlNode* node) {
    return IsElement(node) ? ListSiblings<XmlNamedNodeMap>(node->firstAttr) : nullptr;
}

XmlNode* kivxmlNodeList_item(const XmlNodeList* list, uint32_t index) {
    for (; list && index > 0; --index) list = list->next;
    return list ? list->nodeItem : nullptr;
}

uint32_t kivxmlNodeList_length(const XmlNodeList* list) {
    uint32_t length = 0;
    // The one cell of an empty list holds no node, so it is not counted.
    for (; list && list->nodeItem; list = list->next) ++length;
    return length;
}

void kivxmlNodeList_free(XmlNodeList* list) {
    FreeCells(list);
}

XmlNode* kivxmlNamedNodeMap_getNamedItem(const XmlNamedNodeMap* map, const char* name) {
    return FindSibling(FirstOf(map), [name](const XmlNode& attr) { return SameText(attr.nodeName, name); });
}

XmlNode* kivxmlNamedNodeMap_item(const XmlNamedNodeMap* map, uint32_t index) {
    XmlNode* attr = FirstOf(map);
    // Counts from 0 along the attributes themselves: with two of them, index 2 gives null.
    for (; attr && index > 0; --index) attr = attr->nextSibling;
    return attr;
}

uint32_t kivxmlNamedNodeMap_getLength(const XmlNamedNodeMap* map) {
    uint32_t length = 0;
    for (const XmlNode* attr = FirstOf(map); attr; attr = attr->nextSibling) ++length;
    return length;
}

void kivxmlNamedNodeMap_free(XmlNamedNodeMap* map) {
    FreeCells(map);
}
