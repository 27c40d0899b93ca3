/*
 * Checks a vector of bits stored in 32-bit words against a plain vector of bool, then its reading
 * from text and its resizing. Runs of bits may reach past the bits held, and such bits read as
 * clear and ignore writes.
 */
#include "kivbase/core/bit_vector.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kiv::test {
namespace {

std::vector<uint32_t> Words(const CBitVector& bits) {
    return {bits.begin(), bits.end()};
}

TEST(BitVector, RandomRunsAgreeWithAVectorOfBool) {
    // A size of 153 is rounded up to 5 words, which hold 160 bits.
    constexpr uint32_t kHeld = 160;
    std::mt19937 random(3);
    CBitVector bits(kHeld - 7, false);
    std::vector<bool> model(400);  // the bits past those held stay clear
    for (int step = 0; step < 5000; ++step) {
        const uint32_t first = random() % 200;
        const uint32_t count = random() % 100;
        const auto ones = std::count(model.begin() + first, model.begin() + first + count, true);
        ASSERT_EQ(bits.Or(first, count), ones > 0);
        // Over an empty run And is false, not true as one might expect.
        ASSERT_EQ(bits.And(first, count), count > 0 && ones == count);
        ASSERT_EQ(bits[first], model[first]);

        const bool value = random() % 2 != 0;
        value ? bits.Set(first, count) : bits.Clear(first, count);
        for (uint32_t bit = first; bit < std::min(first + count, kHeld); ++bit) model[bit] = value;
    }
}

TEST(BitVector, ReadsATextFromItsEnd) {
    EXPECT_EQ(Words(CBitVector("10 11")), std::vector{11u});
    // A character other than 1 or a space counts as a zero, so 1x is binary 10.
    EXPECT_EQ(Words(CBitVector("1x")), std::vector{2u});
    EXPECT_EQ(Words(CBitVector(("1" + std::string(32, '0')).c_str())), (std::vector{0u, 1u}));
    EXPECT_EQ(CBitVector(nullptr).Count(), 0u);
}

TEST(BitVector, ResizingOverwritesOrChangesNothing) {
    CBitVector bits("101");
    // 33 bits need two words, and the new value replaces the old 101 as well.
    bits.SetSize(33, true);
    EXPECT_EQ(Words(bits), (std::vector{0xFFFFFFFF, 0xFFFFFFFF}));

    bits.SetOwnsMemory(false);
    // A vector that does not own its memory keeps its size and its bits.
    bits.SetSize(UINT32_MAX, false);
    bits.SetOwnsMemory(true);
    EXPECT_TRUE(bits.And(0, 64));
    // 1 + UINT32_MAX wraps to 0 in 32 bits, and such a run must not pass for an empty or short
    // one.
    EXPECT_FALSE(bits.And(1, UINT32_MAX));
}

}  // namespace
}  // namespace kiv::test
