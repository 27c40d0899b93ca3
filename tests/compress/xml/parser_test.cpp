/*
 * Parses texts and compares the flat print of the tree, or the code and message of a refusal, with
 * tables of expected outcomes. Further tests load files, resolve namespaces, let allocations fail,
 * go through very deep and wide documents and print with line breaks. The relaxed mode and the
 * keeping of comments are switched by calls that take no document, so they must come before the
 * parse they are meant for.
 */
#include "kivbase/text/ustring.h"
#include "support/files.h"
#include "support/seam.h"
#include "xml_fixture.h"

namespace kiv::test {
namespace {

/// The flat print of the document, or the code and the error text.
std::string Outcome(const std::string& text) {
    XmlDocument* doc = nullptr;
    // Shows whether the parser wrote a message at all: an empty text gives "105 untouched".
    KIVustring error = "untouched";
    const int code = kivxmlParseBufferEx(text.c_str(), &doc, &error);
    const Document owner(doc);
    // A document comes back exactly when the code is success.
    EXPECT_EQ(code == kXmlSuccess, doc != nullptr);
    return doc ? Flat(doc) : std::to_string(code) + " " + error.c_str();
}

using Cases = std::initializer_list<std::pair<const char*, const char*>>;

void ExpectOutcomes(Cases cases) {
    for (const auto& [text, outcome] : cases) EXPECT_EQ(Outcome(text), outcome) << text;
}

std::string Repeat(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

TEST_F(Xml, ParsesWellFormedText) {
    // A text may hold several roots or none. White space alone between tags is dropped, but a
    // space written as a reference is kept. Entity names match in either case, and 1114111 is
    // 0x10FFFF, the last code point. A CDATA section ends at the last two of three closing square
    // brackets, so one bracket remains inside. Comments and instructions leave no node.
    ExpectOutcomes({
        {"<a/>", "<a></a>"},
        {" \r\n", ""},
        {"<a/>\r\n<b></b >\r\n", "<a></a><b></b>"},
        {"<a x = '\"1' y=\"\"\tz=\"&LT;&#x41;&#66;>\" />", "<a x=\"&quot;1\" y=\"\" z=\"&lt;AB&gt;\"></a>"},
        {"<a> <b/>\t<b/> x &AMP; &apos;y </a>", "<a><b></b><b></b> x &amp; &apos;y </a>"},
        {"<a>&#32;</a>", "<a> </a>"},
        {"<a>&#xE9;&#X20ac;&#1114111;\xF0\x9F\x9A\x9A</a>", "<a>é€\xF4\x8F\xBF\xBF\xF0\x9F\x9A\x9A</a>"},
        {"<é一·-.9 _:b='1'/>", "<é一·-.9 _:b=\"1\"></é一·-.9>"},
        {"<a><![CDATA[<&amp;]]]><!-- c --><?pi x?></a>", "<a><![CDATA[<&amp;]]]></a>"},
        {" <?xml version='1.0'?> <!--c--><?xml-p?><!DOCTYPE a [<!E \">\">]> <!--d--><a/>", "<a></a>"},
    });
}

TEST_F(Xml, SaysWhyATextIsRefused) {
    // An empty text is refused, though white space alone parses as an empty document. For a
    // repeated attribute the message gives the value of the second one, here 3. Text and CDATA
    // parse at the top level but may not be added there, hence the other code.
    ExpectOutcomes({
        {"", "105 untouched"},
        {"<a><b>", "12 Syntax error"},
        {"<a>text", "12 Syntax error"},
        {"<a></b>", "12 eTag verification failed - name: b, value: "},
        {"<a/></a>", "12 eTag verification failed - name: a, value: "},
        {"<a x='1' y='2' x='3'/>", "12 Bad (duplicate?) attribute - name: x, value: 3"},
        {"<a/>tail", "3 Bad text node(2) - name: #text, value: tail"},
        {"<![CDATA[x]]>", "3 Bad section(2) - name: #cdata-section, value: x"},
    });
    // The declaration is refused in capitals or a second time, a comment when it is empty or ends
    // in three hyphens. In the last text the open quote hides the closing bracket.
    for (const char* text : {"<?XML v?><a/>", "<?xml v", "<?xml v?><?xml?>", "<?p", "<!--", "<!--c--->",
                             "<!---->", "<!DOCTYPE a <b>", "<!DOCTYPE \">"}) {
        EXPECT_EQ(Outcome(text), "12 Couldn't skip prolog") << text;
    }
    // Each item follows an open element. 4294967361 is 2^32 + 65 and would pass for the letter A
    // if the number wrapped at 32 bits. The bytes C1 81 are an overlong form of the same letter,
    // and EF BF BE is U+FFFE. D800 is a surrogate, and 110000 lies one past the last code point.
    for (const char* item :
         {"<",          "<1/>",    "<·/>",  "<×/>",     "<b",           "<b x/>",       "<b x=1/>",
          "<b x='<'/>", "<b x='1", "<b/ >", "</a",      "</>",          "]]>",          "&nbsp;",
          "&amp",       "&#;",     "&#-1;", "&#0;",     "&#xD800;",     "&#x110000;",   "&#4294967361;",
          "\x01",       "\x80",    "\xC3",  "\xC1\x81", "\xEF\xBF\xBE", "<![CDATA[]]>", "<![CDATA[\x01]]>",
          "<![CDATA[x", "<!---->", "<!--x", "<?xml ?>", "<?p",          "<!DOCTYPE a>"}) {
        EXPECT_EQ(Outcome(std::string("<a>") + item), "106 GetNextNode failed - name: , value: ") << item;
    }
}

TEST_F(Xml, KnowsTheCharactersOfNames) {
    int starts = 0, others = 0;
    for (int code = 1; code <= 0xFFFF; ++code) {
        const std::string character = "&#" + std::to_string(code) + ";";
        // Each code is tried as a whole name first, and only if that fails behind an a, so none is
        // counted twice. The 30413 codes left over fit in neither place.
        if (Parse("<" + character + "/>")) {
            ++starts;
        } else if (Parse("<a" + character + "/>")) {
            ++others;
        }
    }
    EXPECT_EQ(starts, 34516);
    EXPECT_EQ(others, 606);
}

TEST_F(Xml, RelaxedParserReplacesBadCharacters) {
    kivxmlRelaxParser('?');
    // The cut-off sequence E2 82 gives two question marks, one per byte, while U+FFFE and the
    // five-byte sequence give one each. Unknown or invalid references are kept as text, with the
    // ampersand escaped.
    ExpectOutcomes({
        {"<a x='\x01'>&nbsp;&#0;</a>", "<a x=\"?\">&amp;nbsp;&amp;#0;</a>"},
        {"<a>\xE2\x82 \xEF\xBF\xBE \xF8\x88\x80\x80\x80</a>", "<a>?? ? ?</a>"},
    });
    // A lone 0x80 is not a UTF-8 character; with it as the replacement the bad text is refused.
    kivxmlRelaxParser('\x80');
    EXPECT_FALSE(Parse("<a>\x01</a>"));
}

TEST_F(Xml, KeepsCommentsOnRequestButNotThoseOfTheProlog) {
    EXPECT_FALSE(kivxmlNode_hasChildNodes(Parse("<a><!--in--></a>")->firstChild));
    kivxmlSetSkipComments(false);
    const Document doc = Parse("<!--before--><a><!-- &in --></a><!--after-->");
    // The first node is the element, so the comment before it was dropped. The one after it is
    // kept, as the last child of the document.
    const XmlNode* comment = doc->firstChild->firstChild;
    EXPECT_EQ(kivxmlNode_getNodeType(comment), kXmlCommentNode);
    EXPECT_STREQ(kivxmlNode_getNodeName(comment), "#comment");
    EXPECT_STREQ(kivxmlNode_getNodeValue(comment), " &in ");
    EXPECT_STREQ(kivxmlNode_getLastChild(doc.get())->nodeValue, "after");
}

TEST_F(Xml, ResolvesNamespacesInnermostFirst) {
    const Document doc = Parse(
        "<p:a p:x='1' y='2' xmlns:p='P' xmlns='D'><b xmlns:p='Q'><p:c/><n "
        "xmlns=''/></b><p:d/><u:e/></p:a><f/>");
    const auto parts = [&](const char* name) {
        const XmlNode* node = Find(doc, name);
        return Show(kivxmlNode_getNamespaceURI(node)) + " " + Show(kivxmlNode_getPrefix(node)) + " " +
               Show(kivxmlNode_getLocalName(node));
    };
    // p:a uses a declaration that stands behind its first attribute. b takes the default D, and n
    // cancels it with an empty URI. p means Q inside b and P again after it. The undeclared u
    // keeps its prefix without a URI, and f lies outside the scope of D.
    for (const auto& [name, expected] : Cases{{"p:a", "P p a"},
                                              {"b", "D (null) b"},
                                              {"p:c", "Q p c"},
                                              {"n", "(null) (null) n"},
                                              {"p:d", "P p d"},
                                              {"u:e", "(null) u e"},
                                              {"f", "(null) (null) f"}}) {
        EXPECT_EQ(parts(name), expected);
    }
    EXPECT_STREQ(kivxmlElement_getAttributeNS(Find(doc, "p:a"), "P", "x"), "1");
    // The default namespace does not reach attributes, so the plain y has none.
    EXPECT_FALSE(kivxmlElement_hasAttributeNS(Find(doc, "p:a"), "D", "y"));
}

TEST_F(Xml, LoadsFiles) {
    const ScratchFolder folder;
    EXPECT_EQ(Flat(Document(kivxmlLoadDocument(folder.Write("é.xml", "<a/>\r\n").c_str())).get()), "<a></a>");
    XmlDocument* doc = nullptr;
    EXPECT_EQ(kivxmlLoadDocumentEx(nullptr, &doc), kXmlInvalidArgument);
    EXPECT_EQ(kivxmlLoadDocumentEx(folder.Path("none").c_str(), &doc), kXmlNoSuchFile);
    EXPECT_EQ(kivxmlLoadDocumentEx(folder.Write("empty", "").c_str(), &doc), kXmlSyntaxError);

    // Set up last, since it would hit the loads above. A failed read is told apart from a missing
    // file.
    const Fault badMedium(os::FileOperation::Read, 1);
    EXPECT_EQ(kivxmlLoadDocumentEx(folder.Path("é.xml").c_str(), &doc), kXmlFailed);
}

TEST_F(Xml, ParserSurvivesEveryFailedAllocation) {
    kivxmlSetSkipComments(false);
    const int64_t before = LiveBlocks();
    XmlDocument* doc = nullptr;
    int code = 0;
    FailEachInTurn(
        Resource::Allocation, Failure::Once,
        [&] {
            // The text has a namespace, an attribute, text, CDATA, a comment and a child, so the
            // allocations for each of them get their turn to fail.
            code = kivxmlParseBufferEx("<p:a xmlns:p='P' p:x='1'>t<![CDATA[c]]><!--c--><b/></p:a>", &doc);
        },
        [&](bool struck) {
            EXPECT_EQ(code, struck ? kXmlOutOfMemory : kXmlSuccess);
            // Freed after each run, struck or not, so the block count must return to its start. A
            // failed parse has to reset doc, or the next free would hit the document of an earlier
            // run.
            kivxmlDocument_free(doc);
            EXPECT_EQ(LiveBlocks(), before);
        });
}

// Recursion would overflow the stack here, and anything quadratic would run for minutes.
TEST_F(Xml, HandlesAnyDepthAndWidth) {
    constexpr int kCount = 100000;
    std::string attributes;
    for (int i = 0; i < kCount; ++i) attributes += " xmlns:p" + std::to_string(i) + "=\"u\"";
    // One body is deep, one has many siblings and one has many attributes. z comes last or
    // innermost in the first two, so the search must get through the whole tree.
    for (const std::string& body : {Repeat("<a xmlns:q=\"v\">", kCount) + "<z></z>" + Repeat("</a>", kCount),
                                    Repeat("<a></a>", kCount) + "<z></z>", "<z" + attributes + "></z>"}) {
        const std::string text = "<r>" + body + "</r>";
        const Document doc = Parse(text);
        EXPECT_NE(Find(doc, "z"), nullptr);
        // The texts are written just as the flat print writes them, so a deep copy must give back
        // the same string.
        EXPECT_TRUE(Flat(Node(kivxmlNode_cloneNode(doc.get(), true)).get()) == text);
    }
}

TEST_F(Xml, ALongNamespaceCannotMultiplyTheText) {
    const auto text = [](size_t uriLength, int elements) {
        return "<r xmlns='" + std::string(uriLength, 'u') + "'>" + Repeat("<a/>", elements) + "</r>";
    };
    // Each element inherits the URI: 256 x 100000 is 25.6 million characters and 100000 x 100 is
    // 10 million, which both pass. The 100 million of the last text are refused at an element.
    EXPECT_TRUE(Parse(text(256, 100000)));
    EXPECT_TRUE(Parse(text(100000, 100)));
    EXPECT_EQ(Outcome(text(100000, 1000)).substr(0, 40), "102 Bad element - name: a, value: ");
}

TEST_F(Xml, PrintsWithLineBreaks) {
    const Document doc = Parse("<r k='v'><a/>t<b>u<c/></b><![CDATA[<]]></r><s/>");
    // This part is the same in the print of the document and in that of r. Only the document print
    // adds a break after the start tag of r and after its end tag.
    const std::string inside = "<a></a>t<b>u<c></c>\r\n</b>\r\n<![CDATA[<]]>";
    const std::string whole = "<?xml version=\"1.0\"?>\r\n<r k=\"v\">\r\n" + inside + "</r>\r\n<s></s>\r\n";
    EXPECT_EQ(Take(kivxmlPrintDocument(doc.get())), whole);
    EXPECT_EQ(Take(kivxmlDocumenttoString(doc.get())), whole);
    EXPECT_EQ(Take(kivxmlNodetoString(Find(doc, "r"))), "<r k=\"v\">" + inside + "</r>");
    EXPECT_EQ(Take(kivxmlPrintNode(Find(doc, "a"))), "<a></a>\r\n");
    EXPECT_EQ(Take(kivxmlPrintNode(Find(doc, "r")->firstAttr)), "k=\"v\"");
    EXPECT_EQ(kivxmlPrintDocument(nullptr), nullptr);

    char name[] = "pi", value[] = "a<b";
    // Built by hand, because the parser drops instructions. It lives on the stack and must not be
    // freed as a node.
    XmlNode instruction{};
    instruction.nodeType = kXmlProcessingInstructionNode;
    instruction.nodeName = name;
    instruction.nodeValue = value;
    EXPECT_EQ(Take(kivxmlPrintNode(&instruction)), "<?pi a&lt;b?>\n");
}

}  // namespace
}  // namespace kiv::test
