/*
 * Holds TVector to the behaviour of a standard vector over random edits, then pins down what the
 * model cannot show: growth steps, bad indexes, refused growth, ownership of buffers, searching
 * and sorting. Small helpers convert between the two kinds of vector so that whole contents are
 * compared. Failure cases matter as much as results, because a refused call must leave the
 * elements as they were.
 */
#include "kivbase/core/vector.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "support/seam.h"

namespace kiv::test {
namespace {

using Model = std::vector<KivLong>;

TVector<KivLong> VectorOf(const Model& values) {
    TVector<KivLong> vector;
    vector.Add(values.data(), static_cast<uint32_t>(values.size()));
    return vector;
}

Model Contents(const TVector<KivLong>& vector) {
    return {vector.begin(), vector.end()};
}

TEST(Vector, RandomEditsAgreeWithAStandardVector) {
    constexpr int32_t kDefault = 7;
    std::mt19937 random(1);
    const auto below = [&](size_t limit) { return static_cast<uint32_t>(random() % limit); };
    TVector<KivLong> vector;
    vector.SetDefault(kDefault);
    Model model;

    for (int step = 0; step < 20000; ++step) {
        // The run to add or write is taken from the vector itself: the hardest case.
        const uint32_t from = below(model.size() + 1);
        // The run has at most 9 elements and never passes the end: with 5 elements and from at 3,
        // count is 0 to 2.
        const uint32_t count = below(std::min<size_t>(model.size() - from, 9) + 1);
        // Copied before the edit, because the edit may move or overwrite the elements it reads
        // from.
        const Model run(model.begin() + from, model.begin() + from + count);
        // Up to three places past the end, so inserting and writing beyond the end are tried too.
        const uint32_t index = below(model.size() + 4);
        switch (below(8)) {
            case 0:
                model.push_back(step);
                ASSERT_EQ(vector.Add(step), std::ssize(model));
                break;
            case 1:
                model.insert(model.end(), run.begin(), run.end());
                // The source points into the vector's own buffer. If growing moves that buffer,
                // the old one has to live until the run is copied.
                ASSERT_EQ(vector.Add(vector.Data() + from, count), std::ssize(model));
                break;
            case 2:
                // A gap before the insertion point is filled with the default: inserting at 7 into
                // 5 elements first adds two sevens.
                model.resize(std::max<size_t>(model.size(), index), kDefault);
                model.insert(model.begin() + index, run.begin(), run.end());
                ASSERT_EQ(vector.Insert(vector.Data() + from, index, count), static_cast<int32_t>(index));
                break;
            case 3:
                model.resize(std::max<size_t>(model.size(), index + count), kDefault);
                std::copy(run.begin(), run.end(), model.begin() + index);
                // Source and target may overlap, and the vector may have to grow first; either way
                // the run as it was before the call must arrive.
                vector.Replace(vector.Data() + from, index, count);
                break;
            case 4:
                // Compared before the model is changed, since the expected result depends on the
                // old size.
                ASSERT_EQ(vector.DeleteAt(index), index < model.size());
                if (index < model.size()) model.erase(model.begin() + index);
                break;
            case 5:
                model.resize(index, kDefault);
                ASSERT_TRUE(vector.SetCount(index));
                break;
            case 6:
                model.insert(model.begin(), count, kDefault);
                // A positive shift opens count default elements at the front, and a negative one
                // removes elements there. Together they leave the rounded-up half of the new ones.
                ASSERT_TRUE(vector.Shift(static_cast<int32_t>(count)));
                model.erase(model.begin(), model.begin() + count / 2);
                ASSERT_TRUE(vector.Shift(-static_cast<int32_t>(count / 2)));
                break;
            // Called without a size, SetSize may change the capacity but no element.
            default: ASSERT_TRUE(vector.SetSize());
        }
        ASSERT_EQ(Contents(vector), model) << "step " << step;
    }
}

TEST(Vector, CapacityGrowsByHalfFromTheChunkSize) {
    const auto capacities = [](uint32_t chunk) {
        TVector<char> vector;
        vector.SetChunkSize(chunk);
        std::set<uint32_t> seen;
        while (vector.Add('x') <= 13) seen.insert(vector.Capacity());
        return seen;
    };
    // Each step adds half, rounded up: 8, 12, 18, and from a chunk of 1 for example 3 to 5 and 5
    // to 8. A chunk size of 0 starts at 8.
    EXPECT_EQ(capacities(0), (std::set<uint32_t>{8, 12, 18}));
    EXPECT_EQ(capacities(1), (std::set<uint32_t>{1, 2, 3, 5, 8, 12, 18}));
}

TEST(Vector, ABadIndexReadsTheDefaultAndLosesWrites) {
    TVector<KivLong> vector;
    vector.SetDefault(-1);
    EXPECT_TRUE(vector.FastFill());
    // The write goes to a place that is not an element. It must not alter the default either, or
    // the next read would give 5.
    vector[0] = 5;
    EXPECT_EQ(vector[0], -1);
    EXPECT_EQ(std::as_const(vector).Last(), -1);
    EXPECT_EQ(vector.Count(), 0u);
    EXPECT_FALSE(vector.Shift(-1));
}

TEST(Vector, WhatCannotGrowFailsAndChangesNothing) {
    const auto expectAllFail = [](TVector<KivLong>& vector, uint32_t size) {
        const KivLong item = 9;
        EXPECT_FALSE(vector.Grow(size));
        EXPECT_FALSE(vector.SetCount(size));
        EXPECT_FALSE(vector.SetSize(size));
        // Half the size stays positive as a signed number; the full size would turn negative and
        // shift the other way.
        EXPECT_FALSE(vector.Shift(static_cast<int32_t>(size / 2)));
        // Only one item stands behind the pointer, so the call must fail before it reads the
        // source.
        EXPECT_EQ(vector.Add(&item, size), -1);
        EXPECT_EQ(vector.Insert(item, size), -1);
        vector.Replace(&item, 1, size);
        EXPECT_EQ(Contents(vector), (Model{1, 2, 3}));
    };
    TVector<KivLong> owning = VectorOf({1, 2, 3});
    expectAllFail(owning, UINT32_MAX);
    // Chosen above the signed range, so a size that is taken as signed or multiplied in 32 bits
    // would look small or negative.
    expectAllFail(owning, 0x80000001);

    KivLong buffer[] = {1, 2, 3};
    TVector<KivLong> wrapping(buffer, 3, false, false);
    // An ordinary size, refused only because the buffer is borrowed and fixed. In the last case
    // below, the lack of memory is what refuses it.
    expectAllFail(wrapping, 100);

    owning.SetPrivate(true);
    const Fault noMemory(Resource::Allocation, 1);
    expectAllFail(owning, 100);
}

TEST(Vector, CopiesShareOnlyABorrowedBuffer) {
    TVector<KivLong> source = VectorOf({1, 2});
    source.SetChunkSize(3);
    const TVector<KivLong> copy(source);
    EXPECT_TRUE(copy == source && copy.Data() != source.Data());
    // The copy reserves just its two elements but takes over the chunk size.
    EXPECT_EQ(std::pair(copy.Capacity(), copy.ChunkSize()), std::pair(2u, 3u));

    TVector<KivLong> target = VectorOf({9});
    // Assigning from a borrowing vector shares its buffer and its lack of ownership, and replaces
    // the chunk size as well.
    target = TVector<KivLong>(source.Data(), 2, false, false);
    EXPECT_TRUE(target.Data() == source.Data() && !target.OwnsMemory());
    EXPECT_EQ(target.ChunkSize(), 8u);

    // The target already borrows the very buffer it now receives. It must become the owner without
    // freeing it, and the source is left with none.
    target.Transfer(source);
    EXPECT_TRUE(target == copy && target.OwnsMemory() && !source.Data());
}

TEST(Vector, SearchesASortedVector) {
    TVector<KivLong> vector = VectorOf({7, 2, 1, 5, 2, 4, 1});
    vector.QSort(CompareByLong);
    ASSERT_EQ(Contents(vector), (Model{1, 1, 2, 2, 4, 5, 7}));
    // With true the search gives the first of equal elements, with false the last: the twos stand
    // at 2 and 3.
    EXPECT_EQ(vector.BinSearch(2, true, CompareByLong), 2u);
    EXPECT_EQ(vector.BinSearch(2, false, CompareByLong), 3u);
    EXPECT_EQ(vector.BinSearch(3, true, CompareByLong), kKivNotFound);
    EXPECT_EQ(vector.FindInsertionIndex(3, true, CompareByLong), 4u);
    // A value above all others belongs at the count, 7, which is a valid place to insert.
    EXPECT_EQ(vector.FindInsertionIndex(8, true, CompareByLong), 7u);
    EXPECT_EQ(vector.FindR(1), 1u);
    EXPECT_EQ(vector.FindR(3), kKivNotFound);
}

TEST(Vector, SortsDistantValuesAndSurvivesAContradictoryOrder) {
    // The distance between the extremes does not fit in 32 bits, so comparing by subtraction would
    // order them wrongly.
    TVector<KivLong> vector = VectorOf({INT32_MAX, -5, INT32_MIN, 5});
    vector.QSort(CompareByLong);
    EXPECT_EQ(Contents(vector), (Model{INT32_MIN, -5, 5, INT32_MAX}));

    vector.SetCount(100);
    // Each element claims to be smaller than the other, so no order is right. The sort must still
    // end, stay within the array and keep all 96 added zeros.
    vector.QSort([](const KivLong*, const KivLong*) { return -1; });
    EXPECT_EQ(std::count(vector.begin(), vector.end(), 0), 96);
}

TEST(Vector, RemovesDuplicatesAndOverlaps) {
    const TVector<KivLong> start = VectorOf({3, 2, 1, 2, 9, 9});
    TVector<KivLong> vector = start;
    // Sorts first, keeps one of each value and trims the capacity to the four left.
    vector.RemoveDuplicates(CompareByLong, nullptr);
    EXPECT_EQ(Contents(vector), (Model{1, 2, 3, 9}));
    EXPECT_EQ(vector.Capacity(), 4u);

    vector = start;
    // With no second vector, a value that occurs more than once goes entirely: both twos and both
    // nines.
    vector.RemoveOverlap(CompareByLong);
    EXPECT_EQ(Contents(vector), (Model{1, 3}));

    vector = start;
    TVector<KivLong> other = VectorOf({4, 2, 0});
    // Removes what also occurs in the other vector, here both twos. Repeated values stay, so both
    // nines remain, and the other vector need not be sorted beforehand.
    vector.RemoveOverlap(CompareByLong, other);
    EXPECT_EQ(Contents(vector), (Model{1, 3, 9, 9}));
}

}  // namespace
}  // namespace kiv::test
