// The codec against zlib and libdeflate, on package-sized chunks of every kind of data, and on small
// blocks. Many different chunks, so that the processor cannot learn their branches by heart.

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "compress/codec/block_format.h"
#include "compress/compression.h"
#include "support/bench_seam.h"
#include "support/samples.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

// With kBlockSpare added, the output buffer for a whole chunk is 130816 + 256 = 131072 bytes,
// which is 128 KiB.
constexpr size_t kChunkSize = 130816;
constexpr size_t kChunksPerSample = 48;
// Room beyond the raw size in each output buffer, for data that hardly shrinks.
constexpr size_t kBlockSpare = 256;
// A negative value makes zlib read and write raw deflate, with no header or checksum; 15 stands
// for a 32 KiB window. DecodeZlib depends on this, as it hands over a block from behind its head.
constexpr int kRawWindowBits = -15;

/// Small blocks are cut from every sample, this many from each, spread over it.
constexpr size_t kSmallBlocksPerSample = 64;
// Keep these multiples of 1024: the target titles divide by 1024 and would round any other size
// down.
constexpr size_t kSmallBlockSizes[] = {1024, 4096};

// Both vectors grow together in Add, so blocks[i] is the encoding of chunks[i]. All chunks of one
// corpus have the same size, which Measure relies on when it counts bytes.
struct Corpus {
    std::vector<Bytes> chunks;
    std::vector<Bytes> blocks;  ///< Our encoding of each chunk.
};

void Add(Corpus& corpus, const uint8_t* chunk, size_t size) {
    corpus.chunks.emplace_back(chunk, chunk + size);
    Bytes& block = corpus.blocks.emplace_back(size + kBlockSpare);
    // The decoders take their input length from block.size(), so the buffer is cut to what the
    // encoder wrote.
    block.resize(Comp_Compress(block.data(), block.size(), chunk, size));
}

// Loads a sample on first use and keeps it for the whole run. The key is the sample's address, so
// Samples() has to hand out the same objects each time. An empty result is kept too and not loaded
// again.
const Bytes& SampleBytes(const Sample& sample) {
    static std::map<const Sample*, Bytes> loaded;
    const auto [it, added] = loaded.try_emplace(&sample);
    if (added) it->second = sample.load(kChunksPerSample * kChunkSize);
    return it->second;
}

/// The whole chunks of one sample, back to back.
const Corpus& Chunks(const Sample& sample) {
    static std::map<const Sample*, Corpus> corpora;
    const auto [it, added] = corpora.try_emplace(&sample);
    const Bytes& all = SampleBytes(sample);
    // `added` lets only the first call fill the corpus. A tail shorter than a chunk is dropped:
    // 300000 bytes give two chunks and leave 38368 unused.
    for (size_t at = 0; added && at + kChunkSize <= all.size(); at += kChunkSize) {
        Add(it->second, &all[at], kChunkSize);
    }
    return it->second;
}

/// Blocks of `size` bytes from all samples.
const Corpus& SmallBlocks(size_t size) {
    static std::map<size_t, Corpus> corpora;
    const auto [it, added] = corpora.try_emplace(size);
    for (const Sample& sample : added ? Samples() : std::span<const Sample>()) {
        const Bytes& all = SampleBytes(sample);
        // Also keeps the unsigned subtraction below from wrapping round. A sample that is missing
        // or too short adds no blocks.
        if (all.size() < size) continue;
        // For 6279168 bytes and blocks of 1024, the step is 6278144 / 64 = 98096. The last block
        // starts at 63 * 98096 = 6180048, so it ends well inside the sample.
        const size_t step = (all.size() - size) / kSmallBlocksPerSample;
        for (size_t i = 0; i < kSmallBlocksPerSample; ++i) Add(it->second, &all[i * step], size);
    }
    return it->second;
}

/// `work` turns one input into `out` and answers the bytes that it made, 0 on failure.
template <class Work>
void Measure(benchmark::State& state, const std::vector<Bytes>& inputs, size_t rawSize, Work work) {
    if (inputs.empty()) return state.SkipWithError("the sample files are missing");
    // Allocated once, ahead of the loop, so that its cost is not timed.
    Bytes out(rawSize + kBlockSpare);
    size_t total = 0;
    for (auto _ : state) {
        // Starting again on each pass makes "bytes" the output of one pass, whatever the number of
        // iterations. The size targets compare this counter.
        total = 0;
        for (const Bytes& input : inputs) {
            const size_t made = work(input, out.data(), out.size());
            if (made == 0) return state.SkipWithError("a block failed");
            total += made;
        }
    }
    state.counters["bytes"] = static_cast<double>(total);
    // Speed is counted in raw bytes for encoding and decoding alike, so every input must stand for
    // exactly `rawSize` of them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputs.size() * rawSize));
}

void Point(z_stream& stream, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    // zlib declares the input pointer without const but only reads through it. The lengths here
    // are at most 128 KiB, so they fit in uInt.
    stream.next_in = const_cast<uint8_t*>(in);
    stream.avail_in = static_cast<uInt>(inSize);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outSize);
}

void Encode(benchmark::State& state, const Corpus& corpus, size_t size) {
    Measure(state, corpus.chunks, size, [](const Bytes& chunk, uint8_t* out, size_t room) {
        return Comp_Compress(out, room, chunk.data(), chunk.size());
    });
}

void EncodeZlib(benchmark::State& state, const Corpus& corpus, size_t size) {
    z_stream stream{};
    // Level 6 and memory level 8 are zlib's defaults. The stream is set up once and only reset for
    // each chunk, so its allocation is not timed.
    deflateInit2(&stream, 6, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY);
    Measure(state, corpus.chunks, size, [&](const Bytes& chunk, uint8_t* out, size_t room) {
        deflateReset(&stream);
        Point(stream, chunk.data(), chunk.size(), out, room);
        // A single call with Z_FINISH reaches Z_STREAM_END only if the whole output fitted;
        // anything else becomes the 0 that stops Measure. The reset cleared total_out, so it
        // counts this chunk alone.
        return deflate(&stream, Z_FINISH) == Z_STREAM_END ? stream.total_out : 0;
    });
    deflateEnd(&stream);
}

void Decode(benchmark::State& state, const Corpus& corpus, size_t size) {
    Measure(state, corpus.blocks, size, [size](const Bytes& block, uint8_t* out, size_t) {
        const auto length = static_cast<uint32_t>(block.size());
        // Comp_UnCompress answers a status and not a length, so success is turned into the raw
        // size. The decoder is told of `size` bytes of room, without the spare.
        return Comp_UnCompress(out, size, block.data(), length, false) == kCompSuccess ? size : 0;
    });
}

void DecodePlain(benchmark::State& state, const Corpus& corpus, size_t size) {
    static PlainLoops plain;
    // A named object, so that it lives until Decode returns. The corpus is an argument and was
    // therefore built before this line, without these loops.
    const SeamInstalled installed(plain);
    Decode(state, corpus, size);
}

void DecodeZlib(benchmark::State& state, const Corpus& corpus, size_t size) {
    z_stream stream{};
    inflateInit2(&stream, kRawWindowBits);
    Measure(state, corpus.blocks, size, [&](const Bytes& block, uint8_t* out, size_t) {
        inflateReset(&stream);
        // Behind its head, a block of ours is a plain deflate stream, so zlib and libdeflate can
        // decode the very same blocks.
        Point(stream, &block[kBlockHeadSize], block.size() - kBlockHeadSize, out, size);
        return inflate(&stream, Z_FINISH) == Z_STREAM_END ? stream.total_out : 0;
    });
    inflateEnd(&stream);
}

void DecodeLibdeflate(benchmark::State& state, const Corpus& corpus, size_t size) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    Measure(state, corpus.blocks, size, [&](const Bytes& block, uint8_t* out, size_t) {
        // Given a place for the length, libdeflate accepts output shorter than the room and
        // reports its size.
        size_t made = 0;
        const libdeflate_result result = libdeflate_deflate_decompress(
            decompressor, &block[kBlockHeadSize], block.size() - kBlockHeadSize, out, size, &made);
        return result == LIBDEFLATE_SUCCESS ? made : 0;
    });
    libdeflate_free_decompressor(decompressor);
}

using Work = void (*)(benchmark::State&, const Corpus&, size_t);

/// Registers `work` on each sample's chunks as "name/sample".
void OnEverySample(const std::string& name, Work work) {
    // The callbacks keep a reference to the sample, which must outlive the run. Files are loaded
    // when a benchmark first runs, not when it is registered.
    for (const Sample& sample : Samples()) {
        benchmark::RegisterBenchmark(
            (name + "/" + sample.name).c_str(),
            [&sample, work](benchmark::State& state) { work(state, Chunks(sample), kChunkSize); });
    }
}

/// Registers `work` on the small blocks of each size as "name/size".
void OnSmallBlocks(const std::string& name, Work work) {
    for (const size_t size : kSmallBlockSizes) {
        benchmark::RegisterBenchmark(
            (name + "/" + std::to_string(size)).c_str(),
            [size, work](benchmark::State& state) { work(state, SmallBlocks(size), size); });
    }
}

void Target(const std::string& title, const std::string& ours, const std::string& peer,
            const std::string& data, double limit, const char* counter = nullptr) {
    SpeedTarget(title.c_str(), (ours + "/" + data).c_str(), (peer + "/" + data).c_str(), limit, counter);
}

// The initialiser runs before main, so that the benchmarks exist when the library looks for them.
// Samples() must therefore work during static initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    OnEverySample("CodecDecode", Decode);
    OnEverySample("CodecDecodePlain", DecodePlain);
    OnEverySample("CodecDecodeLibdeflate", DecodeLibdeflate);
    OnEverySample("CodecDecodeZlib", DecodeZlib);
    OnEverySample("CodecEncode", Encode);
    OnEverySample("CodecEncodeZlib", EncodeZlib);
    OnSmallBlocks("CodecEncode", Encode);
    OnSmallBlocks("CodecEncodeZlib", EncodeZlib);

    for (const Sample& sample : Samples()) {
        const std::string title = sample.title;
        // A limit bounds our figure divided by the peer's: 1 / 1.5 allows two thirds of zlib's
        // time, while 1 / 0.9 allows about 1.11 times libdeflate's. The names must match those
        // registered above.
        Target("Decoding " + title + ", against zlib", "CodecDecode", "CodecDecodeZlib", sample.name,
               1 / 1.5);
        Target("Decoding " + title + ", against libdeflate", "CodecDecode", "CodecDecodeLibdeflate",
               sample.name, 1);
        Target("Decoding " + title + " without BMI2, against libdeflate", "CodecDecodePlain",
               "CodecDecodeLibdeflate", sample.name, 1 / 0.9);
        Target("Encoding " + title + ", against zlib", "CodecEncode", "CodecEncodeZlib", sample.name,
               1 / 1.5);
        // Compares the "bytes" counter and not the time; 1.01 lets our output be one percent
        // larger than zlib's.
        Target("Size of " + title + ", against zlib", "CodecEncode", "CodecEncodeZlib", sample.name, 1.01,
               "bytes");
    }
    for (const size_t size : kSmallBlockSizes) {
        const std::string data = std::to_string(size);
        const std::string title = "blocks of " + std::to_string(size / 1024) + " KiB";
        Target("Encoding " + title + ", against zlib", "CodecEncode", "CodecEncodeZlib", data, 1 / 1.3);
        Target("Size of " + title + ", against zlib", "CodecEncode", "CodecEncodeZlib", data, 1.01, "bytes");
    }
    return true;
}();

}  // namespace
}  // namespace kiv::bench
