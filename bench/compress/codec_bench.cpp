// The codec against zlib and libdeflate, on package-sized chunks. Many different chunks, so that the
// processor cannot learn their branches by heart.

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "compress/codec/block_format.h"
#include "compress/compression.h"
#include "support/map_data.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kChunkSize = 130816;
constexpr size_t kBlockRoom = kChunkSize + 256;
constexpr size_t kMaxChunks = 16;
constexpr int kRawWindowBits = -15;

struct Corpus {
    std::vector<Bytes> chunks;
    std::vector<Bytes> blocks;
};

Corpus CutIntoChunks(const Bytes& all) {
    Corpus corpus;
    for (size_t i = 0; i < std::min(all.size() / kChunkSize, kMaxChunks); ++i) {
        const Bytes& chunk =
            corpus.chunks.emplace_back(&all[i * kChunkSize], &all[i * kChunkSize] + kChunkSize);
        Bytes& block = corpus.blocks.emplace_back(kBlockRoom);
        block.resize(Comp_Compress(block.data(), kBlockRoom, chunk.data(), kChunkSize));
    }
    return corpus;
}

Corpus ReadCorpus(const std::set<std::filesystem::path>& paths) {
    Bytes all;
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        all.insert(all.end(), std::istreambuf_iterator<char>(file), {});
    }
    return CutIntoChunks(all);
}

/// Records of a road network, as in the sample regions.
const Corpus& Map() {
    static const Corpus corpus = [] {
        const std::string records = MapData(kMaxChunks * kChunkSize, 1);
        return CutIntoChunks(Bytes(records.begin(), records.end()));
    }();
    return corpus;
}

/// Machine code, tables and symbol names.
const Corpus& Binary() {
    static const Corpus corpus = ReadCorpus({"/usr/lib/x86_64-linux-gnu/libstdc++.so.6"});
    return corpus;
}

/// Source code with its comments.
const Corpus& Text() {
    static const Corpus corpus = [] {
        std::set<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/src/googletest")) {
            if (entry.is_regular_file()) paths.insert(entry.path());
        }
        return ReadCorpus(paths);
    }();
    return corpus;
}

/// `work` turns one input into `out` and answers the bytes that it made, 0 on failure.
template <class Work>
void Measure(benchmark::State& state, const std::vector<Bytes>& inputs, Work work) {
    if (inputs.empty()) return state.SkipWithError("the sample files are missing");
    Bytes out(kBlockRoom);
    size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const Bytes& input : inputs) {
            const size_t made = work(input, out.data());
            if (made == 0) return state.SkipWithError("a chunk failed");
            total += made;
        }
    }
    state.counters["bytes"] = static_cast<double>(total);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputs.size() * kChunkSize));
}

void Point(z_stream& stream, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    stream.next_in = const_cast<uint8_t*>(in);
    stream.avail_in = static_cast<uInt>(inSize);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outSize);
}

void CodecEncode(benchmark::State& state, const Corpus& (*corpus)()) {
    Measure(state, corpus().chunks, [](const Bytes& chunk, uint8_t* out) {
        return Comp_Compress(out, kBlockRoom, chunk.data(), kChunkSize);
    });
}

void CodecEncodeZlib(benchmark::State& state, const Corpus& (*corpus)()) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY);
    Measure(state, corpus().chunks, [&](const Bytes& chunk, uint8_t* out) {
        deflateReset(&stream);
        Point(stream, chunk.data(), kChunkSize, out, kBlockRoom);
        return deflate(&stream, Z_FINISH) == Z_STREAM_END ? stream.total_out : 0;
    });
    deflateEnd(&stream);
}

void CodecDecode(benchmark::State& state, const Corpus& (*corpus)()) {
    Measure(state, corpus().blocks, [](const Bytes& block, uint8_t* out) {
        const auto size = static_cast<uint32_t>(block.size());
        return Comp_UnCompress(out, kChunkSize, block.data(), size, false) == kCompSuccess ? kChunkSize : 0;
    });
}

void CodecDecodeZlib(benchmark::State& state, const Corpus& (*corpus)()) {
    z_stream stream{};
    inflateInit2(&stream, kRawWindowBits);
    Measure(state, corpus().blocks, [&](const Bytes& block, uint8_t* out) {
        inflateReset(&stream);
        Point(stream, &block[kBlockHeadSize], block.size() - kBlockHeadSize, out, kChunkSize);
        return inflate(&stream, Z_FINISH) == Z_STREAM_END ? stream.total_out : 0;
    });
    inflateEnd(&stream);
}

void CodecDecodeLibdeflate(benchmark::State& state, const Corpus& (*corpus)()) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    Measure(state, corpus().blocks, [&](const Bytes& block, uint8_t* out) {
        size_t made = 0;
        const libdeflate_result result = libdeflate_deflate_decompress(
            decompressor, &block[kBlockHeadSize], block.size() - kBlockHeadSize, out, kChunkSize, &made);
        return result == LIBDEFLATE_SUCCESS ? made : 0;
    });
    libdeflate_free_decompressor(decompressor);
}

BENCHMARK_CAPTURE(CodecDecode, map, Map);
BENCHMARK_CAPTURE(CodecDecodeLibdeflate, map, Map);
BENCHMARK_CAPTURE(CodecDecodeZlib, map, Map);
BENCHMARK_CAPTURE(CodecDecode, binary, Binary);
BENCHMARK_CAPTURE(CodecDecodeLibdeflate, binary, Binary);
BENCHMARK_CAPTURE(CodecDecodeZlib, binary, Binary);
BENCHMARK_CAPTURE(CodecDecode, text, Text);
BENCHMARK_CAPTURE(CodecDecodeLibdeflate, text, Text);
BENCHMARK_CAPTURE(CodecDecodeZlib, text, Text);
BENCHMARK_CAPTURE(CodecEncode, map, Map);
BENCHMARK_CAPTURE(CodecEncodeZlib, map, Map);
BENCHMARK_CAPTURE(CodecEncode, binary, Binary);
BENCHMARK_CAPTURE(CodecEncodeZlib, binary, Binary);
BENCHMARK_CAPTURE(CodecEncode, text, Text);
BENCHMARK_CAPTURE(CodecEncodeZlib, text, Text);

/// The rows of one sample: decoding against both peers, and encoding's time and size against zlib.
struct CodecTargets {
    CodecTargets(const std::string& sample, const std::string& name) {
        const auto add = [&](const std::string& title, const std::string& ours, const std::string& peer,
                             double limit, const char* counter = nullptr) {
            SpeedTarget(title.c_str(), (ours + "/" + name).c_str(), (peer + "/" + name).c_str(), limit,
                        counter);
        };
        add("Decoding " + sample + ", against zlib", "CodecDecode", "CodecDecodeZlib", 1 / 1.5);
        add("Decoding " + sample + ", against libdeflate", "CodecDecode", "CodecDecodeLibdeflate", 1);
        add("Encoding " + sample + ", against zlib", "CodecEncode", "CodecEncodeZlib", 1 / 1.5);
        add("Size of " + sample + ", against zlib", "CodecEncode", "CodecEncodeZlib", 1.01, "bytes");
    }
};

const CodecTargets kTargets[] = {{"map data", "map"}, {"binary data", "binary"}, {"text", "text"}};

}  // namespace
}  // namespace kiv::bench
