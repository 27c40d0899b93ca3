/*
 * Checks the lists by what they hold and by how many objects are alive. Item raises a static count
 * in its constructor and lowers it in its destructor, so a leak or a double disposal shows as a
 * wrong number. That count is shared by the tests here, and each one relies on finding it at zero
 * and leaves it so. The randomized tests apply the same edits to a standard container and compare
 * after each round. The rest cover failure, reference counting, events and deferred sorting with
 * fixed steps.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "kivbase/core/lockable.h"
#include "kivbase/core/locked_list.h"
#include "kivbase/core/sorted.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

/// Counts its living objects.
struct Item {
    Item(int number) : value(number) { ++living; }
    // Delegates to the other constructor so that a copy is counted too; a defaulted copy would
    // lower the count at its end without ever having raised it.
    Item(const Item& other) : Item(other.value) {}
    ~Item() { --living; }

    static inline int living = 0;
    int value;
};

struct Shared : TLockable<critSec>, Item {
    // The object starts with one reference, which belongs to whoever called new.
    Shared() : TLockable(1), Item(0) {}
};

// A null slot reads as -1, which no test stores as a real value, so gaps and elements cannot be
// confused.
std::vector<int> Values(const ListMgr<Item>& list) {
    std::vector<int> values;
    for (const Item* item : list) values.push_back(item ? item->value : -1);
    return values;
}

TEST(List, OwnsCopiesAndDisposesOfWhatItDrops) {
    {
        ListMgr<Item> list(2, true);
        EXPECT_EQ(list.Add(Item(1)), 1);
        // Index 2 lies past the end of a one-element list, so slot 1 is filled with null. InsertAt
        // returns the index, whereas Add returns the new count.
        EXPECT_EQ(list.InsertAt(2, Item(3)), 2);
        // The list is its own source here: it must append the three slots it had at the start and
        // not chase its growing end. The two objects are copied and the null stays null, which
        // makes four living.
        EXPECT_EQ(list.Add(list), 6);
        EXPECT_EQ(Values(list), (std::vector{1, -1, 3, 1, -1, 3}));
        EXPECT_EQ(Item::living, 4);

        // Cutting six slots to four drops a null and the second 3, leaving three objects; cutting
        // to three then drops the second 1, leaving two.
        list.SetCount(4);
        list.SetSize(3);
        EXPECT_EQ(Item::living, 2);

        // DeleteAt gives up the slot without disposing of the element, so the pointer is taken
        // over first. Otherwise nothing would free it.
        const Owned<Item> taken(list[0]);
        list.DeleteAt(0);
        EXPECT_EQ(Item::living, 2);
    }
    EXPECT_EQ(Item::living, 0);
}

TEST(List, RandomEditsAgreeWithAStandardVectorAndLoseNoElement) {
    std::mt19937 random(6);
    ListMgr<Item> lists[2];
    std::vector<int> models[2];
    for (int step = 0; step < 5000; ++step) {
        const size_t side = random() % 2;
        ListMgr<Item>& list = lists[side];
        std::vector<int>& model = models[side];
        std::vector<int>& other = models[1 - side];
        // The index runs from 0 to at most 41 and may lie past the end: an empty list gives 0 to
        // 2, one of 45 elements gives 0 to 7. SetCount with such an index also keeps the lists
        // from growing without bound as they append each other.
        const auto index = static_cast<uint32_t>(random() % (model.size() % 40 + 3));
        switch (random() % 5) {
            case 0:
                list.Add(lists[1 - side]);
                model.insert(model.end(), other.begin(), other.end());
                break;
            case 1:
                list.StealList(lists[1 - side]);
                model.insert(model.end(), other.begin(), other.end());
                other.clear();
                break;
            case 2:
                list.SetCount(index);
                model.resize(index, -1);
                break;
            // Takes two of the five draws. The temporary Item is gone by the end of the statement,
            // so only the list's copy is counted below.
            default:
                list.InsertAt(index, Item(step));
                model.resize(std::max<size_t>(model.size(), index), -1);
                model.insert(model.begin() + index, step);
        }
        ASSERT_EQ(std::pair(Values(list), Values(lists[1 - side])), std::pair(model, other));
        // Each slot that is not null must account for exactly one living object, over both lists
        // together.
        ASSERT_EQ(Item::living, std::ssize(model) + std::ssize(other) - std::ranges::count(model, -1) -
                                    std::ranges::count(other, -1));
    }
}

TEST(List, LeavesBorrowedElementsAlone) {
    const Item item(1);
    {
        ListMgr<Item> list(8, false);
        list.Add(item);
        EXPECT_EQ(list[0], &item);
    }
    EXPECT_EQ(Item::living, 1);
}

TEST(List, AFailedAddOrStealLosesNothing) {
    Item* slots[1] = {};
    // Wraps a one-slot array that the vector neither owns nor may enlarge. Once transferred, it
    // makes a list that is full with a single null.
    TVector<Item*> borrowed(slots, 1, false, false);
    ListMgr<Item> full;
    full.Transfer(borrowed);
    ListMgr<Item> other;
    other.Add(Item(2));

    EXPECT_EQ(full.Add(Item(1)), -1);
    full.StealList(other);
    EXPECT_EQ(Values(other), std::vector{2});
    // Only the element in other is left, so the copy meant for the full list was disposed of when
    // the Add failed.
    EXPECT_EQ(Item::living, 1);

    ListMgr<Item> empty(8, false);
    empty.StealList(other);
    // Stealing brings the duty to dispose along with the elements, although this list was made as
    // one that borrows.
    EXPECT_TRUE(empty.OwnsElements());
    EXPECT_EQ(Values(empty), std::vector{2});
}

TEST(List, CountingListsAndLockersKeepAnObjectAlive) {
    auto* object = new Shared;
    TLocker<Shared> locker(object);
    {
        ListMgr_RC<Shared> plain;
        ListMgr_TS_RC<Shared, critSec, 1> locked;
        plain.Add(*object);
        locked.Add(*object);
        // The temporary holds a reference of its own, so the assignment must not let the count
        // touch zero on the way.
        locker = TLocker<Shared>(locker);
        // One reference from the start and one each from the locker and the two lists make four;
        // giving up the first leaves three. When the lists end, the locker alone keeps the object.
        EXPECT_EQ(object->Unref(), 3);
    }
    EXPECT_EQ(Item::living, 1);
    locker.SetLockable(nullptr);
    EXPECT_EQ(Item::living, 0);
}

TEST(List, LockedListEventsFollowItsCount) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    ListMgr_TS<int, critSec, 1> list;
    EXPECT_EQ(list.IsEmptyEvent().WaitForEvent(0), 1);
    RunOnThreads(kThreads, [&](int thread) {
        for (int round = 0; round <= kRounds; ++round) {
            list.Enter();
            // Reading the count and setting it must happen under one lock. A thread removes only
            // after adding, so the count is at least 1 here, though the element dropped may be
            // another thread's. Rounds 0 to 200 are 101 additions and 100 removals, so each thread
            // leaves one element.
            round % 2 == 0 ? list.Add(thread) : list.SetCount(list.Count() - 1);
            list.Exit();
            list.SignalChange();
        }
    });
    EXPECT_EQ(list.HasElementsEvent().WaitForEvent(0), 1);
    EXPECT_EQ(list.IsEmptyEvent().WaitForEvent(0), 0);
    // Each SignalChange posts once, for removals as well: 4 threads times 201 rounds make 804.
    EXPECT_EQ(list.Semaphore().Count(), uint32_t{kThreads * (kRounds + 1)});
}

TEST(Sorted, RandomAdditionsAgreeWithAMultiset) {
    std::mt19937 random(2);
    TSortedVector<KivLong> vector(CompareByLong);
    // The difference cannot overflow because the values lie between 0 and 299.
    TSortedListMgr<Item> list([](Item* const* a, Item* const* b) { return (*a)->value - (*b)->value; }, true);
    std::multiset<int> model;
    const auto addSome = [&] {
        for (int step = 0; step < 20; ++step) {
            const int value = static_cast<int>(random() % 300);
            model.insert(value);
            vector.Add(value);
            list.Add(value);
        }
    };
    for (int key = 0; key < 300; key += 10) {
        addSome();
        {
            const TSortedVector<KivLong>::SortDeferral deferVector(vector);
            const TSortedListMgr<Item>::SortDeferral deferList(list);
            addSome();
            // The number of smaller values is the index of the first equal one. The search comes
            // in the middle of a deferral, with unsorted additions pending, and must still answer
            // as if they were in order.
            const auto rank = static_cast<uint32_t>(std::distance(model.begin(), model.lower_bound(key)));
            ASSERT_EQ(vector.FindFirst(key), model.contains(key) ? rank : kKivNotFound);
            ASSERT_EQ(list.FindFirst(key), vector.FindFirst(key));
            addSome();
        }
        ASSERT_TRUE(std::ranges::equal(vector, model));
        ASSERT_TRUE(std::ranges::equal(Values(list), model));
    }
}

TEST(Sorted, OnlyTheOutermostDeferralSorts) {
    TSortedVector<KivLong> vector(CompareByLong);
    vector.Add(5);
    const TSortedVector<KivLong>::SortDeferral outer(vector);
    {
        const TSortedVector<KivLong>::SortDeferral inner(vector);
        // The 1 is appended behind the 5, and the end of the inner deferral must leave it there
        // because the outer one still holds.
        EXPECT_EQ(vector.Add(1), 2);
    }
    EXPECT_EQ(vector[0], 5);
}

}  // namespace
}  // namespace kiv::test
