// Running out of memory while XML is read.
#include "compress/compress.h"
#include "sweep.h"

namespace kiv::test {
namespace {

using Xml = Sweep;
INSTANTIATE_TEST_SUITE_P(, Xml, kShortages, NameOf);

// The prefix p is bound to P on the root and to Q on the inner element, and entities and CDATA are
// mixed in, so that failures strike in varied parts of the parser.
constexpr const char* kText =
    "<?xml version='1.0'?><r xmlns='D' xmlns:p='P' p:a='1' b='&amp;&#233;'>"
    "<p:e xmlns:p='Q' p:c=''>text &lt;<![CDATA[raw]]></p:e><e/></r>";

std::string Printed(const XmlDocument* document) {
    const HeapArray<char> text(kivxmlPrintDocument(document));
    return text ? text.get() : "";
}

TEST_P(Xml, AParseGivesTheWholeDocumentOrSaysWhyNot) {
    const std::string path = m_folder.Write("a.xml", kText);
    // This parse has memory to spare and gives the text that later successes must match.
    XmlDocument* document = kivxmlParseBuffer(kText);
    const std::string whole = Printed(document);
    kivxmlDocument_free(document);

    int result = 0;
    const std::function<void()> parses[] = {
        [&] { result = kivxmlParseBufferEx(kText, &document); },
        [&] { result = kivxmlLoadDocumentEx(path.c_str(), &document); },
    };
    for (const auto& parse : parses) {
        FailEachAllocation({
            .attempt = parse,
            .check =
                [&](bool quitting) {
                    EXPECT_TRUE(result == kXmlSuccess || result == kXmlOutOfMemory || quitting) << result;
                    // Any result but success must leave nothing to print, so a failed parse may
                    // not hand over part of a document.
                    EXPECT_EQ(Printed(document), result == kXmlSuccess ? whole : "");
                    kivxmlDocument_free(document);
                },
        });
    }
}

}  // namespace
}  // namespace kiv::test
