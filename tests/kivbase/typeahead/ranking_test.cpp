#include <algorithm>
#include <deque>
#include <random>

#include "fixtures.h"
#include "support/own_process.h"

namespace kiv::test {
namespace {

TEST(MatchQuality, JudgesTheFirstOccurrence) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"main", "Main Street", 6},
        {"ÉV", "évry", 6},
        {"", "Main", 6},
        {"us", "U.S. Route 1", 5},
        {"--", "Main", 5},
        {"ma", "(Main)", 5},
        {"st", "Main Street", 4},
        {"st", "Main-Street", 4},
        {"st", "Main.Street", 4},
        {"st", "Main/Street", 2},
        {"an", "Canal Anchorage", 2},
        {"n-s", "Main St", 1},
        {"xyz", "Main Street", 0},
        {"a", "", 0},
    };
    for (const auto& [input, display, quality] : cases) {
        EXPECT_EQ(int(GetTypeAheadMatchQuality(input, display)), quality) << input << " in " << display;
    }
}

struct Entry {
    uint32_t source;
    std::string display;
    int32_t relevance = 0;
    bool permanent = false;
    std::string payload = "";
};

using Entries = std::vector<Entry>;

std::string Describe(const Entry& entry) {
    return std::to_string(entry.source) + ":" + entry.display + "/" + std::to_string(entry.relevance) +
           entry.payload;
}

/// Reports the entries in several orders, and expects the same list each time.
void ExpectRanking(Entries reported, const Entries& expected, const char* smartInput = nullptr) {
    Texts wanted;
    for (const Entry& entry : expected) wanted.push_back(Describe(entry));
    std::mt19937 random(1);
    for (int round = 0; round < 4; ++round) {
        Box box(kSearchSync);
        box->SetSmartSort(smartInput != nullptr);
        box->StartSearch(smartInput, true);
        std::shuffle(reported.begin(), reported.end(), random);
        for (const Entry& entry : reported) {
            const Source source(entry.source);  // Gone before the results are sorted.
            box->OnNewResult(new TextResult(Kiv(entry.display), "", entry.relevance, entry.permanent,
                                            entry.source == kTypeAheadNoSource ? nullptr : &source,
                                            Kiv(entry.payload)));
        }
        Texts listed;
        while (const auto* result = static_cast<const TextResult*>(box->GetResult(listed.size(), 7))) {
            listed.push_back(Describe({result->GetSourceID(), Std(result->GetDisplayString()),
                                       result->GetRelevance(), false, Std(result->GetData())}));
        }
        ASSERT_EQ(listed, wanted);
    }
}

void ExpectOrder(const Entries& entries, const char* smartInput = nullptr) {
    ExpectRanking(entries, entries, smartInput);
}

TEST(Ranking, GoesBySourceAndWithinARankByRelevance) {
    const std::vector<std::vector<uint32_t>> ranks = {{14},
                                                      {13},
                                                      {16},
                                                      {12},
                                                      {11},
                                                      {5},
                                                      {9, 10},
                                                      {1, 2, 3},
                                                      {4},
                                                      {0},
                                                      {6, 7, 8, 15, 17, 18},
                                                      {19, kTypeAheadNoSource}};
    Entries entries = {{6, "permanent", -1, true}};
    for (const auto& rank : ranks) {
        const auto base = static_cast<int32_t>(entries.size());
        for (const int32_t relevance : {base + 1, base}) {
            for (const uint32_t id : rank)
                entries.push_back({id, "n" + std::to_string(100 + entries.size()), relevance});
        }
    }
    ExpectOrder(entries);
}

TEST(Ranking, ThenByLeadingNumberAndBytes) {
    ExpectOrder({{1, "z", INT32_MAX},
                 {1, "-2000000000 Low"},
                 {1, ""},
                 {1, "Zed"},
                 {1, "ash"},
                 {1, "é"},
                 {1, "2 Oak"},
                 {1, " 10 Elm"},
                 {1, "2000000000 High"},
                 {1, "4294967297 Huge"},
                 {1, "a", INT32_MIN}});
}

TEST(Ranking, SmartSortPutsMatchQualityBeforeTheSource) {
    ExpectOrder({{0, "Help", 0, true}, {13, "Strand"}, {0, "Station"}, {14, "Main Street"}, {14, "East"}},
                "st");
}

TEST(Ranking, OfDuplicatesTheMostRelevantStays) {
    ExpectRanking(
        {{14, "Main", 1}, {0, "Main", 3}, {13, "Main", 2}, {0, "Main", 2, false, "other"}, {0, "main", 1}},
        {{0, "Main", 3}, {0, "Main", 2, false, "other"}, {0, "main", 1}});
}

TEST(Ranking, AFullResultTakesThePlaceOfItsRecentEntry) {
    const auto entry = [](uint32_t source, const char* display) {
        return Entry{source, display, 0, false, "#" + std::to_string(source)};
    };
    ExpectRanking(
        {entry(12, "Cafe"), entry(12, "Main St"), entry(11, "Elm"), entry(11, "Main St"), entry(11, "Oak"),
         entry(5, "Cafe"), entry(5, "Elm"), entry(2, "Main St"), entry(3, "Main St"), entry(1, "oak")},
        {entry(5, "Cafe"), entry(12, "Main St"), entry(11, "Elm"), entry(2, "Main St"), entry(11, "Oak"),
         entry(5, "Elm"), entry(3, "Main St"), entry(1, "oak")});
}

TEST(Ranking, KeepsTheBestHundredWhereverTheirFullResultsLie) {
    Entries reported, expected;
    for (int number = 0; number < 150; ++number) reported.push_back({11, std::to_string(number)});
    expected.assign(reported.begin(), reported.begin() + 100);
    reported.push_back(expected.back() = {1, "99", 0, false, "full"});
    ExpectRanking(reported, expected);
}

// In a process of its own, where no worker runs yet that could take some of the preloads.
TEST(Ranking, SourcesPreloadInTheOrderOfTheirRanksWhenTheLastAdderGoes) {
    InOwnProcess([] {
        const std::vector<uint32_t> expected = {14, 13, 12, 11, 0, 10, 5, 2, 9, 4, 1, 3, 16, 7, 18};
        std::vector<uint32_t> order;
        std::deque<Source> sources;
        Box box(kSearchSync);
        {
            TypeAheadSourceAdder outer = box->GetSourceAdder();
            for (auto id = expected.rbegin(); id != expected.rend(); ++id) {
                sources.emplace_back(*id, Texts{}, Loading::Preload).duringPreload = [&order, id] {
                    order.push_back(*id);
                };
                TypeAheadSourceAdder(outer).AddSource(&sources.back());
            }
            outer.AddSource(nullptr);
            EXPECT_TRUE(order.empty());
        }
        EXPECT_EQ(order, expected);
    });
}

}  // namespace
}  // namespace kiv::test
