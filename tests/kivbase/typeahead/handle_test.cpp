/*
 * Drives search handles with scripted sources and checks the inputs searched, the results read and
 * the messages sent. Hooks can hold a search or preload in place, so that a test can act while a
 * worker thread is inside it. Settling both threads lets follow-up work finish before its outcome
 * is read. Local sources are declared before the handles that use them, and captured flags before
 * their listeners, so that they are destroyed later.
 */
#include <optional>

#include "fixtures.h"
#include "support/own_process.h"

namespace kiv::test {
namespace {

class EachControl : public testing::TestWithParam<eSearchThreadingControl> {};

INSTANTIATE_TEST_SUITE_P(, EachControl, testing::Values(kSearchAsync, kSearchSync, kSearchAsyncManual));

TEST_P(EachControl, AHostTypesAndIsToldOfRankedResults) {
    Source cities(4, {"London", "Lodz", "Leeds"}, Loading::Preload), streets(2, {"Long Lane", "Mill Lane"});
    Source favourites(14, {"Lorry park"});
    std::atomic<bool> told = false;
    const Listener listener([&] { told = true; });
    Box box(GetParam(), {&cities, &streets, &favourites});
    Threads::Settle();

    // Results are grouped by source, here 14, then 2, then 4, and are alphabetical within a group,
    // although the cities are stored as London, Lodz, Leeds.
    const std::pair<const char*, Texts> keystrokes[] = {
        {"L", {"Lorry park", "Long Lane", "Mill Lane", "Leeds", "Lodz", "London"}},
        {"Lo", {"Lorry park", "Long Lane", "Lodz", "London"}},
        {"Lon", {"Long Lane", "London"}},
        {"Lond", {"London"}},
    };
    for (const auto& keystroke : keystrokes) {
        box->StartSearch(keystroke.first, false);
        // A message may come before the list is complete, so the read is repeated after later
        // messages. The flag is cleared before reading; cleared afterwards, a message that arrived
        // during the read would be lost.
        EXPECT_TRUE(Eventually([&] { return told.exchange(false) && box.Read() == keystroke.second; }));
    }
    // One preload serves all four keystrokes.
    EXPECT_EQ(cities.preloads, 1);
}

TEST_P(EachControl, AFruitlessSearchPeelsWholeCharactersDownToTwoBytes) {
    // A peeled input shorter than two bytes is not searched. Kö has three bytes and would leave K
    // with one, so peeling ends there; é alone has two and is still tried. Lonxy stops at Lon
    // because London contains it.
    const std::pair<const char*, Texts> cases[] = {
        {"Paris", {"Paris", "Pari", "Par", "Pa"}},
        {"Lonxy", {"Lonxy", "Lonx", "Lon"}},
        {"Kö€😀", {"Kö€😀", "Kö€", "Kö"}},
        {"éa", {"éa", "é"}},
    };
    for (const auto& [input, searched] : cases) {
        Source source(1, {"London"}), help(6);
        // The last argument marks a result that does not count as a find: peeling goes on although
        // Help is reported for each input.
        help.duringSearch = [&](auto&) { help.AddResult("Help", "", 0, "", true); };
        Box box(GetParam(), {&source, &help});
        box->StartSearch(input, true);
        EXPECT_EQ(source.Inputs(), searched);
        // Help is counted once however many inputs were tried, so the results of earlier tries are
        // gone. London makes the second result.
        EXPECT_EQ(box->NumResults(kTypeAheadNoSync), input[0] == 'L' ? 2u : 1u);
    }
}

TEST_P(EachControl, AChangeReportedFromInsideASearchRepeatsItOnFreshData) {
    Source source(1, {"Old Road"}, Loading::Preload);
    bool changed = false;
    source.duringSearch = [&](auto&) {
        // Reports the change once; otherwise each repeated search would cause another.
        if (std::exchange(changed, true)) return;
        source.Store({"New Road"});
        source.OnDataChanged(true);
    };
    Box box(GetParam(), {&source});
    Threads::Settle();
    box->StartSearch("Road", true);
    Threads::Settle();
    // Without the automatic steps, the repeat may come before the preload and then finds nothing.
    EXPECT_EQ(GetParam() == kSearchAsyncManual ? box.Find("Road") : box.Read(), Texts{"New Road"});
}

TEST_P(EachControl, AChangeReportedFromInsideAPreloadIsNotLost) {
    Source source(1, {"Old Road"}, Loading::Preload), plain(2, {"Ring Road"});
    // Set before the box is made, because adding a source can start its preload. The source has
    // copied its old entries by the time this hook runs, so just a second preload can bring the
    // new ones.
    source.duringPreload = [&] {
        if (source.preloads > 1) return;
        source.Store({"New Road"});
        source.OnDataChanged(false);
    };
    Box box(GetParam(), {&source, &plain});
    Threads::Settle();
    // The outcome is not checked, since the reload may still be under way. The search after
    // settling must see the new entry.
    box.Find("Road");
    Threads::Settle();
    EXPECT_EQ(box.Find("Road"), (Texts{"New Road", "Ring Road"}));
}

TEST_P(EachControl, FlushingSourcesOrDestroyingTheHandleStopsItsWorkFirst) {
    for (const bool destroy : {false, true}) {
        const Box other(kSearchAsync);  // Keeps the threads, and any units left in them, alive.
        const bool async = GetParam() != kSearchSync;
        // The three sources cover three states at once: one is inside a search, one inside a
        // preload, and one has its preload waiting behind that.
        auto* searching = new Source(14);
        auto* loading = new Source(13, {}, Loading::Preload);
        auto* queued = new Source(1, {}, Loading::Preload);
        // The synchronous handle gets no blocking hooks, because they would hold up the test's own
        // thread, which has to do the cancelling.
        if (async) searching->duringSearch = [=](auto&) { searching->Block(); };
        if (async) loading->duringPreload = [=] { loading->Block(); };
        std::optional<Box> box(std::in_place, GetParam(), std::vector{searching, loading, queued});
        (*box)->StartSearch("a", false);
        ASSERT_TRUE(!async || (searching->IsBlocked() && loading->IsBlocked()));

        if (destroy) {
            box.reset();
            // Both hooks have been left by the time the destructor returns, so no thread is still
            // inside a source when it is deleted. After a flush the test does not touch the
            // sources again.
            EXPECT_EQ(searching->blocked + loading->blocked, 0);
            for (Source* source : {searching, loading, queued}) source->Delete();
        } else {
            (*box)->FlushSources();
            EXPECT_EQ(box->Find("a"), Texts{});
        }
        Threads::Settle();
    }
}

TEST(SearchHandle, TheThreadsServeEveryHandleUntilTheLibraryIsTornDown) {
    // Setup and teardown act on globals of the whole process, so they run in one of their own.
    InOwnProcess([] {
        GetKIVUtilGlobals()->Setup();
        ASSERT_TRUE(Threads::Preload() && Threads::Search());
        {
            Source source(1, {"Main"});
            std::optional<Box> first(kSearchAsync);
            Box second(kSearchAsync, {&source});
            first.reset();
            EXPECT_EQ(second.Find("Main"), Texts{"Main"});
        }
        EXPECT_TRUE(Threads::Preload() && Threads::Search() && Threads::Idle());
        GetKIVUtilGlobals()->TryTeardown();
        EXPECT_FALSE(Threads::Preload() || Threads::Search());
    });
}

TEST(SearchHandle, OnlyANewSyncNumberRebuildsTheList) {
    Source source(1, {"Main"}), other(2);
    Box box(kSearchSync, {&source, &other});
    box->StartSearch("Main", false);
    other.AddResult("Late", "", 0, "", false);
    // Neither 0 nor 0xFFFFFFFF takes in the late result, but the unused number 5 does. After the
    // flush, 5 is no longer new and still gives the old list of two; Read uses a number of its own
    // and sees the change.
    EXPECT_EQ(box->NumResults(0), 1u);
    EXPECT_EQ(box->NumResults(0xFFFFFFFF), 1u);
    EXPECT_EQ(box->NumResults(5), 2u);
    box->FlushResults(source.GetSourceID(), false);
    EXPECT_EQ(box->NumResults(5), 2u);
    EXPECT_EQ(box.Read(), Texts{"Late"});
}

TEST(SearchHandle, ADeferredBurstSendsOneMessage) {
    // A plain int is enough, since a synchronous handle searches on this thread.
    int messages = 0;
    const Listener listener([&] { ++messages; });
    Source source(1, {"a1", "a2", "a3"});
    Box box(kSearchSync, {&source});
    box.Find("a");
    EXPECT_EQ(std::exchange(messages, 0), 1 + 3) << "the flush, and each result";
    // The three results now share one message, sent when the search ends.
    source.duringSearch = [&](auto&) { source.DeferSync(true); };
    box.Find("a");
    EXPECT_EQ(std::exchange(messages, 0), 1 + 1);

    // None of the steps up to the check sends a message, including setting smart sort to the value
    // it already has. Switching it off then sends one.
    box->SetSmartSort(true);
    box->FlushResults(kTypeAheadNoSource, false);
    source.DeferSync(true);
    source.AddResult("b", "", 0, "", false);
    box->SetSmartSort(true);
    EXPECT_EQ(messages, 0);
    box->SetSmartSort(false);
    EXPECT_EQ(messages, 1);
}

TEST(SearchHandle, NeitherAnExactNorAPrepareOnlySearchPeels) {
    Source source(1, {"Main"});
    Box box(kSearchAsync, {&source});
    box->PrepareSearch("Paris");
    Threads::Settle();
    box->SetExactSearch(true);
    // Peeling would have reached Main and found it.
    EXPECT_EQ(box.Find("Mainz"), Texts{});
    box.Find("Main");
    box->PrepareSearch("Rome");
    Threads::Settle();
    EXPECT_EQ(source.Inputs(), (Texts{"[Paris]", "Mainz", "Main", "[Rome]"}));
    // The prepare for Rome leaves the results of the last real search in place.
    EXPECT_EQ(box.Read(), Texts{"Main"});
}

TEST(SearchHandle, APrepareThatTheBusyThreadDropsLeavesTheRunningSearchAsItWas) {
    // It goes on peeling the letters of what the user typed.
    Source source(1, {"London"}), help(6);
    // Blocks for the full input only, so the peeled searches run through.
    source.duringSearch = [&](const std::string& input) {
        if (input == "Lodnon") source.Block();
    };
    help.duringSearch = [&](auto&) { help.AddResult("Help", "", 0, "", true); };
    Box box(kSearchAsync, {&source, &help});
    box->StartSearch("Lodnon", false);
    ASSERT_TRUE(source.IsBlocked());
    box->PrepareSearch("Lo");
    source.released = true;
    Threads::Settle();
    // The final Lo has no brackets, so it comes from peeling and not from the dropped prepare.
    EXPECT_EQ(source.Inputs(), (Texts{"Lodnon", "Lodno", "Lodn", "Lod", "Lo"}));
    EXPECT_EQ(box.Read(), (Texts{"Help", "London"}));

    // And a source whose preload ends late searches what the user typed.
    Source late(14, {"ab late"}, Loading::Preload), plain(1, {"ab"});
    // Both worker threads are held: one in the preload of the first source, the other in the
    // search of the second.
    late.duringPreload = [&] { late.Block(); };
    plain.duringSearch = [&](auto&) { plain.Block(); };
    Box other(kSearchAsync, {&late, &plain});
    other->StartSearch("ab", false);
    ASSERT_TRUE(late.IsBlocked() && plain.IsBlocked());
    other->PrepareSearch("a");
    plain.released = late.released = true;
    Threads::Settle();
    EXPECT_EQ(late.Inputs(), Texts{"ab"});
    EXPECT_EQ(other.Read(), (Texts{"ab late", "ab"}));
}

TEST(SearchHandle, AChangeReportedDuringAPrepareRepeatsTheSearchThatTheResultsAnswer) {
    Source source(1, {"Main St", "Mill Rd"});
    source.duringPrepare = [&] { source.OnDataChanged(false); };
    Box box(kSearchAsync, {&source});
    box->SetSmartSort(true);
    EXPECT_EQ(box.Find("M"), (Texts{"Main St", "Mill Rd"}));
    box->PrepareSearch("Mill");
    Threads::Settle();
    // The repeat is for M, whose results are on show, and not for the prepared Mill. It reports
    // both entries again, yet the list holds each once.
    EXPECT_EQ(source.Inputs(), (Texts{"M", "[Mill]", "M"}));
    EXPECT_EQ(box.Read(), (Texts{"Main St", "Mill Rd"}));
}

TEST(SearchHandle, AKeystrokeStopsTheRunningSearchAndIgnoresWhatItStillReports) {
    Source source(1, {"ab", "ac"});
    source.duringSearch = [&](const std::string& input) {
        if (input == "a") source.Block();
    };
    Box box(kSearchAsync, {&source});
    box->StartSearch("a", false);
    ASSERT_TRUE(source.IsBlocked());
    // The cancelled search for a leaves its hook and still reports ab and ac. If those counted, ac
    // would be listed too.
    EXPECT_EQ(box.Find("ab"), Texts{"ab"});

    box->StartSearch("a", false);
    ASSERT_TRUE(source.IsBlocked());
    box->CancelSearch();
    EXPECT_EQ(box.Read(), Texts{});
}

TEST(SearchHandle, AListenerMayStartASearchOnTheSearchThread) {
    Source source(1, {"ab", "ac", "ad"});
    Box box(kSearchAsync, {&source});
    std::atomic<int> messages = 0;
    const Listener listener([&] {
        // Comparing with exactly 2 starts the new search once; its own messages do not start
        // another.
        if (++messages == 2) box->StartSearch("ac", false);
    });
    EXPECT_EQ(box.Find("a"), Texts{"ac"});
}

TEST(SearchHandle, ListenersInsideTwoRunningUnitsMayCancelWithoutWaitingForEachOther) {
    // A synchronous handle runs its unit here while the worker runs the other handle's.
    constexpr EMsgID kSyncResultsChanged{121};
    std::atomic<bool> syncInside = false, asyncCancelled = false, syncCancelled = false;
    Source async(1, {"xa"}), sync(2, {"yb"});
    // Holds the worker until the synchronous search has begun, so that both units are running when
    // the first cancel comes.
    async.duringSearch = [&](const std::string&) {
        EXPECT_TRUE(Eventually([&] { return syncInside.load(); }));
    };
    sync.duringSearch = [&](const std::string&) {
        sync.DeferSync(true);  // so that its message comes after the cancel, at the search's end
        sync.AddResult(Kiv("yb"), "", 0, "", false);
        syncInside = true;
        EXPECT_TRUE(Eventually([&] { return sync.IsCanceled(); }));
    };
    Box asyncBox(kSearchAsync, {&async});
    // Its own message number lets each listener hear one handle only.
    TypeAheadSearchHandle syncBox(kSyncResultsChanged, kSearchSync);
    syncBox.GetSourceAdder().AddSource(&sync);

    // Each waits in its cancel for the other's unit to end.
    const Listener onAsync([&] {
        // The exchange lets each listener cancel once. It sets the flag before the cancel begins,
        // so the other listener can see it while this one is still waiting.
        if (syncInside && !asyncCancelled.exchange(true)) asyncBox->CancelSearch();
    });
    const Listener<kSyncResultsChanged> onSync([&] {
        if (asyncCancelled && !syncCancelled.exchange(true)) asyncBox->CancelSearch();
    });
    asyncBox->StartSearch("x", false);
    syncBox.StartSearch("y", false);
    Threads::Settle();
    EXPECT_TRUE(syncCancelled);
    // The handle must still be usable after both cancels.
    EXPECT_EQ(asyncBox.Find("x"), Texts{"xa"});
}

TEST(SearchHandle, ALatePreloadAnswersTheCurrentInputOnlyWithTheAutomaticSteps) {
    for (const auto control : {kSearchAsync, kSearchAsyncManual}) {
        Source late(14, {"ab late", "ac late"}, Loading::Preload), plain(1, {"ab"});
        late.duringPreload = [&] { late.Block(); };
        Box box(control, {&late, &plain});
        box->StartSearch("a", false);
        box->StartSearch("ab", false);
        ASSERT_TRUE(Eventually([&] { return box.Read() == Texts{"ab"}; }));
        late.released = true;
        Threads::Settle();
        // The late source is asked for ab, the current input: a search for a would have added ac
        // late. The manual handle does not search it without a new call.
        EXPECT_EQ(box.Read(), (control == kSearchAsync ? Texts{"ab late", "ab"} : Texts{"ab"}));
    }
}

TEST(SearchHandle, PreloadsThatAnotherHandlesCleanupCancelsAreTakenUpAgain) {
    Source interrupted(14, {"a1"}, Loading::Preload), dropped(1, {"a2"}, Loading::Preload), cleaned;
    interrupted.duringPreload = [&] { interrupted.Block(); };
    Box first(kSearchAsync, {&interrupted}), second(kSearchAsync, {&dropped}),
        cleaning(kSearchAsync, {&cleaned});
    // No search has been started, so adding the source was enough to start its preload. The second
    // source's preload has to wait behind it on the shared thread.
    ASSERT_TRUE(interrupted.IsBlocked());
    cleaning->Cleanup();
    EXPECT_EQ(cleaned.cleanups, 1);
    // Set so that the repeated preload passes its hook at once.
    interrupted.released = true;
    EXPECT_EQ(first.Find("a"), Texts{"a1"});
    EXPECT_EQ(second.Find("a"), Texts{"a2"});
}

TEST(DataChanges, ReloadTheSourceAndSearchItAgain) {
    for (const Loading loading : {Loading::None, Loading::Preload}) {
        for (const bool flush : {false, true}) {
            Source source(1, {"Old Road"}, loading), other(14, {"Ring Road"});
            Box box(kSearchAsync, {&source, &other});
            box.Find("Road");
            source.Store({"New Road"});
            source.OnDataChanged(flush);
            Threads::Settle();
            // Without a flush the old result stays beside the new one. The preloading source can
            // report New Road only after loading again.
            EXPECT_EQ(box.Read(),
                      (flush ? Texts{"Ring Road", "New Road"} : Texts{"Ring Road", "New Road", "Old Road"}));
        }
    }
}

TEST(DataChanges, GoBackToWhatTheUserTyped) {
    Source source(1, {"Long Lane"}, Loading::Preload);
    Box box(kSearchAsync, {&source});
    // Peeled down to Lon, which Long Lane contains.
    EXPECT_EQ(box.Find("London"), Texts{"Long Lane"});
    source.Store({"Long Lane", "London"});
    source.OnDataChanged(false);
    Threads::Settle();
    // Repeating the peeled Lon would have listed Long Lane as well.
    EXPECT_EQ(box.Read(), Texts{"London"});
}

TEST(DataChanges, WhileCancelledOrInABurstAreTakenUpByTheNextSearch) {
    for (const bool cancelled : {true, false}) {
        Source source(1, {"Old Road"}, Loading::Preload);
        Box box(kSearchAsync, {&source});
        // In the second case this is the first of two changes, reported while the stored entries
        // are still the old ones.
        cancelled ? box->CancelSearch() : source.OnDataChanged(true);
        Threads::Settle();
        source.Store({"New Road"});
        source.OnDataChanged(true);
        // The result is read after settling, since the reload may end later than this search.
        box.Find("Road");
        Threads::Settle();
        EXPECT_EQ(box.Read(), Texts{"New Road"});
    }
}

}  // namespace
}  // namespace kiv::test
