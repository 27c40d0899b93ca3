/*
 * Runs five operations, four edits and a search, on a small document while allocations fail. An
 * operation has to report failure exactly when it was struck, and the document must then print as
 * before.
 */
#include "support/producer.h"
#include "support/seam.h"
#include "xml_fixture.h"

namespace kiv::test {
namespace {

// The address sanitizer finds whatever a failure leaves behind.
TEST_F(Xml, AnOperationWithoutMemoryChangesNothing) {
    GetKIVUtilGlobals()->Setup();
    const ScopedProducer host;
    // The document binds p:x to the URI P. Setting q:x in P therefore changes that attribute,
    // while in Q it adds a new one.
    const std::function<bool(XmlElement*)> operations[] = {
        [](XmlElement* e) { return kivxmlElement_setAttribute(e, "new", "v") == 0; },
        [](XmlElement* e) { return kivxmlElement_setAttributeNS(e, "P", "q:x", "v") == 0; },
        [](XmlElement* e) { return kivxmlElement_setAttributeNS(e, "Q", "q:x", "v") == 0; },
        [](XmlElement* e) { return kivxmlNode_appendChild(e, kivxmlNode_cloneNode(e, true)) == 0; },
        [](XmlElement* e) {
            XmlNodeList* list = kivxmlElement_getElementsByTagName(e, "*");
            const bool listed = list != nullptr;
            kivxmlNodeList_free(list);
            return listed;
        },
    };
    for (const auto& operation : operations) {
        // One document serves all runs of an operation, which works because a failed run leaves it
        // as it was.
        const Document doc = Parse("<e xmlns:p='P' p:x='1'><a y='2'>t</a><b/></e>");
        const std::string before = Flat(doc.get());
        bool done = false;
        FailEachInTurn(
            Resource::Allocation, Failure::ForGood, [&] { done = operation(Find(doc, "e")); },
            [&](bool struck) {
                EXPECT_EQ(done, !struck);
                // Only a finished operation may have changed the text.
                EXPECT_TRUE(done || Flat(doc.get()) == before);
            });
    }
}

}  // namespace
}  // namespace kiv::test
