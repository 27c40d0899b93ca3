// Handles against the runtime's streams, on files that the operating system has in its cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kivbase/files/file_io.h"
#include "kivbase/files/file_operations.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

// A multiple of kPieceSize: 4,194,304 bytes make 262,144 pieces of 16, so the writers produce
// exactly this size and the small reads end on a full piece.
constexpr uint32_t kFileSize = 4 << 20;
constexpr uint32_t kPieceSize = 16;
// Longer than the longest line with its ending and a terminator, 89 + 2 + 1 = 92, so fgets takes a
// line in one call.
constexpr int kLineCapacity = 512;
constexpr const char* kOutput = "files_bench.out";

using RuntimeFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

RuntimeFile OpenRuntimeFile(const char* path, const char* mode) {
    return {std::fopen(path, mode), std::fclose};
}

/// Lines of 10 to 89 letters.
const char* TextFile() {
    // The static's initializer runs once, so the first benchmark to ask writes the file and the
    // others share it.
    static const char* const path = [] {
        std::string text;
        // The lengths are 10, 47, 84, 41 and so on. As 37 and 80 have no common factor, 80 lines
        // in a row take each length from 10 to 89 once.
        for (size_t line = 0; text.size() < kFileSize; ++line)
            text += std::string(10 + line * 37 % 80, 'x') + "\r\n";
        // The text may run past kFileSize, so the write cuts it there, perhaps inside the last
        // line. The temporary stream closes at the end of this statement, before the path is given
        // out.
        std::ofstream("files_bench.txt", std::ios::binary).write(text.data(), kFileSize);
        return "files_bench.txt";
    }();
    return path;
}

void FileReadLine(benchmark::State& state) {
    const KIVustring path = TextFile();
    char line[kLineCapacity];
    for (auto _ : state) {
        const OpenFile file(FileOpen(path, kAccessRead));
        while (FileReadNextLine(file.get(), line, sizeof line)) benchmark::DoNotOptimize(line);
    }
}

void FileFgets(benchmark::State& state) {
    const char* path = TextFile();
    char line[kLineCapacity];
    for (auto _ : state) {
        const RuntimeFile file = OpenRuntimeFile(path, "rb");
        while (std::fgets(line, sizeof line, file.get())) benchmark::DoNotOptimize(line);
    }
}

void FileSmallReads(benchmark::State& state) {
    const KIVustring path = TextFile();
    char piece[kPieceSize];
    for (auto _ : state) {
        const OpenFile file(FileOpenBuffered(path, kAccessRead, kBinaryRaw, kFileBufferReads));
        while (FileRead(file.get(), piece, sizeof piece)) benchmark::DoNotOptimize(piece);
    }
}

void FileFread(benchmark::State& state) {
    const char* path = TextFile();
    char piece[kPieceSize];
    for (auto _ : state) {
        const RuntimeFile file = OpenRuntimeFile(path, "rb");
        while (std::fread(piece, 1, sizeof piece, file.get())) benchmark::DoNotOptimize(piece);
    }
}

// Neither writer is timed while it closes, since ours then waits for the disk.
void FileSmallWrites(benchmark::State& state) {
    const char piece[kPieceSize] = {};
    OpenFile file;
    for (auto _ : state) {
        state.PauseTiming();
        file.reset();
        file.reset(FileOpenBuffered(kOutput, kAccessWrite, kBinaryRaw, kFileBufferWrites));
        state.ResumeTiming();
        for (uint32_t done = 0; done < kFileSize; done += kPieceSize)
            FileWrite(file.get(), piece, sizeof piece);
    }
}

void FileFwrite(benchmark::State& state) {
    const char piece[kPieceSize] = {};
    RuntimeFile file(nullptr, std::fclose);
    for (auto _ : state) {
        state.PauseTiming();
        // Closes the old stream first. The assignment alone would truncate the output while the
        // old stream still held unwritten bytes, which its fclose would then put into the new
        // file.
        file.reset();
        file = OpenRuntimeFile(kOutput, "wb");
        state.ResumeTiming();
        for (uint32_t done = 0; done < kFileSize; done += kPieceSize)
            std::fwrite(piece, 1, sizeof piece, file.get());
    }
}

void FileLoad(benchmark::State& state) {
    const KIVustring path = TextFile();
    for (auto _ : state) {
        void* bytes = nullptr;
        benchmark::DoNotOptimize(LoadFile(path, &bytes));
        Mem_Free(bytes);
    }
}

void FilePlainRead(benchmark::State& state) {
    const char* path = TextFile();
    for (auto _ : state) {
        void* bytes = std::malloc(kFileSize);
        // The temporary stream lives until the end of this statement, so it closes after the read
        // and within the timing.
        benchmark::DoNotOptimize(std::fread(bytes, 1, kFileSize, OpenRuntimeFile(path, "rb").get()));
        std::free(bytes);
    }
}

/// Finds every file of a folder of that many. A folder scan would make the cost of each grow with the count.
void FileLookup(benchmark::State& state) {
    const std::string folder = "files_bench_" + std::to_string(state.range(0));
    std::filesystem::create_directory(folder);
    for (int64_t i = 0; i < state.range(0); ++i) std::ofstream(folder + "/" + std::to_string(i));
    int64_t next = 0;
    for (auto _ : state) {
        // Goes round the names, 0 to 999 and then 0 again, so each path asked for names a file
        // made above. Those were made with a forward slash, while FileExists gets a backslash.
        const std::string path = folder + "\\" + std::to_string(next++ % state.range(0));
        benchmark::DoNotOptimize(FileExists(path.c_str()));
    }
}

BENCHMARK(FileReadLine);
BENCHMARK(FileFgets);
BENCHMARK(FileSmallReads);
BENCHMARK(FileFread);
BENCHMARK(FileSmallWrites);
BENCHMARK(FileFwrite);
BENCHMARK(FileLoad);
BENCHMARK(FilePlainRead);
BENCHMARK(FileLookup)->Arg(1)->Arg(1000);

// The last number is the most that the first benchmark's time may be of the second's: 1.5 passes a
// ratio of 1.4 but not 1.6. The names must match the registered ones with their argument, such as
// FileLookup/1000, or the row is not printed.
const SpeedTarget kTargets[] = {
    {"ReadLine against fgets", "FileReadLine", "FileFgets", 1.5},
    {"16-byte buffered reads against fread", "FileSmallReads", "FileFread", 2},
    {"16-byte buffered writes against fwrite", "FileSmallWrites", "FileFwrite", 2},
    {"LoadFile against one plain read", "FileLoad", "FilePlainRead", 1.2},
    {"Finding a path among 1000 files against among 1", "FileLookup/1000", "FileLookup/1", 2},
};

}  // namespace
}  // namespace kiv::bench
