#include "compress/xml/cell_chain.h"
#include "compress/xml/document.h"
#include "compress/xml/names.h"
#include "compress/xml/tree.h"

using namespace kiv::xml;

namespace {

bool Matches(const char* text, const char* pattern) {
    return text && (SameText(pattern, "*") || SameText(pattern, text));
}

template <class Predicate>
XmlNodeList* ListElements(XmlNode* root, Predicate wanted) {
    CellChain<XmlNodeList> found;
    for (XmlNode* node = root; node; node = NextInSubtree(*node, *root)) {
        if (IsElement(node) && wanted(*node) && !found.Append(node)) return nullptr;
    }
    return found.Release();
}

}  // namespace

XmlNodeList* kivxmlDocument_getElementsByTagName(XmlNode* node, const char* name) {
    return ListElements(node, [name](const XmlNode& element) { return Matches(element.nodeName, name); });
}

XmlNodeList* kivxmlDocument_getElementsByTagNameNS(XmlNode* node, const char* namespaceURI,
                                                   const char* localName) {
    return ListElements(node, [=](const XmlNode& element) {
        return Matches(element.namespaceURI, namespaceURI) && Matches(element.localName, localName);
    });
}

XmlNodeList* kivxmlElement_getElementsByTagName(XmlNode* node, const char* name) {
    return kivxmlDocument_getElementsByTagName(node, name);
}

XmlNodeList* kivxmlElement_getElementsByTagNameNS(XmlNode* node, const char* namespaceURI,
                                                  const char* localName) {
    return kivxmlDocument_getElementsByTagNameNS(node, namespaceURI, localName);
}

XmlElement* kivxmlDocument_getElementById(XmlNode* node, const char* name) {
    for (XmlNode* root = node; root; root = root->nextSibling) {
        for (XmlNode* below = root; below; below = NextInSubtree(*below, *root)) {
            if (IsElement(below) && SameText(below->nodeName, name)) return static_cast<XmlElement*>(below);
        }
    }
    return nullptr;
}
