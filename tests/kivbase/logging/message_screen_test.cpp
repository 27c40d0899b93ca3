/*
 * Checks where a message screen ends up: with the host's producer, in a message box, or in a box
 * followed by the end of the process. `ReadyHost` registers itself with the library's globals and
 * writes down what it is asked to show, so each test makes its own and leaves the globals reset.
 * Quitting has two forms: with a ready host it is posted and the call still returns, while without
 * one the process exits.
 */
#include "kivbase/messaging/message_screen.h"

#include <gtest/gtest.h>

#include "kivbase/os/process_exit.h"
#include "kivbase/text/wstring.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

constexpr int kHostsAnswer = 42;

/// A host whose user interface is ready for as long as this lives.
struct ReadyHost : MessageScreenProducer {
    ReadyHost() {
        GetKIVUtilGlobals()->SetMessageScreenProducer(this);
        GetKIVUtilGlobals()->SetUIReady(true);
        // A quit left over from earlier would otherwise be taken for one that this host's screen
        // posted.
        TakeQuit();
    }
    ~ReadyHost() {
        GetKIVUtilGlobals()->SetUIReady(false);
        GetKIVUtilGlobals()->SetMessageScreenProducer(nullptr);
    }

    int ProduceScreen(uint32_t flags, const KIVustring& text, const KIVustring& caption) override {
        shown = std::to_string(flags) + " [" + caption.c_str() + "] " + text.c_str();
        return kHostsAnswer;
    }

    // Taking the quit also removes it, so a second call tells of a new one. A quit with a code
    // other than -1 counts as none.
    static bool TakeQuit() {
        int code = 0;
        return os::TakePostedQuit(code) && code == -1;
    }

    std::string shown;
};

TEST(MessageScreen, EachFormReachesTheProducerAndQuitsOnlyWhenAsked) {
    const KIVustring text("Z\xC3\xBCrich");
    const KIVwstring wide(KIV_W("Z\u00FCrich"));
    // The first form shows the defaults: style 48, the caption "Message" and no quit. The fourth
    // argument asks for the quit and the fifth for the producer; a null caption arrives empty.
    // Wide text must reach the producer as the same UTF-8 bytes as `text`.
    const struct {
        std::function<int()> show;
        std::string heading;
        bool quits;
    } cases[] = {
        {[&] { return MessageScreen(text); }, "48 [Message] ", false},
        {[&] { return MessageScreen(text, KIVustring("Title"), 4, false, true); }, "4 [Title] ", false},
        {[&] { return MessageScreen(wide, nullptr, 16, true, true); }, "16 [] ", true},
        {[&] { return MessageScreenQuit(text); }, "48 [Message] ", true},
        {[&] { return MessageScreenQuit(wide); }, "48 [Message] ", true},
    };
    for (const auto& each : cases) {
        ReadyHost host;
        EXPECT_EQ(each.show(), kHostsAnswer);
        EXPECT_EQ(host.shown, each.heading + text.c_str());
        EXPECT_EQ(host.TakeQuit(), each.quits) << each.heading;
    }
}

TEST(MessageScreen, WithoutTheProducerItIsAMessageBox) {
    ReadyHost host;
    // Empties the list of caught boxes, so that the count below covers this test alone.
    TakeMessageBoxes();
    EXPECT_EQ(MessageScreen(KIVustring("text"), KIVustring("Title"), 4, false, false), kBoxAnswer);
    const std::vector<CaughtBox> boxes = TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text == KIV_W("text") && boxes[0].caption == KIV_W("Title") && boxes[0].style == 4);
    // The host was ready throughout, so it was the last argument alone that kept it from being
    // asked.
    EXPECT_EQ(host.shown, "");
}

TEST(MessageScreen, QuittingAfterABoxEndsTheProcess) {
    // Where an exit status keeps only its low eight bits, -1 is seen as 255.
    const auto exitedWithMinusOne = [](int status) {
        return testing::ExitedWithCode(-1)(status) || testing::ExitedWithCode(255)(status);
    };
    // This runs in a child process with no `ReadyHost`. The pattern is matched against the child's
    // error output, and its dots stand for any character, such as the brackets round the caption.
    EXPECT_EXIT(MessageScreenQuit(KIVustring("goodbye")), exitedWithMinusOne, "box 48 .Message. goodbye");
}

}  // namespace
}  // namespace kiv::test
