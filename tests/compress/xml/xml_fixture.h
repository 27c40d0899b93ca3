/// @file
/// What the XML tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compress/compress.h"

namespace kiv::test {

struct NodeFreer {
    void operator()(XmlNode* node) const { kivxmlNode_free(node); }
};

using Node = std::unique_ptr<XmlNode, NodeFreer>;
using Document = std::unique_ptr<XmlDocument, NodeFreer>;

inline Document Parse(const std::string& text) {
    return Document(kivxmlParseBuffer(text.c_str()));
}

inline std::string Show(const char* text) {
    return text ? text : "(null)";
}

inline std::string Take(char* printed) {
    std::string text = Show(printed);
    kivxmlFreeDOMString(printed);
    return text;
}

/// The print of a node without its line breaks.
inline std::string Flat(const XmlNode* node) {
    std::string text = Take(kivxmlPrintNode(node));
    std::erase_if(text, [](char byte) { return byte == '\r' || byte == '\n'; });
    return text;
}

inline XmlElement* Find(const Document& doc, const char* name) {
    return kivxmlDocument_getElementById(doc.get(), name);
}

/// Puts the parser's switches back after each test.
class Xml : public testing::Test {
protected:
    ~Xml() override {
        kivxmlRelaxParser(0);
        kivxmlSetSkipComments(true);
    }
};

}  // namespace kiv::test
