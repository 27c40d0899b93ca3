#include "kivbase/typeahead/ranking.h"

#include <algorithm>
#include <array>

#include "kivbase/typeahead/source.h"

namespace kiv {
namespace {

using Results = ListMgr_RC<TypeAheadResult>;

/// Lower ranks come first.
struct Ranks {
    int preload;
    int result;
};

constexpr int kLate = 100;
constexpr int kUnranked = 1000;

constexpr auto kRanksBySourceId = std::to_array<Ranks>({
    {5, 11},             // 0
    {13, 9},             // 1
    {9, 9},              // 2
    {14, 9},             // 3
    {12, 10},            // 4
    {7, 6},              // 5
    {kLate, kLate},      // 6
    {kLate, kLate},      // 7
    {kLate, kLate},      // 8
    {11, 7},             // 9
    {6, 7},              // 10
    {4, 5},              // 11
    {3, 4},              // 12
    {2, 2},              // 13
    {1, 1},              // 14
    {kLate, kLate},      // 15
    {15, 3},             // 16
    {kLate, kLate},      // 17
    {kUnranked, kLate},  // 18
});

/// A source of recent entries, and the range of the sources that hold the same places in full.
struct RecentSource {
    uint32_t id;
    uint32_t firstFullId;
    uint32_t lastFullId;
};

constexpr std::array kRecentSources{RecentSource{11, 1, 3}, RecentSource{12, 5, 5}};

Ranks RanksOf(TypeAheadSourceID id) {
    return id < kRanksBySourceId.size() ? kRanksBySourceId[id] : Ranks{kUnranked, kUnranked};
}

template <class T>
int Ascending(T a, T b) {
    return (a > b) - (a < b);
}

template <class T>
int Descending(T a, T b) {
    return Ascending(b, a);
}

/// Brings duplicates together, the most relevant first.
int PlainOrder(const TypeAheadResult& a, const TypeAheadResult& b) {
    if (const int order = a.Compare(b)) return order;
    return Descending(a.GetRelevance(), b.GetRelevance());
}

/// Ends with the leading number, so that "2 Oak" comes before "10 Elm", and then the text. Payloads settle
/// the remaining ties, which keeps the list from shuffling between syncs.
int SourceOrder(const TypeAheadResult& a, const TypeAheadResult& b) {
    if (const int order = Descending(a.IsPermanent(), b.IsPermanent())) return order;
    if (const int order = Ascending(RanksOf(a.GetSourceID()).result, RanksOf(b.GetSourceID()).result))
        return order;
    if (const int order = Descending(a.GetRelevance(), b.GetRelevance())) return order;
    if (const int order = Ascending(a.GetDisplayString().to_long(), b.GetDisplayString().to_long()))
        return order;
    return a.Compare(b);
}

int SmartOrder(const TypeAheadResult& a, const TypeAheadResult& b) {
    if (const int order = Descending(a.IsPermanent(), b.IsPermanent())) return order;
    if (const int order = Descending(a.GetMatchQuality(), b.GetMatchQuality())) return order;
    return SourceOrder(a, b);
}

template <auto Order>
void Sort(Results& results) {
    results.QSort([](TypeAheadResult* const* a, TypeAheadResult* const* b) { return Order(**a, **b); });
}

void RemoveDuplicates(Results& results) {
    Sort<PlainOrder>(results);
    // The duplicates gather at the end, where shortening the list releases them.
    uint32_t kept = 0;
    for (TypeAheadResult*& result : results) {
        if (kept == 0 || results[kept - 1]->Compare(*result) != 0) std::swap(results[kept++], result);
    }
    results.SetCount(kept);
}

/// The index of the first later result that shows in full the recent entry at `index`, if that is one.
uint32_t FindFullResult(const Results& results, uint32_t index) {
    const TypeAheadResult& entry = *results[index];
    for (const RecentSource& recent : kRecentSources) {
        if (entry.GetSourceID() != recent.id) continue;
        for (uint32_t later = index + 1; later < results.Count(); ++later) {
            const TypeAheadResult& candidate = *results[later];
            const uint32_t id = candidate.GetSourceID();
            if (id >= recent.firstFullId && id <= recent.lastFullId &&
                candidate.GetDisplayString().view() == entry.GetDisplayString().view()) {
                return later;
            }
        }
    }
    return kKivNotFound;
}

/// Gives a recent entry's position to the full result of the same place. Positions from `limit` on cannot
/// affect earlier ones, and leaving them out keeps this linear.
void RemoveDuplicateRecents(Results& results, uint32_t limit) {
    for (uint32_t index = 0; index < std::min(results.Count(), limit); ++index) {
        const uint32_t full = FindFullResult(results, index);
        if (full == kKivNotFound) continue;
        results.DeleteItem(std::exchange(results[index], results[full]));
        results.DeleteAt(full);
    }
}

}  // namespace

void SortForPreload(TVector<TypeAheadSource*>& sources) {
    sources.QSort([](TypeAheadSource* const* a, TypeAheadSource* const* b) {
        return Ascending(RanksOf((*a)->GetSourceID()).preload, RanksOf((*b)->GetSourceID()).preload);
    });
}

void RankResults(Results& results, const KIVustring* smartInput, uint32_t limit) {
    RemoveDuplicates(results);
    if (smartInput) {
        for (TypeAheadResult* result : results) result->CalculateMatchQuality(*smartInput);
        Sort<SmartOrder>(results);
    } else {
        Sort<SourceOrder>(results);
    }
    RemoveDuplicateRecents(results, limit);
    if (results.Count() > limit) results.SetCount(limit);
}

}  // namespace kiv
