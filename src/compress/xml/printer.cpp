#include "compress/xml/printer.h"

#include <algorithm>

#include "compress/xml/entities.h"
#include "compress/xml/tree.h"
#include "kivbase/core/heap.h"
#include "kivbase/text/bounded_text.h"

namespace kiv::xml {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>\r\n";
constexpr std::string_view kLineBreak = "\r\n";

enum class Layout { Pretty, Compact };

/// Prints one subtree. Without a buffer it only measures, so that the text is allocated once.
class Printer {
public:
    Printer(const XmlNode& root, Layout layout, char* buffer)
        : m_root(root), m_layout(layout), m_buffer(buffer) {}

    /// Answers the length of the text, which is not terminated.
    uint64_t Print(std::string_view prolog) {
        Put(prolog);
        for (const XmlNode* node = &m_root; node;) {
            Open(*node);
            const bool showsChildren = IsElement(node) || node->nodeType == kXmlDocumentNode;
            node = showsChildren && node->firstChild ? node->firstChild : CloseUpToNext(node);
        }
        return m_length;
    }

private:
    /// Closes `node` and each ancestor that ends with it. Answers the node to print next, if any.
    const XmlNode* CloseUpToNext(const XmlNode* node) {
        for (;; node = node->parentNode) {
            if (IsElement(node)) PutEndTag(*node);
            if (node == &m_root) return nullptr;
            if (node->nextSibling) return node->nextSibling;
        }
    }

    void Open(const XmlNode& node) {
        switch (node.nodeType) {
            case kXmlElementNode: PutStartTag(node); break;
            case kXmlAttributeNode: PutAttribute(node); break;
            case kXmlTextNode: PutEscaped(node.nodeValue); break;
            case kXmlCDATASectionNode: Put("<![CDATA[", BoundedText(node.nodeValue), "]]>"); break;
            case kXmlProcessingInstructionNode:
                Put("<?", BoundedText(node.nodeName), " ");
                PutEscaped(node.nodeValue);
                Put("?>\n");
                break;
            default: break;
        }
    }

    void PutStartTag(const XmlNode& element) {
        Put("<", BoundedText(element.nodeName));
        for (const XmlNode* attr = element.firstAttr; attr; attr = attr->nextSibling) {
            Put(" ");
            PutAttribute(*attr);
        }
        Put(">");
        if (IsElement(element.firstChild) && BreaksLines(element)) Put(kLineBreak);
    }

    void PutEndTag(const XmlNode& element) {
        Put("</", BoundedText(element.nodeName), ">");
        const XmlNode* next = &element == &m_root ? nullptr : element.nextSibling;
        const bool textFollows = next && next->nodeType == kXmlTextNode;
        if (!textFollows && BreaksLines(element)) Put(kLineBreak);
    }

    bool BreaksLines(const XmlNode& element) const {
        return m_layout == Layout::Pretty || &element != &m_root;
    }

    void PutAttribute(const XmlNode& attr) {
        Put(BoundedText(attr.nodeName), "=\"");
        PutEscaped(attr.nodeValue);
        Put("\"");
    }

    void PutEscaped(const char* text) {
        for (const char& byte : BoundedText(text)) {
            const Entity* entity =
                std::find_if(std::begin(kEntities), std::end(kEntities),
                             [byte](const Entity& each) { return each.character == byte; });
            Put(entity != std::end(kEntities) ? entity->reference : std::string_view(&byte, 1));
        }
    }

    template <class... More>
    void Put(std::string_view text, More... more) {
        if (m_buffer) text.copy(m_buffer + m_length, text.size());
        m_length += text.size();
        (Put(more), ...);
    }

    const XmlNode& m_root;
    Layout m_layout;
    char* m_buffer;
    uint64_t m_length = 0;
};

char* PrintToHeap(const XmlNode* node, Layout layout, std::string_view prolog = "") {
    if (!node) return nullptr;
    HeapArray<char> text = AllocateArray<char>(Printer(*node, layout, nullptr).Print(prolog) + 1);
    if (text) text[Printer(*node, layout, text.get()).Print(prolog)] = '\0';
    return text.release();
}

}  // namespace
}  // namespace kiv::xml

using namespace kiv::xml;

char* kivxmlPrintNode(const XmlNode* node) {
    return PrintToHeap(node, Layout::Pretty);
}

char* kivxmlNodetoString(const XmlNode* node) {
    return PrintToHeap(node, Layout::Compact);
}

char* kivxmlPrintDocument(const XmlDocument* doc) {
    return PrintToHeap(doc, Layout::Pretty, kDeclaration);
}

char* kivxmlDocumenttoString(const XmlDocument* doc) {
    return PrintToHeap(doc, Layout::Compact, kDeclaration);
}
