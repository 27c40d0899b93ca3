// Takes the input as a codec block, with zlib as the judge, and then as data to encode.

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "compress/codec/block_format.h"
#include "compress/compression.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;
using Bytes = std::vector<uint8_t>;

constexpr size_t kRoom = 70000;
constexpr uint8_t kFiller = 0xEE;

// Answers nothing for a block that is not deflate, is damaged or cut short, or holds more than
// `room` bytes.
std::optional<Bytes> ZlibDecode(const Bytes& block, size_t room) {
    if (block.size() <= kiv::kBlockHeadSize || block[0] != kiv::kBlockMethodDeflate || block[1] != 0)
        return {};
    // The spare byte lets data that are too long show themselves: they reach `room + 1`, and the
    // check on `total_out` refuses them.
    Bytes data(room + 1);
    z_stream stream{};
    // Negative window bits select raw deflate, without zlib's own header and checksum; 15 allows
    // the full 32 KB window.
    inflateInit2(&stream, -15);
    stream.next_in = const_cast<uint8_t*>(&block[kiv::kBlockHeadSize]);
    stream.avail_in = block.size() - kiv::kBlockHeadSize;
    stream.next_out = data.data();
    stream.avail_out = data.size();
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out <= room;
    inflateEnd(&stream);
    return whole ? std::optional(Bytes(data.data(), stream.next_out)) : std::nullopt;
}

// The answer is the whole buffer of `room` bytes, not just the decoded part, as the call's code
// does not tell the length. Whoever compares it must pad the expected data with the filler or pass
// their exact length.
std::optional<Bytes> Decode(const Bytes& block, size_t room) {
    Bytes data(room, kFiller);
    const int code = Comp_UnCompress(data.data(), room, block.data(), block.size(), false);
    Require(code == kCompSuccess || code == kCompDecodeFailed, "a decode succeeds or says why not");
    return code == kCompSuccess ? std::optional(data) : std::nullopt;
}

/// Each of the two decoders takes a few odd codes that the other refuses, so only common ground is compared.
void CheckDecoder(const Bytes& block) {
    const std::optional<Bytes> ours = Decode(block, kRoom);
    const std::optional<Bytes> expected = ZlibDecode(block, kRoom);
    if (!ours || !expected) return;

    Bytes padded = *expected;
    padded.resize(kRoom, kFiller);
    Require(ours == padded, "the data are zlib's, and the rest of the buffer is untouched");
    Require(Decode(block, expected->size()) == expected, "the data's own length is room enough");
    // Empty data are left out, because `size() - 1` would wrap round to a huge room.
    Require(expected->empty() || !Decode(block, expected->size() - 1), "one byte less is not");
}

void CheckEncoder(const Bytes& data) {
    // Room for data that do not shrink: 1,000 bytes get 1,000 + 10 + 256 = 1,266.
    Bytes block(data.size() + data.size() / 100 + 256);
    // Cuts the block to the length that the encoder answers. A failure answers 0, and the empty
    // block then fails the next check, ahead of the `size() - 1` below.
    block.resize(Comp_Compress(block.data(), block.size(), data.data(), data.size()));
    Require(ZlibDecode(block, data.size()) == data, "zlib reads the block");
    Require(Decode(block, data.size()) == data, "the decoder reads the block");
    Bytes tight(block.size() - 1);
    Require(Comp_Compress(tight.data(), tight.size(), data.data(), data.size()) == 0, "one byte less fails");
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes input(data, data + size);
    CheckDecoder(input);
    CheckEncoder(input);
    return 0;
}
