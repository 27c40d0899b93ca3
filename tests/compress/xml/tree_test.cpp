/*
 * Builds, rearranges, copies and searches trees, and checks the printed text as well as the links
 * between the nodes. The fixture parses one document and keeps plain pointers to five of its
 * elements, which belong to the tree. A node that an edit takes out belongs to the test, which
 * wraps it in a Node to have it freed.
 */
#include "xml_fixture.h"

namespace kiv::test {
namespace {

/// Frees the list.
std::string Names(XmlNodeList* list) {
    // A null list has the length 0, so the loop is skipped and the free still follows. The check
    // below asks for the item one past the end, which must be null.
    std::string names = list ? "" : "(null)";
    for (uint32_t i = 0; i < kivxmlNodeList_length(list); ++i)
        names += kivxmlNodeList_item(list, i)->nodeName;
    EXPECT_EQ(kivxmlNodeList_item(list, kivxmlNodeList_length(list)), nullptr);
    kivxmlNodeList_free(list);
    return names;
}

class XmlTree : public Xml {
protected:
    /// The children's names, after checking that the links agree in both directions.
    static std::string Children(const XmlNode* parent) {
        // Null at first, so the first child must have no previous sibling. For a childless parent
        // it stays null, and the last child must be null too.
        const XmlNode* previous = nullptr;
        for (const XmlNode* child = kivxmlNode_getFirstChild(parent); child;
             child = kivxmlNode_getNextSibling(child)) {
            EXPECT_EQ(kivxmlNode_getParentNode(child), parent);
            EXPECT_EQ(kivxmlNode_getPreviousSibling(child), previous);
            previous = child;
        }
        EXPECT_EQ(kivxmlNode_getLastChild(parent), previous);
        return Names(kivxmlNode_getChildNodes(parent));
    }

    // Must come before the pointers below, which are looked up in it.
    const Document m_doc = Parse("<r><a><x k='1'>t</x></a><b/><c/></r>");
    XmlElement *const r = Find(m_doc, "r"), *const a = Find(m_doc, "a"), *const b = Find(m_doc, "b"),
                      *const c = Find(m_doc, "c"), *const x = Find(m_doc, "x");
};

TEST_F(XmlTree, IsBuiltFromNewNodes) {
    const Document doc(kivxmlDocument_createDocument());
    XmlElement* root = kivxmlDocument_createElementNS(doc.get(), "U", "p:r");
    EXPECT_EQ(kivxmlNode_appendChild(doc.get(), root), 0);
    EXPECT_EQ(kivxmlNode_appendChild(root, kivxmlDocument_createElement(doc.get(), "e")), 0);
    EXPECT_EQ(kivxmlNode_appendChild(root, kivxmlDocument_createTextNode(doc.get(), "<")), 0);
    EXPECT_EQ(kivxmlNode_appendChild(root, kivxmlDocument_createCDATASection(doc.get(), "<")), 0);
    // No xmlns is printed, as the URI is held in the node and no such attribute was made.
    EXPECT_EQ(Flat(doc.get()), "<p:r><e></e>&lt;<![CDATA[<]]></p:r>");
    EXPECT_EQ(Children(root), "e#text#cdata-section");
    EXPECT_STREQ(kivxmlElement_getTagName(root), "p:r");
    EXPECT_EQ(Show(root->namespaceURI) + root->prefix + root->localName, "Upr");
    EXPECT_EQ(kivxmlNode_getOwnerDocument(doc.get()), doc.get());

    // A failed call sets the out parameter to null. The element it pointed to still belongs to the
    // document.
    EXPECT_EQ(kivxmlDocument_createElementEx(doc.get(), nullptr, &root), kXmlInvalidArgument);
    EXPECT_EQ(root, nullptr);
}

TEST_F(XmlTree, EditsMoveNodesFromWhereverTheyAre) {
    EXPECT_EQ(kivxmlNode_appendChild(r, a), 0);
    EXPECT_EQ(Children(r), "bca");
    // x leaves a for r in the same call, so a ends up empty.
    EXPECT_EQ(kivxmlNode_insertBefore(r, x, b), 0);
    EXPECT_EQ(Children(r) + "/" + Children(a), "xbca/");
    // b already stands before c, so nothing moves. The null reference in the next call means the
    // end: xbca becomes bcax.
    EXPECT_EQ(kivxmlNode_insertBefore(r, b, c), 0);
    EXPECT_EQ(kivxmlNode_insertBefore(r, x, nullptr), 0);
    EXPECT_EQ(Children(r), "bcax");

    // Set to a real node, so that the null below must have been written by the call.
    XmlNode* old = r;
    EXPECT_EQ(kivxmlNode_insertBefore(r, c, c), 0);
    // Replacing a node by itself hands nothing back; otherwise the caller would free a node that
    // is still linked.
    EXPECT_EQ(kivxmlNode_replaceChild(r, c, c, &old), 0);
    EXPECT_EQ(old, nullptr);
    // The new node comes before the old one in the arguments. x leaves the end and takes the place
    // of c: bcax becomes bxa.
    EXPECT_EQ(kivxmlNode_replaceChild(r, x, c, &old), 0);
    EXPECT_EQ(Node(old).get(), c);
    EXPECT_EQ(kivxmlNode_removeChild(r, b, &old), 0);
    EXPECT_EQ(Node(old).get(), b);
    EXPECT_EQ(Children(r), "xa");
}

TEST_F(XmlTree, RefusedEditsChangeNothing) {
    const std::string before = Flat(m_doc.get());
    const Document other = Parse("<o/>");
    XmlNode* const foreign = other->firstChild;
    XmlNode* const text = x->firstChild;
    // In order: a node in itself, in its child, in its grandchild; an element in a text; a text at
    // the top level; an attribute and a document as children.
    const std::pair<XmlNode*, XmlNode*> misfits[] = {
        {b, b}, {x, a}, {x, r}, {text, b}, {m_doc.get(), text}, {b, x->firstAttr}, {b, m_doc.get()}};
    for (const auto& [parent, child] : misfits) {
        EXPECT_EQ(kivxmlNode_appendChild(parent, child), kXmlHierarchyError);
        // c is not a child of these parents either, yet the hierarchy error is the one reported.
        EXPECT_EQ(kivxmlNode_insertBefore(parent, child, c), kXmlHierarchyError);
    }
    // A text takes no children, but the wrong document is reported first.
    EXPECT_EQ(kivxmlNode_appendChild(text, foreign), kXmlWrongDocument);
    EXPECT_EQ(kivxmlNode_replaceChild(r, foreign, x, nullptr), kXmlWrongDocument);
    // x is a child of a, not of r, so it serves neither as the reference here nor as the child to
    // remove below.
    EXPECT_EQ(kivxmlNode_insertBefore(r, b, x), kXmlNotFound);
    EXPECT_EQ(kivxmlNode_removeChild(r, x, nullptr), kXmlNotFound);
    EXPECT_EQ(kivxmlNode_appendChild(r, nullptr), kXmlInvalidArgument);
    EXPECT_EQ(kivxmlNode_replaceChild(r, x, nullptr, nullptr), kXmlInvalidArgument);
    EXPECT_EQ(Flat(m_doc.get()), before);
}

TEST_F(XmlTree, FreeingALinkedNodeTakesItsFollowingSiblingsAlong) {
    // c follows b and is freed with it, so neither pointer may be used afterwards.
    kivxmlElement_free(b);
    EXPECT_EQ(Children(r), "a");
}

TEST_F(XmlTree, CopiesJoinTheDocumentThatTakesThem) {
    // A shallow copy keeps the attributes but not the children.
    EXPECT_EQ(Flat(Node(kivxmlNode_cloneNode(x, false)).get()), "<x k=\"1\"></x>");
    const Document other = Parse("<o><last/></o>");
    XmlNode* clone = kivxmlNode_cloneNode(a, true);
    // A copy has no document until it is inserted, and then its whole subtree takes on the new
    // one, attributes included.
    EXPECT_EQ(clone->ownerDocument, nullptr);
    EXPECT_EQ(kivxmlNode_insertBefore(Find(other, "o"), clone, Find(other, "last")), 0);
    EXPECT_EQ(Flat(other.get()), "<o><a><x k=\"1\">t</x></a><last></last></o>");

    XmlNode* imported = nullptr;
    EXPECT_EQ(kivxmlDocument_importNode(other.get(), m_doc.get(), true, &imported), kXmlNotSupported);
    EXPECT_EQ(kivxmlDocument_importNode(other.get(), a, true, &imported), 0);
    // An imported node knows its document but is not linked into the tree, so it needs an owner of
    // its own.
    const Node owner(imported);
    for (const XmlNode* copy : {clone, imported}) {
        const auto* attr = static_cast<const XmlAttr*>(copy->firstChild->firstAttr);
        EXPECT_EQ(copy->firstChild->firstChild->ownerDocument, other.get());
        EXPECT_EQ(attr->ownerDocument, other.get());
        EXPECT_EQ(attr->ownerElement, copy->firstChild);
        EXPECT_TRUE(attr->specified);
    }
}

TEST_F(XmlTree, CopiesLeaveCommentsOut) {
    kivxmlSetSkipComments(false);
    const Document doc = Parse("<r><!--1--><a><!--2--></a><!--3--><b/></r>");
    // All three comments are left out, even the one nested in a.
    EXPECT_EQ(Children(Node(kivxmlNode_cloneNode(doc->firstChild, true)).get()), "ab");
    XmlNode* copy = nullptr;
    // Here the comment itself is to be copied, which fails instead of giving nothing.
    EXPECT_EQ(kivxmlDocument_importNode(m_doc.get(), doc->firstChild->firstChild, true, &copy), kXmlFailed);
}

TEST_F(XmlTree, IsSearchedInDocumentOrder) {
    EXPECT_EQ(Names(kivxmlDocument_getElementsByTagName(m_doc.get(), "*")), "raxbc");
    // The search from an element includes the element itself. Without a match the list is null,
    // not empty.
    EXPECT_EQ(Names(kivxmlElement_getElementsByTagName(a, "*")), "ax");
    EXPECT_EQ(Names(kivxmlElement_getElementsByTagName(a, "b")), "(null)");
    // The match goes by the element's name. From a it reaches the later sibling c, but from x,
    // inside a, it does not climb out.
    EXPECT_EQ(kivxmlDocument_getElementById(a, "c"), c);
    EXPECT_EQ(kivxmlDocument_getElementById(x, "c"), nullptr);

    const Document doc = Parse("<n xmlns:p='P' xmlns:q='Q'><p:a/><q:a/><p:b/><a/></n>");
    // The star stands for any namespace but not for none, so the plain a is left out.
    EXPECT_EQ(Names(kivxmlDocument_getElementsByTagNameNS(doc.get(), "*", "a")), "p:aq:a");
    EXPECT_EQ(Names(kivxmlElement_getElementsByTagNameNS(doc->firstChild, "P", "*")), "p:ap:b");
}

}  // namespace
}  // namespace kiv::test
