/*
 * Makes the test data and wraps the codec and zlib so that both take and give the same block
 * layout, a head followed by a raw deflate stream. The data comes from seeded generators, so a
 * failure repeats on the next run.
 */
#include "samples.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <random>

#include "compress/codec/block_format.h"
#include "compress/compression.h"

namespace kiv::test {
namespace {

// Negative bits ask zlib for a raw stream without its own header and checksum; 15 gives the full
// window of 32 KiB.
constexpr int kRawWindowBits = -15;

/// Runs with every period from 1 to 40, each a little longer than the longest match.
Bytes Periodic() {
    Bytes data;
    for (unsigned period = 1; period <= 40; ++period) {
        const Bytes unit = Noise(period, period);
        // The first period cannot be a match, which leaves 300 + `period` bytes to repeat, more
        // than deflate's longest match of 258.
        for (unsigned i = 0; i < 300 + 2 * period; ++i) data.push_back(unit[i % period]);
    }
    return data;
}

}  // namespace

Bytes Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes data(size);
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());
    return data;
}

Bytes Mixed(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    const auto upTo2ToThe = [&](unsigned bits) {
        // Picks a power of two first and a value below it second, so small values are common and
        // large ones still occur. Eight bits give 0 to 255, and so repeats of 3 to 258 bytes.
        const unsigned range = 2u << random() % bits;
        return random() % range;
    };
    Bytes data(size);
    for (size_t at = 0; at < size;) {
        const size_t distance = 1 + upTo2ToThe(15);
        // One step in eight is a repeat, unless it would reach back before the start of the data.
        if (random() % 8 != 0 || distance > at) {
            // Each further rarity is half as likely. The bit set at 15 caps it there, so the
            // largest literal is 16 * 15 + 15 = 255. A draw ending in binary 100 has rarity 2 and
            // gives 32 to 47.
            const int rarity = std::countr_zero(random() | 1u << 15);
            data[at++] = static_cast<uint8_t>(16 * rarity + random() % 16);
            continue;
        }
        for (const size_t end = std::min(size, at + 3 + upTo2ToThe(8)); at < end; ++at) {
            // Goes byte by byte because source and target may overlap: a distance of 1 repeats the
            // last byte.
            data[at] = data[at - distance];
        }
    }
    return data;
}

const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> all = {
            {"empty", {}},
            {"one byte", {7}},
            {"tiny", {1, 2, 1, 2, 1, 2}},
            {"zeros", Bytes(200000)},
            {"noise", Noise(130816)},
            {"short noise", Noise(300)},
            {"periodic", Periodic()},
            {"mixed", Mixed(300000, 2)},
        };
        for (const size_t size : {65274, 65400, 65535, 65536, 65537}) {
            all.push_back({"mixed " + std::to_string(size), Mixed(size)});
        }
        return all;
    }();
    return samples;
}

Bytes Encode(const Bytes& data) {
    // The spare bytes hold the head and the overhead of data that does not shrink.
    Bytes block(data.size() + 256);
    return {block.begin(),
            block.begin() + Comp_Compress(block.data(), block.size(), data.data(), data.size())};
}

std::optional<Bytes> Decode(const Bytes& block, size_t room) {
    Bytes data(room);
    const int result = Comp_UnCompress(data.data(), room, block.data(), block.size(), false);
    if (result == kCompSuccess) return data;
    // Another code fails the test but still returns none, so the caller's comparison goes on.
    EXPECT_EQ(result, kCompDecodeFailed);
    return std::nullopt;
}

Bytes ZlibEncode(const Bytes& data, int level, int strategy) {
    // Generous, because a single `deflate` call has to finish the stream.
    Bytes block(2 * data.size() + 256);
    block[0] = kBlockMethodDeflate;
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, kRawWindowBits, 8, strategy);
    stream.next_in = const_cast<uint8_t*>(data.data());
    stream.avail_in = data.size();
    stream.next_out = &block[kBlockHeadSize];
    stream.avail_out = block.size() - kBlockHeadSize;
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflateEnd(&stream);
    return {block.data(), stream.next_out};
}

std::optional<Bytes> ZlibDecode(const Bytes& block, size_t room) {
    // Also keeps the unsigned subtraction below from wrapping.
    if (block.size() < kBlockHeadSize) return std::nullopt;
    // One byte more than asked for, so a stream that is too long gives a longer result or none,
    // and never passes as a match.
    Bytes data(room + 1);
    z_stream stream{};
    inflateInit2(&stream, kRawWindowBits);
    stream.next_in = const_cast<uint8_t*>(block.data() + kBlockHeadSize);
    stream.avail_in = block.size() - kBlockHeadSize;
    stream.next_out = data.data();
    stream.avail_out = data.size();
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    // Holds only what was written, unlike `Decode`, which returns all of `room`.
    return whole ? std::optional(Bytes(data.data(), stream.next_out)) : std::nullopt;
}

}  // namespace kiv::test
