/*
 * Allocates, fills and frees node records and the texts they own. Each node has its own copy of
 * every text, made by CopyText and put in place by SetText, so nodes never share strings and
 * FreeRecord can free them all. MakeNode builds a node and kivxmlNode_free takes down whole trees.
 */
#include "compress/xml/node_storage.h"

#include <utility>

#include "compress/xml/names.h"
#include "compress/xml/tree.h"

namespace kiv::xml {
namespace {

// The type decides the size of the record. Casts to XmlElement and the like rely on this match.
XmlNode* AllocateNode(XmlNodeType type, OnNoMemory policy) {
    switch (type) {
        case kXmlElementNode: return Allocate(XmlElement{}, policy);
        case kXmlAttributeNode: return Allocate(XmlAttr{}, policy);
        case kXmlCDATASectionNode: return Allocate(XmlCDATASection{}, policy);
        case kXmlDocumentNode: return Allocate(XmlDocument{}, policy);
        default: return Allocate(XmlNode{}, policy);
    }
}

void FreeRecord(XmlNode* node) {
    for (char* text : {node->nodeName, node->nodeValue, node->namespaceURI, node->prefix, node->localName}) {
        Mem_Free(text);
    }
    if (IsElement(node)) Mem_Free(static_cast<XmlElement*>(node)->tagName);
    Mem_Free(node);
}

template <class Record>
void Clear(Record* record) {
    if (record) *record = {};
}

}  // namespace

HeapArray<char> CopyText(std::string_view text, OnNoMemory policy) {
    HeapArray<char> copy = AllocateArray<char>(text.size() + 1, policy == OnNoMemory::JustFail);
    // `copy` returns the number of characters written, which is where the terminator goes: "abc"
    // takes 4 bytes, with the zero at index 3.
    if (copy) copy[text.copy(copy.get(), text.size())] = '\0';
    return copy;
}

bool SetText(char*& field, std::string_view text, OnNoMemory policy) {
    // Copied before the old text is freed, so a failure leaves the field as it was, and `text` may
    // even view the field itself.
    HeapArray<char> copy = CopyText(text, policy);
    if (!copy) return false;
    Mem_Free(std::exchange(field, copy.release()));
    return true;
}

bool SetOptionalText(char*& field, const char* text, OnNoMemory policy) {
    if (text) return SetText(field, text, policy);
    Mem_Free(std::exchange(field, nullptr));
    return true;
}

OwnedNode MakeNode(XmlNodeType type, std::string_view name, XmlDocument* owner, OnNoMemory policy) {
    OwnedNode node(AllocateNode(type, policy));
    if (!node) return nullptr;
    // Set before tagName, because FreeRecord looks at the type to know whether there is one to
    // free.
    node->nodeType = type;
    node->ownerDocument = type == kXmlDocumentNode ? static_cast<XmlDocument*>(node.get()) : owner;
    if (!SetText(node->nodeName, name, policy)) return nullptr;
    if (type == kXmlElementNode && !SetText(static_cast<XmlElement&>(*node).tagName, name, policy)) {
        return nullptr;
    }
    return node;
}

bool SplitName(XmlNode& node, OnNoMemory policy) {
    const QualifiedName name(node.nodeName);
    // A failure further down can leave the prefix set without a local name, so callers drop the
    // node when this answers false.
    if (name.prefix && !SetText(node.prefix, *name.prefix, policy)) return false;
    return SetText(node.localName, name.localName, policy);
}

}  // namespace kiv::xml

void kivxmlNode_free(XmlNode* node) {
    if (!node) return;
    // Cuts the node off from what stays in the tree. The loop below runs along nextSibling, so the
    // siblings that follow the node are freed with it.
    if (XmlNode** link = kiv::xml::LinkTo(*node)) *link = nullptr;

    // The sibling links serve as the work list: whatever hangs below a node is moved in front of it.
    while (node) {
        XmlNode*& below = node->firstChild ? node->firstChild : node->firstAttr;
        if (XmlNode* first = below) {
            // For a parent E with children A and B, A is put in front of E and B becomes the first
            // child. A is freed, E comes up again, then B, and at last E. Without recursion, deep
            // nesting can't exhaust the stack.
            below = std::exchange(first->nextSibling, node);
            node = first;
        } else {
            kiv::xml::FreeRecord(std::exchange(node, node->nextSibling));
        }
    }
}

void kivxmlDocument_free(XmlDocument* doc) {
    kivxmlNode_free(doc);
}

void kivxmlElement_free(XmlElement* element) {
    kivxmlNode_free(element);
}

void kivxmlAttr_free(XmlAttr* attr) {
    kivxmlNode_free(attr);
}

void kivxmlCDATASection_free(XmlCDATASection* section) {
    kivxmlNode_free(section);
}

// Overwrites every field without freeing what it pointed to.
void kivxmlDocument_init(XmlDocument* doc) {
    kiv::xml::Clear(doc);
}

void kivxmlElement_init(XmlElement* element) {
    kiv::xml::Clear(element);
}

void kivxmlCDATASection_init(XmlCDATASection* section) {
    kiv::xml::Clear(section);
}

// The copy belongs to the caller and goes back through kivxmlFreeDOMString.
char* kivxmlCloneDOMString(const char* text) {
    return Mem_StrDup(text);
}

void kivxmlFreeDOMString(char* text) {
    Mem_Free(text);
}
