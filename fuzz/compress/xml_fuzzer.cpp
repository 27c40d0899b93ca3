// Parses the input strictly and relaxed. What parses must survive being copied, printed and parsed again.

#include <string>

#include "compress/compress.h"
#include "kivbase/text/ustring.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;

// The text belongs to the library, so it is copied and then given back through the library's own
// function.
std::string Print(const XmlNode* node) {
    char* printed = kivxmlPrintNode(node);
    Require(printed != nullptr, "a document prints");
    std::string text = printed;
    kivxmlFreeDOMString(printed);
    return text;
}

/// White space alone between tags does not survive a parse.
std::string WithoutSpace(std::string text) {
    std::erase_if(text,
                  [](char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; });
    return text;
}

/// Answers whether the text parsed.
bool Check(const std::string& text, char relax) {
    kivxmlRelaxParser(relax);
    // The strict pass skips comments and the relaxed one keeps them, so both ways are tried. The
    // setting holds for the second parse below too.
    kivxmlSetSkipComments(relax == 0);
    XmlDocument* doc = nullptr;
    KIVustring error;
    const int code = kivxmlParseBufferEx(text.c_str(), &doc, &error);
    Require((code == kXmlSuccess) == (doc != nullptr), "a document comes with success only");
    Require(doc || code == kXmlInvalidArgument || !error.empty(), "a failure is described");
    if (!doc) return false;

    const std::string printed = Print(doc);
    XmlNode* copy = kivxmlNode_cloneNode(doc, true);
    Require(WithoutSpace(Print(copy)) == WithoutSpace(printed), "a copy prints the same");

    // The print is parsed strictly even when the input was not, so whatever a relaxed parse lets
    // through must come out well-formed.
    kivxmlRelaxParser(0);
    XmlDocument* again = kivxmlParseBuffer((printed + " ").c_str());
    Require(again != nullptr, "the print is well-formed");
    Require(WithoutSpace(Print(again)) == WithoutSpace(printed), "the print parses to the same");
    // The copy is a tree of its own, so all three are freed. The casts give the list a single
    // element type.
    for (XmlNode* node : {copy, static_cast<XmlNode*>(again), static_cast<XmlNode*>(doc)})
        kivxmlNode_free(node);
    return true;
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(data, data + size);
    // Both passes run on every input, and each sets the parser's modes itself, since the strict
    // parse inside `Check` leaves relaxing off.
    const bool strict = Check(text, 0);
    const bool relaxed = Check(text, '_');
    // An implication: it fails only when the strict pass took the text and the relaxed one did
    // not.
    Require(relaxed || !strict, "relaxing refuses nothing more");
    return 0;
}
