#include <thread>

#include "fixtures.h"

namespace kiv::test {
namespace {

struct Owner : TypeAheadSearchObserver, TypeAheadPreloadObserver {
    void OnSearchComplete() override { ++searches; }
    void OnPreloadComplete(TypeAheadSource*) override { ++preloads; }

    TypeAheadSearchParams Params(const char* input, bool prepare = false) {
        TypeAheadSearchParams params;
        params.SetInput(input);
        params.SetPrepareSearch(prepare);
        params.SetSearchOwner(this);
        return params;
    }

    std::atomic<int> searches = 0, preloads = 0;
};

/// The sources, made ready to search.
TVector<TypeAheadSource*> Ready(std::initializer_list<Source*> sources) {
    TVector<TypeAheadSource*> list;
    CB_Dialog progress;
    for (Source* source : sources) {
        source->DoPreload(progress);
        list.Add(source);
    }
    return list;
}

TEST(Sources, SearchOnlyOncePreloadedAndUnderTheCallersProgress) {
    Source plain, loading(1, {}, Loading::Preload);
    CB_Dialog progress, cancelled;
    cancelled.Cancel();
    EXPECT_FALSE(plain.DoSearch("early", false, progress));
    EXPECT_FALSE(plain.DoPreload(progress));
    EXPECT_TRUE(plain.DoSearch("a", false, progress) && plain.DoSearch("b", true, progress));
    EXPECT_EQ(plain.Inputs(), (Texts{"a", "[b]"}));

    EXPECT_FALSE(loading.DoPreload(cancelled));
    EXPECT_FALSE(loading.IsPreloaded() || loading.IsCanceled());
    EXPECT_TRUE(loading.DoPreload(progress));
    EXPECT_FALSE(loading.DoPreload(progress));
    loading.ClearPreloadFlag();
    EXPECT_TRUE(loading.DoPreload(progress));
    EXPECT_EQ(loading.preloads, 3);
}

TEST(SearchThread, ANewerUnitTakesThePlaceOfItsSourcesPendingOne) {
    Owner owner;
    Source a, b, removed, notLoaded;
    std::string order;
    const auto caller = std::this_thread::get_id();
    a.duringSearch = b.duringSearch = [&](const std::string& input) {
        order += input;
        EXPECT_EQ(std::this_thread::get_id(), caller);
    };
    TypeAheadSearchThread thread;
    TVector<TypeAheadSource*> all = Ready({&a, &removed, &b});
    all.Add(&notLoaded);
    thread.AddSearch(all, owner.Params("old"));
    thread.AddSearch(Ready({&a}), owner.Params("new"));
    thread.AddSearch(all, owner.Params("dropped", true));
    thread.Remove(&removed, false);
    thread.StartSearch(kSearchSync);
    EXPECT_EQ(order, "newold");
    EXPECT_EQ(owner.searches, 2);
}

TEST(SearchThread, RemoveStopsOnlyThatSourcesRunningUnit) {
    Owner owner;
    Source slow, next;
    slow.duringSearch = [&](auto&) { slow.Block(); };
    next.duringSearch = [&](auto&) { EXPECT_FALSE(next.IsCanceled()); };
    TypeAheadSearchThread thread;
    thread.AddSearch(Ready({&slow})[0], owner.Params("a"));
    ASSERT_TRUE(slow.IsBlocked());
    thread.AddSearch(Ready({&next}), owner.Params("dropped", true));
    thread.Remove(&next, true);
    EXPECT_FALSE(thread.IsCanceled());

    thread.AddSearch(Ready({&next}), owner.Params("b"));
    thread.Remove(&slow, true);
    EXPECT_EQ(slow.blocked, 0);
    thread.WaitForCompletion();
    EXPECT_EQ(next.Inputs(), Texts{"b"});
}

TEST(SearchThread, CancelDropsEverythingUntilTheNextStart) {
    Owner owner;
    Source slow, next;
    slow.duringSearch = [&](auto&) { slow.Block(); };
    TypeAheadSearchThread thread;
    thread.AddSearch(Ready({&slow, &next}), owner.Params("a"));
    thread.StartSearch(kSearchAsync);
    ASSERT_TRUE(slow.IsBlocked());
    thread.Cancel();
    thread.WaitForCompletion();
    EXPECT_TRUE(thread.IsCanceled());

    thread.AddSearch(Ready({&next}), owner.Params("b"));
    thread.StartSearch(kSearchAsync);
    thread.WaitForCompletion();
    EXPECT_FALSE(thread.IsCanceled());
    EXPECT_EQ(next.Inputs(), Texts{"b"});
}

TEST(PreloadThread, AddUndoesACancelAndReportsSourcesWithoutAPreloadAtOnce) {
    Owner owner;
    Source plain, loading(1, {}, Loading::Preload);
    TypeAheadPreloadThread thread;
    thread.Cancel();
    thread.Add(&loading, &owner);
    thread.Add(&plain, nullptr);
    EXPECT_FALSE(thread.IsCanceled() || plain.IsPreloaded());
    thread.Add(&plain, &owner);
    EXPECT_EQ(owner.preloads, 1);
    thread.StartPreload(kSearchAsync);
    thread.WaitForCompletion();
    EXPECT_EQ(owner.preloads, 2);
}

TEST(SharedGuts, UnshareCopiesOnlyASharedBody) {
    SharedGutsHolder<TypeAheadSourceAdderGuts> first;
    auto second = first;
    const auto* shared = first.GetGuts();
    second.Unshare();
    first.Unshare();
    EXPECT_EQ(first.GetGuts(), shared);
    EXPECT_NE(second.GetGuts(), shared);
    EXPECT_EQ(second.GetGuts()->GetRefCount(), 1);
}

}  // namespace
}  // namespace kiv::test
