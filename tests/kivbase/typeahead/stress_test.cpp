#include <array>
#include <map>
#include <memory>
#include <random>

#include "fixtures.h"

namespace kiv::test {
namespace {

const Texts kEntries = {"abcd", "abce", "abx", "b"};
const std::array kInputs = {"a", "ab", "abc", "abcd", "abcdef", "zzzz"};

/// A handle whose sources now and then dawdle, or report a change from inside their work.
struct Rig {
    explicit Rig(eSearchThreadingControl control) : box(control) { AddSources(); }
    ~Rig() { box->FlushSources(); }

    void AddSources() {
        TypeAheadSourceAdder adder = box->GetSourceAdder();
        for (uint32_t id = 0; id < sources.size(); ++id) {
            Source* source = sources[id] =
                new Source(id, kEntries, id % 2 ? Loading::Preload : Loading::None);
            source->duringPreload = [this, source] { Misbehave(*source); };
            source->duringSearch = [this, source](auto&) { Misbehave(*source); };
            adder.AddSource(source);
        }
    }

    void Misbehave(Source& source) {
        const uint32_t turn = ++turns;
        if (turn % 5 == 0 && mayChange.exchange(false)) source.OnDataChanged(turn % 2);
        if (turn % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::atomic<uint32_t> turns = 0;
    std::atomic<bool> mayChange = false;  ///< Data that changes at every search is searched without end.
    std::array<Source*, 3> sources{};
    Box box;
};

TEST(Stress, RandomUseOfSeveralHandlesNeverHangsAndLeavesThemWorking) {
    constexpr std::array kControls = {kSearchAsync, kSearchAsync, kSearchSync, kSearchAsyncManual};
    const int seed = testing::UnitTest::GetInstance()->random_seed();
    SCOPED_TRACE(seed);
    std::array<std::unique_ptr<Rig>, kControls.size()> rigs;
    for (size_t i = 0; i < rigs.size(); ++i) rigs[i] = std::make_unique<Rig>(kControls[i]);

    std::mutex sourcesLock;  // A host does not report changes of sources that it is deleting.
    std::jthread changer([&](const std::stop_token& stop) {
        for (std::mt19937 random(seed + 1); !stop.stop_requested();) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::lock_guard guard(sourcesLock);
            rigs[random() % rigs.size()]->sources[random() % 3]->OnDataChanged(random() % 2);
        }
    });

    std::mt19937 random(seed);
    for (int step = 0; step < 400; ++step) {
        const size_t index = random() % rigs.size();
        Rig& rig = *rigs[index];
        const char* input = kInputs[random() % kInputs.size()];
        rig.mayChange = true;
        switch (random() % 16) {
            case 0: rig.box->CancelSearch(); break;
            case 1: rig.box->Cleanup(); break;
            case 2: rig.box->PrepareSearch(input); break;
            case 3: rig.box->StartSearch(input, true); break;
            case 4: rig.sources[random() % 3]->OnDataChanged(random() % 2); break;
            case 5: rig.box->SetSmartSort(random() % 2); break;
            case 6: std::this_thread::sleep_for(std::chrono::milliseconds(12)); break;
            case 7: {
                const std::lock_guard guard(sourcesLock);
                rig.box->FlushSources();
                rig.AddSources();
                break;
            }
            case 8: {
                const std::lock_guard guard(sourcesLock);
                rigs[index] = std::make_unique<Rig>(kControls[index]);
                break;
            }
            default: rig.box->StartSearch(input, false);
        }
        rigs[index]->box.Read();
    }
    changer = {};

    for (const auto& rig : rigs) rig->mayChange = false;
    for (const auto& rig : rigs) {
        rig->box.Find("abc");  // Takes up deferred changes and abandoned preloads.
        Threads::Settle();
        EXPECT_EQ(rig->box.Find("abc").size(), 2u);
        for (const Source* source : rig->sources) EXPECT_EQ(source->Inputs().back(), "abc");
    }
}

TEST(Stress, AWaitingSearchAnswersItsOwnInputWhileAnotherThreadPrepares) {
    // The prepared inputs would find other entries, or rank these otherwise, so that a mix-up shows.
    Texts avenues, streets;
    for (int i = 0; i < 25; ++i) {
        const std::string number = std::to_string(i);
        (i < 5 ? avenues : streets).push_back((i % 2 ? "Canal Ave " : "Ave Canal ") + number);
        streets.push_back("Main St " + number);
    }
    Source first(1, avenues), second(2, streets);
    Box box(kSearchAsync, {&first, &second});
    box->SetSmartSort(true);
    box->SetExactSearch(true);

    const std::array searched = {"Canal", "Ave", "CanaAve"};
    std::map<std::string, Texts> answers;
    for (const char* input : searched) answers[input] = box.Find(input);

    std::jthread preparer([&](const std::stop_token& stop) {
        std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
        for (int turn = 0; !stop.stop_requested(); ++turn) {
            box->PrepareSearch(turn % 2 ? "St" : "Main");
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 4));
        }
    });
    for (int round = 0; round < 400; ++round) {
        const char* input = searched[round % searched.size()];
        ASSERT_EQ(box.Find(input), answers[input]) << input << " in round " << round;
    }
}

}  // namespace
}  // namespace kiv::test
