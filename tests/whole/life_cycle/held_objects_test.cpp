// What a host still holds at teardown stays safe to use and to destroy, also after a new set-up.
#include <gtest/gtest.h>

#include <optional>

#include "belongings.h"
#include "compress/compress.h"
#include "support/files.h"
#include "support/libraries.h"
#include "support/seam.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

/// The parameter says whether the libraries are set up again before the test's objects are destroyed.
class HeldObjects : public testing::TestWithParam<bool> {
protected:
    // The block count is taken after a teardown and before the fixture's own set-up, so it stands
    // for a process with no library running. The destructor compares with it in the same state,
    // which is why the three steps keep this order.
    HeldObjects() {
        TearDownLibraries();
        m_blocks = LiveBlocks();
        m_libraries.emplace();
    }

    // Runs once the test body's objects are gone, so a block that one of them failed to give back
    // shows up in the count. After a new set-up the reset releases the second `Libraries`;
    // otherwise the optional is already empty and the reset does nothing.
    ~HeldObjects() override {
        m_libraries.reset();
        TearDownLibraries();
        EXPECT_EQ(LiveBlocks(), m_blocks);
    }

    // Gives up the fixture's hold in the middle of a test, while the objects declared in the test
    // body live on.
    void Release() { m_libraries.reset(); }

    /// Answers whether it did.
    bool SetUpAgainIfAsked() {
        if (GetParam()) m_libraries.emplace();
        return GetParam();
    }

    ScratchFolder m_folder;

private:
    std::optional<Libraries> m_libraries;
    int64_t m_blocks;
};

INSTANTIATE_TEST_SUITE_P(Destroyed, HeldObjects, testing::Bool(),
                         [](const auto& again) { return again.param ? "AfterANewSetUp" : "WhileTornDown"; });

TEST_P(HeldObjects, Strings) {
    KIVustring text("é");
    const Owned<KIVwstring> pooled(new KIVwstring(text.wString()));
    Release();

    // Joins text made before the teardown with text made after it: "é" gains " 7 " and then the
    // pooled "é", which gives "é 7 é".
    text += KIVustring::printf(" %d ", 7) + pooled->uString();
    EXPECT_EQ(text.wString(), KIV_W("é 7 é"));
    if (SetUpAgainIfAsked()) {
        EXPECT_EQ(text.to_upper(), "É 7 É");
    }
}

TEST_P(HeldObjects, FileHandles) {
    // Three kinds of handle, because they differ in where a written byte waits: in the file
    // itself, in the handle's write buffer or in memory.
    OpenFile files[] = {
        OpenFile(FileOpen(Kiv(m_folder.Path("plain")), kAccessWrite)),
        OpenFile(
            FileOpenBuffered(Kiv(m_folder.Path("buffered")), kAccessWrite, kBinaryRaw, kFileBufferWrites)),
        OpenFile(FileOpenMemory(nullptr, 0, kAccessWrite)),
    };
    for (const OpenFile& file : files) EXPECT_EQ(FileWrite(file.get(), "a", 1), 1u);
    Release();

    // The refused "b" must leave no trace: the contents below are "ac" or less, and never hold it.
    for (const OpenFile& file : files) EXPECT_EQ(FileWrite(file.get(), "b", 1), 0u);
    const bool again = SetUpAgainIfAsked();
    for (OpenFile& file : files) {
        EXPECT_EQ(FileWrite(file.get(), "c", 1), again ? 1u : 0u);
        EXPECT_EQ(Close(file), again);
    }
    EXPECT_EQ(m_folder.Read("plain"), again ? "ac" : "a");
    // The buffered "a" had not reached the disk at the teardown. A new set-up lets `Close` write
    // it together with "c"; without one the file stays empty, while the plain file already holds
    // its "a".
    EXPECT_EQ(m_folder.Read("buffered"), again ? "ac" : "");
}

TEST_P(HeldObjects, ProgressHandles) {
    CB_Dialog parent("parent"), child;
    parent.SetNumSteps(3);
    parent.AddChild(child);
    CountingObserver observer;
    parent.AddObserver(&observer);
    Release();

    child.Step();
    if (SetUpAgainIfAsked()) {
        // Bears the name of the stale parent on purpose. The two are linked both ways, and `child`
        // is then bound to the new record, whose one step must bring it to 100 percent by itself.
        CB_Dialog namesake("parent");
        namesake.AddChild(parent);
        parent.AddChild(namesake);
        child = namesake;
        child.Step();
        EXPECT_EQ(namesake.GetPercentComplete(), 100u) << "the old record plays no part";
    }
    parent.Step();
    EXPECT_EQ(parent.GetNumSteps(), 0);
    EXPECT_EQ(observer.changes, 0);
}

TEST_P(HeldObjects, Listeners) {
    CountingListener renewed, forgotten;
    Release();

    DKIV_InvokeCallback(kHostMessage);
    SetUpAgainIfAsked();
    renewed.Register();
    DKIV_InvokeCallback(kHostMessage);
    // The message sent while torn down reaches nobody, and so does a registration made then. Only
    // the second message after a new set-up counts, hence exactly 1.
    EXPECT_EQ(renewed.calls, GetParam() ? 1 : 0);
    EXPECT_EQ(forgotten.calls, 0);
}

TEST_P(HeldObjects, Timers) {
    const OwnedTimer restarted(new CountingTimer), forgotten(new CountingTimer);
    restarted->Start();
    forgotten->Start();
    Release();

    // Read after the release, when the counts have stopped rising. A count taken earlier could be
    // overtaken by an expiry just before the teardown.
    const int before = restarted->expiries, last = forgotten->expiries;
    restarted->SetInterval(2);
    if (SetUpAgainIfAsked()) {
        restarted->Start();
        // Asks for at least two further expiries, so a timer that fired once and stopped would not
        // pass.
        EXPECT_TRUE(Eventually([&] { return restarted->expiries > before + 1; }));
    }
    EXPECT_EQ(forgotten->expiries, last);
}

TEST_P(HeldObjects, SearchHandles) {
    SearchBox box;
    EXPECT_TRUE(box.Finds("before"));
    Release();

    EXPECT_FALSE(box.Finds("between"));  // the threads went with the teardown
    EXPECT_TRUE(box->IsCanceled());
    box->CancelSearch();
    if (SetUpAgainIfAsked()) {
        EXPECT_TRUE(box.Finds("after"));
        EXPECT_TRUE(SearchBox().Finds("another"));
        box->CancelSearch();
        EXPECT_TRUE(box->IsCanceled());
    }
}

TEST_P(HeldObjects, AnUnpackUnderWay) {
    const std::string data(100'000, 'm'), from = WithBackslashes(m_folder.Path("in\\")),
                                          package = m_folder.Path("held.xpds");
    m_folder.Write("in\\map", data);
    const char* names[] = {"map"};
    ASSERT_TRUE(PDSHandler_Pack(from.c_str(), names, 1, package.c_str(), from.c_str(), nullptr));

    const OpenFile file(FileOpen(Kiv(package), kAccessRead));
    CKivFileHandleBase* const source = file.get();
    CKivPDSHandler handler;
    // A budget just short of the package's length stops the unpack part-way, with `kPDSBudgetUsed`
    // and work left to continue.
    const uint32_t nearlyAll = FileLength(source) - 60;
    ASSERT_EQ(handler.SetupUnpack(source, Kiv(m_folder.Path("out\\")), nullptr, nearlyAll), kPDSBudgetUsed);
    Release();

    EXPECT_LT(handler.ContinueUnpack(UINT32_MAX), 0);
    if (SetUpAgainIfAsked()) {
        // The failed call in between must not spoil the handler's progress: the same call now
        // finishes the job, and the output is complete.
        EXPECT_EQ(handler.ContinueUnpack(UINT32_MAX), kPDSDone);
        EXPECT_EQ(m_folder.Read("out\\map"), data);
    }
}

}  // namespace
}  // namespace kiv::test
