/*
 * Encodes sample data and checks the blocks by decoding them with zlib and with the codec itself,
 * by their size, and byte for byte where the exact output is known. Calls through `Comp_Compress`
 * can be served by an encoder that a pool kept from an earlier call, so state left behind by one
 * test could reach the next. Where the encoder's past has to be controlled, the test holds a
 * `Compress` of its own and goes through `EncodeWith`.
 */
#include "compress/codec/encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>

#include "compress/compression.h"
#include "samples.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

using codec::BlockType;

BlockType FirstBlockType(const Bytes& block) {
    // The deflate stream starts after six bytes of head. Its first bit marks the last block and
    // the next two hold the type: 3 is binary 011, so the type is 1, fixed. `at` throws for a
    // result too short to hold a stream.
    return static_cast<BlockType>(block.at(6) >> 1 & 3);
}

TEST(Encoder, WritesWhatZlibAndTheDecoderRead) {
    for (const auto& [name, data] : Samples()) {
        const Bytes block = Encode(data);
        EXPECT_TRUE(ZlibDecode(block, data.size()) == data) << name;
        EXPECT_TRUE(Decode(block, data.size()) == data) << name;
        // Both sizes include the head. The division rounds down, so a block for which zlib needs
        // fewer than 50 bytes gets no allowance at all.
        EXPECT_LE(block.size(), ZlibEncode(data, 6, Z_DEFAULT_STRATEGY).size() * 102 / 100) << name;
    }
}

TEST(Encoder, LeavesTheReservedBytesAndAllAfterTheBlock) {
    Bytes block(10, 0xEE);
    EXPECT_EQ(Comp_Compress(block.data(), block.size(), nullptr, 0), 8u);
    // The stream is 3, 0: a last block of fixed type with nothing but its end code, ten bits in
    // two bytes.
    EXPECT_EQ(block, (Bytes{8, 0, 0xEE, 0xEE, 0xEE, 0xEE, 3, 0, 0xEE, 0xEE}));
}

TEST(Encoder, NeedsExactlyTheBlocksLengthAndStaysWithinLess) {
    for (const Bytes& data : {Bytes(), Noise(100), Mixed(600)}) {
        const size_t needed = Encode(data).size();
        for (size_t room = 0; room <= needed; ++room) {
            // The eight bytes past the needed length catch an overrun inside memory the test owns.
            Bytes block(needed + 8, 0xEE);
            ASSERT_EQ(Comp_Compress(block.data(), room, data.data(), data.size()),
                      room == needed ? needed : 0);
            // Without room for the head and one byte of stream, nothing may be written. With more,
            // a failed call may leave part of a block, but only within its room.
            const size_t untouchedFrom = room < 7 ? 0 : room;
            ASSERT_EQ(Bytes(block.begin() + untouchedFrom, block.end()),
                      Bytes(block.size() - untouchedFrom, 0xEE));
        }
    }
}

TEST(Encoder, ChoosesTheShortestKindOfBlock) {
    EXPECT_EQ(FirstBlockType(Encode(Noise(3000))), BlockType::Stored);
    // Fixed codes take 3 + 3 * 8 + 7 = 34 bits, so five bytes; a stored block would take eight.
    EXPECT_EQ(FirstBlockType(Encode({'a', 'b', 'c'})), BlockType::Fixed);
    EXPECT_EQ(FirstBlockType(Encode(Mixed(3000))), BlockType::Dynamic);
}

TEST(Encoder, TakesAThreeByteMatchOnlyFromNearby) {
    // The same length of data, ending in an echo of its start or in new bytes.
    const auto gainsFromEcho = [](size_t length, size_t distance) {
        const Bytes word = {200, 201, 202, 203};
        Bytes data(1 + distance + length);
        std::copy_n(word.begin(), length, &data[1]);
        // Reversed, the echo has the same bytes in the same numbers but repeats no three in a row.
        // Literals alone therefore cost the same in both versions, and a different size means that
        // a match was taken.
        std::reverse_copy(word.begin(), word.begin() + length, &data[1 + distance]);
        const size_t plain = Encode(data).size();
        std::copy_n(word.begin(), length, &data[1 + distance]);
        return Encode(data).size() != plain;
    };
    EXPECT_TRUE(gainsFromEcho(3, 4096));
    EXPECT_FALSE(gainsFromEcho(3, 4097));
    EXPECT_TRUE(gainsFromEcho(4, 4097));
}

// Uses the given encoder and not one from the pool, so the caller knows what it encoded before.
Bytes EncodeWith(Compress& encoder, const Bytes& data) {
    Bytes block(data.size() + 256);
    block.resize(encoder.Encode(block.data(), block.size(), data.data(), data.size()));
    return block;
}

TEST(Encoder, CarriesNothingFromOneBlockToTheNext) {
    const Bytes data = Mixed(70000);
    const Bytes first = Encode(data);
    Bytes tooSmall(100);
    const Bytes other = Mixed(90000, 5);
    // This call gives up for lack of room, so anything an abandoned block leaves behind would show
    // in the next result.
    EXPECT_EQ(Comp_Compress(tooSmall.data(), tooSmall.size(), other.data(), other.size()), 0u);
    EXPECT_TRUE(Encode(data) == first);
}

// Small blocks take out of the chains what they put in, in place of a clear of every chain by the next block.
TEST(Encoder, GivesEachSmallBlockAsANewEncoderWould) {
    const std::vector<Bytes> blocks = {Mixed(3000), Mixed(4096, 3), Mixed(4097, 4), Mixed(90000, 5)};
    const auto reused = std::make_unique<Compress>();
    for (const Bytes& before : blocks) {
        // Each of the three small blocks follows each of the four, itself and the large one
        // included, and is compared with the output of an encoder that has no past.
        for (const Bytes& data : std::span(blocks).first(3)) {
            EncodeWith(*reused, before);
            EXPECT_TRUE(EncodeWith(*reused, data) == EncodeWith(*std::make_unique<Compress>(), data))
                << before.size() << " then " << data.size();
        }
    }
}

TEST(Encoder, EncodesInPlace) {
    const Bytes data = Noise(1000);
    Bytes buffer = data;
    // Noise does not shrink, so the block outgrows its source. The buffer has to grow before its
    // address is taken, as growing may move it.
    buffer.resize(1100);
    buffer.resize(Comp_Compress(buffer.data(), buffer.size(), buffer.data(), data.size()));
    EXPECT_TRUE(Decode(buffer, data.size()) == data);
}

TEST(Encoder, WithoutMemoryToCopyAnOverlappingSourceSaysSoAndWritesNothing) {
    const Bytes data = Mixed(5000);
    // With an encoder idle in the pool, the copy of the source is what meets the failing
    // allocation below.
    ASSERT_FALSE(Encode(data).empty());  // so that the pool holds an encoder
    Bytes buffer = data;
    buffer.resize(data.size() + 256);
    const Bytes before = buffer;
    {
        const Fault noMemory(Resource::Allocation, 1);
        EXPECT_EQ(Comp_Compress(buffer.data(), buffer.size(), buffer.data(), data.size()),
                  kCompNoMemoryToEncode);
        // An overlap in part, with the block starting 100 bytes into the source, needs the copy
        // just as well.
        EXPECT_EQ(Comp_Compress(&buffer[100], 1000, buffer.data(), data.size()), kCompNoMemoryToEncode);
    }
    EXPECT_TRUE(buffer == before);
    buffer.resize(Comp_Compress(buffer.data(), buffer.size(), buffer.data(), data.size()));
    EXPECT_TRUE(Decode(buffer, data.size()) == data);
}

TEST(Encoder, WorksAtEveryLevel) {
    const Bytes data = Mixed(150000);
    std::vector<size_t> sizes;
    for (int level = 1; level <= 9; ++level) {
        Bytes block(data.size());
        block.resize(
            std::make_unique<Compress>(level)->Encode(block.data(), block.size(), data.data(), data.size()));
        EXPECT_TRUE(ZlibDecode(block, data.size()) == data) << level;
        sizes.push_back(block.size());
    }
    // The index is the level less one: level 3 must beat level 1, and level 9 must beat level 3.
    // Neighbouring levels are not compared.
    EXPECT_GT(sizes[0], sizes[2]);
    EXPECT_GT(sizes[2], sizes[8]);
}

TEST(Encoder, KeepsCodesCompleteAndWithinTheirLimit) {
    std::vector<uint32_t> frequencies = {1, 1};  // each the sum of the two before: the deepest tree there is
    while (frequencies.size() < 19) frequencies.push_back(frequencies.back() + frequencies.end()[-2]);
    for (const unsigned limit : {7u, 15u}) {
        Bytes lengths(frequencies.size());
        // Without a limit, 19 such frequencies give codes of up to 18 bits, so both limits force
        // the lengths to be changed.
        codec::ChooseCodeLengths(frequencies, limit, lengths);
        EXPECT_EQ(codec::CanonicalCode(lengths).GetCoverage(), codec::Coverage::Complete);
        EXPECT_EQ(lengths.front(), limit);
        // Read from the most frequent symbol to the rarest, the lengths never fall.
        EXPECT_TRUE(std::is_sorted(lengths.rbegin(), lengths.rend()));
    }
}

}  // namespace
}  // namespace kiv::test
