/// @file
/// Search handles that outlive the library's managers, or that never got their threads.
#include "fixtures.h"
#include "support/own_process.h"
#include "support/producer.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

TEST(Teardown, StopsTheWorkUnderWayAndANewSetUpTakesItUpAgain) {
    InOwnProcess([] {
        Source searching(1, {"Main St"}), loading(2, {"Maine"}, Loading::Preload);
        searching.duringSearch = [&](const std::string& input) {
            if (input == "slow") searching.Block();
        };
        loading.duringPreload = [&] {
            if (loading.preloads == 1) loading.Block();
        };
        Box box(kSearchAsync, {&searching, &loading});
        box->StartSearch("slow", false);
        ASSERT_TRUE(searching.IsBlocked() && loading.IsBlocked());

        GetKIVUtilGlobals()->TryTeardown();
        ASSERT_EQ(searching.blocked + loading.blocked, 0);

        SetUpAgain();
        box->StartSearch("slow", false);
        ASSERT_TRUE(searching.IsBlocked());
        box->CancelSearch();
        EXPECT_TRUE(box->IsCanceled());
        EXPECT_EQ(box.Find("Main"), (Texts{"Main St", "Maine"}));
    });
}

TEST(WithoutMemory, AWaitingSearchStillReturns) {
    GetKIVUtilGlobals()->Setup();
    const ScopedProducer producer;
    Source source(1, {"Main St"});
    Texts found;
    const auto search = [&] { found = Box(kSearchAsync, {&source}).Find("Main"); };
    FailEachInTurn(Resource::Allocation, Failure::Once, search, [&](bool struck) {
        EXPECT_TRUE(found == Texts{"Main St"} || (struck && found.empty()));
        EXPECT_TRUE(Threads::Idle());
    });
}

}  // namespace
}  // namespace kiv::test
