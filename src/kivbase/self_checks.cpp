#include "kivbase/self_checks.h"

#include <initializer_list>

#include "kivbase/core/sorted.h"
#include "kivbase/text/ustring.h"

namespace kiv {
namespace {

using Texts = std::initializer_list<const char*>;
using Numbers = std::initializer_list<int32_t>;

int CompareBytes(KIVustring* const* a, KIVustring* const* b) {
    return std::strcmp(*a ? (*a)->c_str() : "", *b ? (*b)->c_str() : "");
}

bool Reads(const KIVustring* element, const char* text) {
    return element && std::strcmp(element->c_str(), text) == 0;
}

bool Holds(const ListMgr<KIVustring>& list, Texts texts) {
    return std::ranges::equal(list, texts, Reads);
}

bool Holds(const TVector<KivLong>& vector, Numbers numbers) {
    return std::ranges::equal(vector, numbers);
}

struct Strings : ListMgr<KIVustring> {
    Strings(Texts texts) {
        for (const char* text : texts) Add(KIVustring(text));
    }
};

struct SortedStrings : TSortedListMgr<KIVustring> {
    SortedStrings() : TSortedListMgr(CompareBytes) {
        for (const char* text : {"f", "c", "a", "b", "a", "b", "ee"}) Add(KIVustring(text));
    }
};

struct SortedNumbers : TSortedVector<KivLong> {
    SortedNumbers() : TSortedVector(CompareByLong) {
        for (const KivLong number : {4, 1, 2, 2, 5, 7, 1}) Add(number);
    }
};

bool SortedListAdd() {
    return Holds(SortedStrings(), {"a", "a", "b", "b", "c", "ee", "f"});
}

bool SortedListFind() {
    SortedStrings list;
    const auto isFound = [&](const KIVustring* text) { return Reads(list[list.Find(*text)], text->c_str()); };
    return list.Count() > 0 && std::ranges::all_of(list, isFound);
}

bool SortedListFindFirst() {
    SortedStrings list;
    return list.FindFirst(KIVustring("b")) == 2 && list.Find(KIVustring("b")) == 3;
}

bool SortedListDeferral() {
    SortedStrings list;
    {
        const SortedStrings::SortDeferral deferral(list);
        for (const char* text : {"C", "B", "A"}) {
            list.Add(KIVustring(text));
            if (!Reads(list[0], "a")) return false;
        }
    }
    return Holds(list, {"A", "B", "C", "a", "a", "b", "b", "c", "ee", "f"});
}

bool ListAdd() {
    Strings first{"a", "b", "c"};
    const Strings second{"d", "e", "f"};
    first.Add(second);
    if (!Holds(first, {"a", "b", "c", "d", "e", "f"})) return false;
    if (std::ranges::find_first_of(first, second) != first.end()) return false;

    ListMgr<KIVustring> third;
    third.TVector::Add(first);
    const bool samePointers = third == first;
    third.Fill(nullptr);
    return samePointers;
}

bool ListFindFirst() {
    Strings list{"a", "b", "b", "b", "b", "c"};
    KIVustring** slot = nullptr;
    if (!list.FindFirst(KIVustring("b"), CompareBytes, slot) || slot != &list[1] || !Reads(*slot, "b"))
        return false;
    return !list.FindFirst(KIVustring("-"), CompareBytes, slot) && !slot;
}

bool ListStealList() {
    Strings first{"a", "b", "c"};
    Strings second{"d", "e", "f"};
    first.StealList(second);
    if (first.Count() != 6 || second.Count() != 0) return false;
    second.Add(KIVustring("g"));
    first.StealList(second);
    return first.Count() == 7 && second.Count() == 0;
}

bool SortedVectorAdd() {
    return Holds(SortedNumbers(), {1, 1, 2, 2, 4, 5, 7});
}

bool SortedVectorFind() {
    SortedNumbers vector;
    const auto isFound = [&](int32_t number) { return vector[vector.Find(number)] == number; };
    return vector.Count() > 0 && std::ranges::all_of(vector, isFound);
}

bool SortedVectorFindFirst() {
    SortedNumbers vector;
    return vector.FindFirst(2) == 2 && vector.Find(2) == 3;
}

bool SortedVectorDeferral() {
    SortedNumbers vector;
    {
        const SortedNumbers::SortDeferral deferral(vector);
        for (const int32_t number : {-1, -2, -3}) {
            vector.Add(number);
            if (vector[0] != 1) return false;
        }
    }
    return Holds(vector, {-3, -2, -1, 1, 1, 2, 2, 4, 5, 7});
}

template <bool (*Passes)()>
TUnitTest Check(const char* name) {
    return {[] { return Passes() ? kUnitTestPassed : kUnitTestFailed; }, name, kUnitTestNotRun};
}

}  // namespace

void KivbaseUnitTestMgr::SetupTests() {
    AddTest(Check<SortedListAdd>("TSortedListMgr_Add"));
    AddTest(Check<SortedListFind>("TSortedListMgr_Find"));
    AddTest(Check<SortedListFindFirst>("TSortedListMgr_FindFirst"));
    AddTest(Check<SortedListDeferral>("TSortedListMgr_SortDeferral"));
    AddTest(Check<ListAdd>("ListMgr_Add"));
    AddTest(Check<ListFindFirst>("ListMgr_FindFirst"));
    AddTest(Check<ListStealList>("ListMgr_StealList"));
    AddTest(Check<SortedVectorAdd>("TSortedVector_Add"));
    AddTest(Check<SortedVectorFind>("TSortedVector_Find"));
    AddTest(Check<SortedVectorFindFirst>("TSortedVector_FindFirst"));
    AddTest(Check<SortedVectorDeferral>("TSortedVector_SortDeferral"));
}

}  // namespace kiv
