// XPDS packages against tar with gzip, and how their time and memory grow.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "compress/pds_handler.h"
#include "support/bench_seam.h"
#include "support/map_data.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMegabyte = 1 << 20;
constexpr char kOutput[] = "unpacked";
constexpr double kMemoryAllowance = 16 * kMegabyte;

/// The bytes of one file of a data set: `seed` tells the files apart.
using MakeBytes = std::string (*)(size_t size, unsigned seed);

/// Files in a folder, spread over `subfolders` of it in turn, and their package.
class DataSet {
public:
    DataSet(const std::string& folder, size_t count, size_t size, size_t subfolders = 0,
            MakeBytes make = MapData)
        : m_folder(folder), m_package(folder + ".xpds") {
        for (size_t index = 0; index < count; ++index) {
            const std::string subfolder = subfolders ? "part" + std::to_string(index % subfolders) : "";
            fs::create_directories(folder + "/" + subfolder);
            m_names.push_back((subfolder.empty() ? "" : subfolder + "/") + "grid" + std::to_string(index) +
                              ".dat");
            std::ofstream(folder + "/" + m_names.back(), std::ios::binary) << make(size, index);
        }
        Pack();
    }

    size_t Count() const { return m_names.size(); }
    const std::string& Folder() const { return m_folder; }

    bool Pack() const {
        std::vector<const char*> names;
        for (const std::string& name : m_names) names.push_back(name.c_str());
        const char* folder = m_folder.c_str();
        return PDSHandler_Pack(folder, names.data(), names.size(), m_package.c_str(), folder, nullptr);
    }

    bool Unpack() const { return PDSHandler_Unpack(m_package.c_str(), kOutput, false, nullptr) == kPDSDone; }

private:
    std::string m_folder;
    std::string m_package;
    std::vector<std::string> m_names;
};

bool Run(const char* command) {
    return std::system(command) == 0;
}

bool Tar(const std::string& folder) {
    return Run(("tar czf " + folder + ".tgz -C " + folder + " .").c_str());
}

/// Six files of 4 MB, as in a region, and their tar.
const DataSet& Region(const std::string& folder, MakeBytes make) {
    static std::map<std::string, DataSet> regions;
    const auto [it, added] = regions.try_emplace(folder, folder, 6, 4 * kMegabyte, 0, make);
    if (added) Tar(folder);
    return it->second;
}

const DataSet& Records() {
    return Region("region", MapData);
}

const DataSet& Grids() {
    return Region("grids", ProjectionGrid);
}

const DataSet& SmallFiles(size_t count) {
    static std::map<size_t, DataSet> sets;
    return sets.try_emplace(count, "small" + std::to_string(count), count, 1000).first->second;
}

/// The entries of a region's many small files.
constexpr size_t kFolders = 50;

const DataSet& SmallFilesInFolders(size_t count) {
    static std::map<size_t, DataSet> sets;
    return sets.try_emplace(count, "folders" + std::to_string(count), count, 1000, kFolders).first->second;
}

/// Each run starts with an empty output folder, and with nothing of ours waiting for the disk.
template <class Work>
void Measure(benchmark::State& state, Work work) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(kOutput);
        fs::create_directory(kOutput);
        Run("sync -f .");
        state.ResumeTiming();
        if (!work()) return state.SkipWithError("the work failed");
    }
}

void PackagePack(benchmark::State& state) {
    Measure(state, [&region = Records()] { return region.Pack(); });
}

void PackagePackTar(benchmark::State& state) {
    Measure(state, [&region = Records()] { return Tar(region.Folder()); });
}

void PackageUnpack(benchmark::State& state, const DataSet& (*region)()) {
    Measure(state, [&set = region()] { return set.Unpack(); });
}

void PackageUnpackTar(benchmark::State& state, const DataSet& (*region)()) {
    const std::string command = "tar xzf " + region().Folder() + ".tgz -C unpacked && sync -d unpacked/*";
    Measure(state, [&] { return Run(command.c_str()); });
}

void PackagePackEntries(benchmark::State& state) {
    Measure(state, [&files = SmallFiles(state.range())] { return files.Pack(); });
}

void PackageUnpackEntries(benchmark::State& state) {
    static QuickFlushes quick;
    const SeamInstalled installed(quick);
    Measure(state, [&files = SmallFiles(state.range())] { return files.Unpack(); });
}

/// Everything that an entry costs, its waits for the disk included, in microseconds. The entries take
/// the folders in turn, so that each lookup goes to another folder than the last.
void PackageUnpackFolderEntries(benchmark::State& state) {
    const DataSet& files = SmallFilesInFolders(state.range());
    std::chrono::steady_clock::duration spent{};
    Measure(state, [&] {
        const auto start = std::chrono::steady_clock::now();
        const bool unpacked = files.Unpack();
        spent += std::chrono::steady_clock::now() - start;
        return unpacked;
    });
    const double microseconds = std::chrono::duration<double, std::micro>(spent).count();
    state.counters["per entry"] = microseconds / static_cast<double>(state.iterations() * files.Count());
}

/// A line of /proc/self/status, in bytes.
double MemoryFigure(const std::string& label) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != label) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes * 1024;
}

/// The most resident memory that packing and unpacking a gigabyte add to this process.
void PackageMemory(benchmark::State& state) {
    // The raw file is one hole, which takes neither time nor room to make.
    const char* names[] = {"grid.dat", "poly0.cgd"};
    fs::create_directories("huge");
    std::ofstream("huge/grid.dat", std::ios::binary) << MapData(64 * kMegabyte, 1);
    std::ofstream("huge/poly0.cgd").close();
    fs::resize_file("huge/poly0.cgd", 1024 * kMegabyte);

    malloc_trim(0);
    if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush)) {
        return state.SkipWithError("the peak cannot be reset");
    }
    const double idle = MemoryFigure("VmRSS:");
    Measure(state, [&] {
        return PDSHandler_Pack("huge", names, std::size(names), "huge.xpds", "huge", nullptr) &&
               PDSHandler_Unpack("huge.xpds", kOutput, false, nullptr) == kPDSDone;
    });
    state.counters["bytes"] = MemoryFigure("VmHWM:") - idle;
    for (const char* path : {"huge", "huge.xpds", kOutput}) fs::remove_all(path);
}

void PackageMemoryAllowance(benchmark::State& state) {
    for (auto _ : state) state.counters["bytes"] = kMemoryAllowance;
}

/// Timed by the clock, because waiting for the disk and for a child counts.
void OnceByTheClock(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(PackagePack)->Apply(OnceByTheClock);
BENCHMARK(PackagePackTar)->Apply(OnceByTheClock);
BENCHMARK_CAPTURE(PackageUnpack, records, Records)->Apply(OnceByTheClock);
BENCHMARK_CAPTURE(PackageUnpackTar, records, Records)->Apply(OnceByTheClock);
BENCHMARK_CAPTURE(PackageUnpack, grids, Grids)->Apply(OnceByTheClock);
BENCHMARK_CAPTURE(PackageUnpackTar, grids, Grids)->Apply(OnceByTheClock);
BENCHMARK(PackagePackEntries)->Arg(1000)->Arg(10000)->Apply(OnceByTheClock);
BENCHMARK(PackageUnpackEntries)->Arg(1000)->Arg(10000)->Apply(OnceByTheClock);
BENCHMARK(PackageUnpackFolderEntries)->Arg(1000)->Arg(16000)->Apply(OnceByTheClock);
BENCHMARK(PackageMemory)->Apply(OnceByTheClock)->Repetitions(1);
BENCHMARK(PackageMemoryAllowance)->Apply(OnceByTheClock)->Repetitions(1);

// Ten times the entries take ten times as long, give or take the disk; quadratic work would take a hundred.
const SpeedTarget kTargets[] = {
    {"Unpacking a region of map records, against tar xzf and sync", "PackageUnpack/records",
     "PackageUnpackTar/records", 1.0 / 3},
    {"Unpacking a region of map grids, against tar xzf and sync", "PackageUnpack/grids",
     "PackageUnpackTar/grids", 1.0 / 3},
    {"Packing a region, against tar czf", "PackagePack", "PackagePackTar", 1},
    {"Unpacking 10,000 entries, against 1,000, disk waits aside", "PackageUnpackEntries/10000",
     "PackageUnpackEntries/1000", 15},
    {"Unpacking 16,000 entries in 50 folders, against 1,000, per entry", "PackageUnpackFolderEntries/16000",
     "PackageUnpackFolderEntries/1000", 1.5, "per entry"},
    {"Packing 10,000 entries, against 1,000", "PackagePackEntries/10000", "PackagePackEntries/1000", 15},
    {"Memory for a 1 GB package, against 16 MB", "PackageMemory", "PackageMemoryAllowance", 1, "bytes"},
};

}  // namespace
}  // namespace kiv::bench
