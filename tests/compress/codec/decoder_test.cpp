/*
 * Decodes blocks from zlib, from the encoder and from a bit writer for hand-built streams, and
 * compares the output or expects a refusal. A hand-built block starts with Fixed, Dynamic or Head,
 * which write its opening bits and set the code lengths; Symbol and Distance then append codes by
 * those lengths, and End closes with symbol 256. ExpectDecodes runs such a block twice, with tight
 * and with ample buffers. The last tests cover overlapping buffers and a lack of memory.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>

#include "compress/codec/canonical_code.h"
#include "compress/compression.h"
#include "samples.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

/// Code lengths by symbol.
using Lengths = std::map<unsigned, uint8_t>;

/// A block of one final deflate block, written bit by bit so that it can be as odd or as wrong as needed.
class Handmade {
public:
    // Sends the final bit and block type 1. All 32 distance symbols get five bits, so 30 and 31
    // can be sent too, although no distance belongs to them.
    static Handmade Fixed() {
        Handmade block = Handmade().Bits(1, 1).Bits(1, 2);
        block.m_literals.assign(codec::kFixedLiteralLengths.begin(), codec::kFixedLiteralLengths.end());
        block.m_distances.assign(32, 5);
        return block;
    }

    /// Up to the lengths of the head's own code, which are given in the order they are sent.
    static Handmade Head(unsigned literalCount, unsigned distanceCount, const Bytes& headLengths) {
        // The counts are sent less their minimum: 257 and 1 both become 0, and the number of head
        // lengths is sent less 4. Smaller arguments would wrap.
        Handmade block =
            Handmade().Bits(1, 1).Bits(2, 2).Bits(literalCount - 257, 5).Bits(distanceCount - 1, 5);
        block.Bits(headLengths.size() - 4, 4);
        // Until Dynamic replaces it, m_literals holds the head's own code, so that Symbol can send
        // code lengths too.
        block.m_literals.resize(19);
        for (size_t i = 0; i < headLengths.size(); ++i) {
            // Stores the length under its symbol and sends it at once; symbols that are not
            // reached keep length 0.
            block.Bits(block.m_literals[codec::kHeadOrder[i]] = headLengths[i], 3);
        }
        return block;
    }

    // The largest key sets the length of a list, so `literals` needs a symbol of at least 256 for
    // the count to be valid.
    static Handmade Dynamic(const Lengths& literals, const Lengths& distances) {
        // The first three places in the sending order belong to the repeat symbols 16 to 18, which
        // get no code. The sixteen plain lengths 0 to 15 get four bits each, which fills the code
        // exactly.
        Bytes plainLengthsOnly(19, 4);
        std::fill_n(plainLengthsOnly.begin(), 3, 0);
        const Bytes literalList = List(literals), distanceList = List(distances);
        Handmade block = Head(literalList.size(), distanceList.size(), plainLengthsOnly);
        for (const Bytes& list : {literalList, distanceList}) {
            for (const uint8_t length : list) block.Symbol(length);
        }
        // Replaced only now, as the lists above had to be sent with the head's code.
        block.m_literals = literalList;
        block.m_distances = distanceList;
        return block;
    }

    // Fills bytes from the lowest bit up and starts a new one after each eight bits. Bits(1, 1)
    // followed by Bits(2, 2) gives 1 + 4 = 5.
    Handmade& Bits(unsigned value, unsigned count) {
        for (unsigned i = 0; i < count; ++i, ++m_bits) {
            if (m_bits % 8 == 0) m_block.push_back(0);
            m_block.back() |= (value >> i & 1) << m_bits % 8;
        }
        return *this;
    }

    Handmade& Symbol(unsigned symbol) { return Code(m_literals, symbol); }
    Handmade& Distance(unsigned symbol) { return Code(m_distances, symbol); }
    Bytes End() { return Symbol(256).m_block; }
    // For blocks that go wrong before an end symbol could be sent.
    Bytes AsItIs() const { return m_block; }

private:
    static Bytes List(const Lengths& lengths) {
        // The map is sorted, so its last key is the largest symbol; an empty map is not allowed.
        // Symbols missing from it get length 0, which means no code.
        Bytes list(lengths.rbegin()->first + 1);
        for (const auto& [symbol, length] : lengths) list[symbol] = length;
        return list;
    }

    Handmade& Code(const Bytes& lengths, unsigned symbol) {
        // Codes are handed out in symbol order, so those of the earlier symbols have to be taken
        // first to reach the right one. A symbol of length 0 adds no bits.
        codec::CanonicalCode code(lengths);
        for (unsigned i = 0; i < symbol; ++i) code.TakeCode(lengths[i]);
        return Bits(code.TakeCode(lengths[symbol]), lengths[symbol]);
    }

    // The six bytes before the deflate data: method 8, a zero and four bytes of arbitrary value.
    // m_bits does not count them.
    Bytes m_block = {8, 0, 1, 2, 3, 4};
    size_t m_bits = 0;
    Bytes m_literals;
    Bytes m_distances;
};

/// Decodes as it is, which takes the careful loop, and with room and input to spare, which takes the fast.
void ExpectDecodes(const char* name, Bytes block, const std::optional<Bytes>& expected) {
    EXPECT_TRUE(Decode(block, expected ? expected->size() : 20) == expected) << name;
    std::optional<Bytes> padded = expected;
    // Decode returns all the room it was given, so the expected output grows by zeros.
    if (padded) padded->resize(padded->size() + 1000);
    block.resize(block.size() + 100);
    EXPECT_TRUE(Decode(block, padded ? padded->size() : 1000) == padded) << name << ", with room to spare";
}

void ExpectReadsZlibAtEveryLevelAndStrategy() {
    for (const auto& [name, data] : Samples()) {
        for (int level = 0; level <= 9; ++level) {
            EXPECT_TRUE(Decode(ZlibEncode(data, level, Z_DEFAULT_STRATEGY), data.size()) == data)
                << name << level;
        }
        for (const int strategy : {Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
            EXPECT_TRUE(Decode(ZlibEncode(data, 6, strategy), data.size()) == data) << name << strategy;
        }
    }
}

TEST(Decoder, ReadsZlibAtEveryLevelAndStrategy) {
    ExpectReadsZlibAtEveryLevelAndStrategy();
}

// Where the processor has BMI2 the fast loop has a copy of its own; small devices take the plain one.
TEST(Decoder, ReadsZlibWithThePlainFastLoopToo) {
    const PlainLoops plain;
    ExpectReadsZlibAtEveryLevelAndStrategy();
}

TEST(Decoder, KnowsTwoMethods) {
    EXPECT_EQ(Decode({0, 0, 9, 9, 9, 9, 1, 2}, 2), (Bytes{1, 2}));
    EXPECT_EQ(Decode({0, 0, 9, 9, 9, 9}, 0), Bytes());
    EXPECT_FALSE(Decode({0, 0, 9, 9, 9, 9, 1, 2}, 1));
    // The bytes 3, 0 are a valid empty fixed block, so only the method bytes can be the cause of
    // these two refusals.
    EXPECT_FALSE(Decode({1, 0, 9, 9, 9, 9, 3, 0}, 2));
    EXPECT_FALSE(Decode({8, 1, 9, 9, 9, 9, 3, 0}, 2));
    EXPECT_FALSE(Decode({0, 0, 9, 9, 9}, 2));
}

TEST(Decoder, RefusesEveryCutBlockAndEveryShortDestination) {
    const Bytes data = Mixed(1500);
    for (const Bytes& block : {Encode(data), ZlibEncode(data, 0, 0), ZlibEncode(data, 6, Z_FIXED)}) {
        for (size_t size = 0; size < block.size(); ++size) {
            // Twice the needed room leaves the missing input as the only reason to fail.
            ASSERT_FALSE(Decode(Bytes(block.begin(), block.begin() + size), 2 * data.size())) << size;
        }
        for (size_t room = 0; room < data.size(); ++room) ASSERT_FALSE(Decode(block, room)) << room;
    }
}

TEST(Decoder, LeavesTheRestOfALargerDestinationAlone) {
    for (const auto& [name, data] : Samples()) {
        Bytes block = Encode(data);
        block.resize(block.size() + 100, 0xFF);
        // The bytes past the data start as noise, so a copy that writes too far shows up, which it
        // might not over zeros.
        Bytes expected = Noise(data.size() + 1000, 9);
        Bytes buffer = expected;
        std::copy(data.begin(), data.end(), expected.begin());
        EXPECT_EQ(Comp_UnCompress(buffer.data(), buffer.size(), block.data(), block.size(), false), 0);
        EXPECT_TRUE(buffer == expected) << name;
    }
}

TEST(Decoder, AcceptsOddCodes) {
    const Lengths small = {{'a', 1}, {256, 2}, {257, 2}};
    // Symbol 257 copies three bytes and distance symbol 0 means one byte back, so one `a` becomes
    // four. The one-bit distance code leaves the pattern 1 unused.
    ExpectDecodes("incomplete distance code",
                  Handmade::Dynamic(small, {{0, 1}}).Symbol('a').Symbol(257).Distance(0).End(),
                  Bytes(4, 'a'));
    ExpectDecodes("no lengths and no distances",
                  Handmade::Dynamic({{'a', 1}, {256, 1}}, {{0, 0}}).Symbol('a').End(), Bytes{'a'});
    ExpectDecodes("codes for unused symbols",
                  Handmade::Dynamic({{'a', 1}, {256, 2}, {287, 2}}, {{31, 1}}).Symbol('a').End(), Bytes{'a'});
}

TEST(Decoder, ReadsTheLongestCodesAndTheFarthestMatches) {
    // With the loop below, lengths 1 to 14 occur once and 15 twice, which adds up to exactly one
    // and makes the code complete.
    Lengths literals = {{'a', 15}, {284, 15}, {256, 14}, {285, 13}};
    for (unsigned length = 1; length <= 12; ++length) literals[length] = length;
    Lengths distances;  // as many long codes as there can be
    for (unsigned symbol = 0; symbol < 32; ++symbol)
        distances[symbol] = symbol == 0 || symbol == 29 ? 15 : 10;

    Handmade block = Handmade::Dynamic(literals, distances).Symbol('a').Symbol(1);
    // Two literals and 127 matches of 258 bytes give 32768 bytes, just enough for the farthest
    // distance.
    for (int i = 0; i < 127; ++i) block.Symbol(285).Distance(0);
    Bytes expected(32768, 1);
    expected[0] = 'a';
    for (int i = 0; i < 20; ++i) {
        // Symbol 284 stands for 227 plus its extra bits, and distance symbol 29 for 24577 + 8191 =
        // 32768. The literals that follow shift the place where the next match starts.
        block.Symbol(284).Bits(i, 5).Distance(29).Bits(8191, 13);
        for (int k = 0; k < 227 + i; ++k) expected.push_back(Bytes::value_type{expected.end()[-32768]});
        for (int k = 0; k < i % 6; ++k) {
            block.Symbol(11);
            expected.push_back(11);
        }
    }
    ExpectDecodes("longest", block.End(), expected);
}

TEST(Decoder, RefusesDamagedStreams) {
    const Lengths small = {{'a', 1}, {256, 2}, {257, 2}};
    // In the second case a stored length of 1 would need the complement 0xFFFE. In the last,
    // symbols 18 and 0 have one-bit codes, so eight set bits mean 138 zero lengths; three of these
    // give 414 where 288 + 32 = 320 are due.
    const std::pair<const char*, Bytes> cases[] = {
        {"block type 3", {8, 0, 0, 0, 0, 0, 7, 0}},
        {"stored length without its complement", {8, 0, 0, 0, 0, 0, 1, 1, 0, 0xFF, 0xFF, 'a'}},
        {"distance before the start", Handmade::Fixed().Symbol('a').Symbol(257).Distance(1).End()},
        {"length symbol 286", Handmade::Fixed().Symbol('a').Symbol(286).Distance(0).End()},
        {"distance symbol 30", Handmade::Fixed().Symbol('a').Symbol(257).Distance(30).End()},
        {"unused distance pattern",
         Handmade::Dynamic(small, {{0, 1}}).Symbol('a').Symbol(257).Bits(1, 1).End()},
        {"lengths without distances", Handmade::Dynamic(small, {{0, 0}}).End()},
        {"too many distance codes", Handmade::Dynamic(small, {{0, 1}, {1, 1}, {2, 1}}).End()},
        {"incomplete literal code", Handmade::Dynamic({{256, 1}}, {{0, 1}}).End()},
        {"too many literal codes", Handmade::Dynamic({{0, 1}, {1, 1}, {256, 1}}, {{0, 1}}).End()},
        {"incomplete head code", Handmade::Head(257, 1, {0, 0, 0, 1}).Bits(0, 32).AsItIs()},
        {"repeat of no length", Handmade::Head(257, 1, {1, 0, 0, 1}).Symbol(16).Bits(0, 32).AsItIs()},
        {"repeat past the end",
         Handmade::Head(288, 32, {0, 0, 1, 1}).Bits(0xFFFFFF, 24).Bits(0xFFFFFF, 24).AsItIs()},
    };
    for (const auto& [name, block] : cases) ExpectDecodes(name, block, std::nullopt);
}

TEST(Decoder, DecodesInPlace) {
    Bytes data(50000);  // the output overtakes the input at once
    const Bytes tail = Mixed(50000);
    data.insert(data.end(), tail.begin(), tail.end());
    // Six zero bytes make a head with method 0, so the data after it is a stored block.
    Bytes stored(6);
    stored.insert(stored.end(), data.begin(), data.end());

    for (const Bytes& block : {Encode(data), stored}) {
        // The stored block is six bytes longer than its data, so the buffer has to be larger than
        // the room named to the decoder.
        const size_t room = std::max(data.size(), block.size());
        for (const size_t offset : {size_t{0}, (room - block.size()) / 2, room - block.size()}) {
            Bytes buffer(room);
            std::copy(block.begin(), block.end(), &buffer[offset]);
            EXPECT_EQ(Comp_UnCompress(buffer.data(), data.size(), &buffer[offset], block.size(), true), 0);
            EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin())) << offset;
        }
    }
}

TEST(Decoder, AllocatesOnlyForDecodingInPlace) {
    const Bytes data = Mixed(5000);
    Bytes block = Encode(data);
    ASSERT_TRUE(Decode(block, data.size()));

    // Fails the next allocation. Decoding between separate buffers needs none, so the fault is
    // still waiting when the in-place call meets it.
    const Fault noMemory(Resource::Allocation, 1);
    EXPECT_TRUE(Decode(block, data.size()) == data);
    block.resize(data.size());
    EXPECT_EQ(Comp_UnCompress(block.data(), block.size(), block.data(), block.size(), true),
              kCompOutOfMemory);
}

}  // namespace
}  // namespace kiv::test
