/*
 * Runs the attribute calls of the XML library on a document parsed anew for each test, with three
 * attributes on e and none on f. The printed start tag shows order and values after an edit, while
 * the return code and the out parameter tell what became of the nodes. Ownership moves with them:
 * a node that is set belongs to its element, and one that is handed back must be freed or set
 * again by the caller.
 */
#include "xml_fixture.h"

namespace kiv::test {
namespace {

class XmlAttributes : public Xml {
protected:
    /// As printed in the start tag.
    std::string Listed() const {
        // The 3 skips the bracket, the name and the space, so e must have an attribute. The first
        // closing bracket ends the tag, since one inside a value is printed escaped.
        const std::string text = Flat(e);
        return text.substr(3, text.find('>') - 3);
    }

    // The new node belongs to no element yet; the caller has to set it on one or free it.
    XmlAttr* Make(const char* name, const char* value) const {
        XmlAttr* attr = kivxmlDocument_createAttribute(m_doc.get(), name);
        kivxmlNode_setNodeValue(attr, value);
        return attr;
    }

    // Must come before the pointers below, which are initialised in this order and point into the
    // document.
    const Document m_doc = Parse("<e a='1' b='2' c='3'/><f/>");
    XmlElement* const e = Find(m_doc, "e");
    XmlElement* const f = Find(m_doc, "f");
    XmlAttr* const b = kivxmlElement_getAttributeNode(e, "b");
};

TEST_F(XmlAttributes, AreSetInPlaceOrAddedLast) {
    EXPECT_EQ(kivxmlElement_setAttribute(e, "b", "two"), 0);
    // The new value points into the one it replaces: "two" + 1 is "wo". It has to be copied before
    // the old text is released.
    EXPECT_EQ(kivxmlElement_setAttribute(e, "b", kivxmlElement_getAttribute(e, "b") + 1), 0);
    EXPECT_EQ(kivxmlElement_setAttribute(e, "_B:1.-", "4"), 0);
    // Refused are the empty name, a digit or a hyphen in front, a space, and single bytes that are
    // not UTF-8.
    for (const char* name : {"", "1a", "-a", "a b", "a\xB7", "\xC0"}) {
        EXPECT_EQ(kivxmlElement_setAttribute(e, name, "x"), kXmlInvalidCharacter) << name;
    }
    EXPECT_EQ(kivxmlElement_setAttribute(e, "a", nullptr), kXmlInvalidArgument);
    EXPECT_EQ(Listed(), "a=\"1\" b=\"wo\" c=\"3\" _B:1.-=\"4\"");
}

TEST_F(XmlAttributes, RemovingByNameDropsOnlyTheValue) {
    // The node stays in its place with a null value, which prints as an empty one. Removing a name
    // that is absent counts as success.
    EXPECT_EQ(kivxmlElement_removeAttribute(e, "b"), 0);
    EXPECT_EQ(kivxmlElement_removeAttribute(e, "none"), 0);
    EXPECT_TRUE(kivxmlElement_hasAttribute(e, "b"));
    EXPECT_EQ(kivxmlElement_getAttribute(e, "b"), nullptr);
    EXPECT_EQ(Listed(), "a=\"1\" b=\"\" c=\"3\"");
}

TEST_F(XmlAttributes, AReplacedNodeCanBeFreedAlone) {
    XmlAttr* old = nullptr;
    EXPECT_EQ(kivxmlElement_setAttributeNode(e, Make("b", "new"), &old), 0);
    EXPECT_EQ(old, b);
    // The replaced node is no longer linked, so freeing it leaves a and c alone.
    kivxmlAttr_free(old);
    EXPECT_EQ(kivxmlElement_setAttributeNode(e, Make("a", "first"), &old), 0);
    // The released node goes to another element. f had no such attribute, so the out parameter
    // that held the node is set to null.
    EXPECT_EQ(kivxmlElement_setAttributeNode(f, old, &old), 0);
    EXPECT_EQ(old, nullptr);
    EXPECT_TRUE(kivxmlNode_hasAttributes(f));
    EXPECT_EQ(Listed(), "a=\"first\" b=\"new\" c=\"3\"");
}

TEST_F(XmlAttributes, ANodeServesOneElement) {
    XmlAttr* old = b;
    EXPECT_EQ(kivxmlElement_setAttributeNode(e, b, &old), kXmlAttributeInUse);
    EXPECT_EQ(kivxmlElement_setAttributeNodeNS(f, b, &old), kXmlAttributeInUse);
    // b is in use here as well, but the foreign document is reported first.
    EXPECT_EQ(kivxmlElement_setAttributeNode(Find(Parse("<o/>"), "o"), b, &old), kXmlWrongDocument);
    // Unlike the call without NS above, this one accepts a node that its own element already
    // holds, and replaces nothing.
    EXPECT_EQ(kivxmlElement_setAttributeNodeNS(e, b, &old), 0);
    EXPECT_EQ(old, nullptr);
    EXPECT_EQ(Listed(), "a=\"1\" b=\"2\" c=\"3\"");
}

TEST_F(XmlAttributes, RemovingANodeFindsAnEqualOne) {
    const Node owner(kivxmlNode_cloneNode(b, false));
    auto* twin = static_cast<XmlAttr*>(owner.get());
    XmlAttr* removed = nullptr;
    kivxmlNode_setNodeValue(twin, nullptr);
    // The twin has the right name but a null value, while b still holds "2". Once the next call
    // has set the value of b to null, the two are equal.
    EXPECT_EQ(kivxmlElement_removeAttributeNode(e, twin, &removed), kXmlNotFound);
    kivxmlElement_removeAttribute(e, "b");
    EXPECT_EQ(kivxmlElement_removeAttributeNode(e, twin, nullptr), kXmlInvalidArgument);
    EXPECT_EQ(kivxmlElement_removeAttributeNode(e, twin, &removed), 0);
    // The node that comes back is b itself, not the twin; each has its own owner that frees it.
    EXPECT_EQ(Node(removed).get(), b);
    EXPECT_EQ(Listed(), "a=\"1\" c=\"3\"");
}

TEST_F(XmlAttributes, MatchByNamespaceAndLocalName) {
    EXPECT_EQ(kivxmlElement_setAttributeNS(e, "U", "p:a", "u"), 0);
    // The same URI and local name hit the attribute made above, so its value and prefix change.
    // Its printed name remains p:a, and the plain a is not touched.
    EXPECT_EQ(kivxmlElement_setAttributeNS(e, "U", "q:a", "v"), 0);
    EXPECT_STREQ(kivxmlElement_getAttributeNS(e, "U", "a"), "v");
    EXPECT_STREQ(kivxmlElement_getAttributeNodeNS(e, "U", "a")->prefix, "q");
    EXPECT_EQ(kivxmlElement_removeAttributeNS(e, "U", "a"), 0);
    EXPECT_EQ(Listed(), "a=\"1\" b=\"2\" c=\"3\" p:a=\"\"");

    XmlAttr* old = nullptr;
    EXPECT_EQ(
        kivxmlElement_setAttributeNodeNS(e, kivxmlDocument_createAttributeNS(m_doc.get(), "U", "r:a"), &old),
        0);
    EXPECT_EQ(Flat(Node(old).get()), "p:a=\"\"");

    // The prefix xml and the name xmlns are accepted only with their own reserved URIs.
    EXPECT_EQ(kivxmlElement_setAttributeNS(f, "U", "xml:lang", "en"), kXmlNamespaceError);
    EXPECT_EQ(kivxmlElement_setAttributeNS(f, "U", "xmlns", "V"), kXmlNamespaceError);
    EXPECT_EQ(kivxmlElement_setAttributeNS(f, "http://www.w3.org/XML/1998/namespace", "xml:lang", "en"), 0);
    EXPECT_EQ(kivxmlElement_setAttributeNS(f, "http://www.w3.org/2000/xmlns/", "xmlns", "V"), 0);
}

TEST_F(XmlAttributes, AreListedByAMap) {
    // The caller frees the map; the attributes it lists still belong to e.
    XmlNamedNodeMap* map = kivxmlNode_getAttributes(e);
    EXPECT_EQ(kivxmlNamedNodeMap_getLength(map), 3u);
    EXPECT_EQ(kivxmlNamedNodeMap_item(map, 1), b);
    EXPECT_EQ(kivxmlNamedNodeMap_item(map, 3), nullptr);
    EXPECT_EQ(kivxmlNamedNodeMap_getNamedItem(map, "b"), b);
    EXPECT_EQ(kivxmlNamedNodeMap_getNamedItem(map, "B"), nullptr);
    kivxmlNamedNodeMap_free(map);
    EXPECT_EQ(kivxmlNode_getAttributes(m_doc.get()), nullptr);
}

}  // namespace
}  // namespace kiv::test
