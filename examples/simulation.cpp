/*
 * Makes a small map region on the disk, lists and compares files, and plays a server that delivers
 * one file bit by bit. The constructor measures the source and empties the target; each wait then
 * appends one slice read at `m_received`, and raises that count only once the slice is flushed. So
 * a reader that trusts the count finds at least that many bytes in the target. The break point
 * stops delivery until the host moves it further.
 */
#include "simulation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSlices = 200;
constexpr std::chrono::milliseconds kTimePerSlice(5);

/// A line that wanders across the map, as pairs of coordinates.
std::string Polyline(int points) {
    // Seeded with the number of points, so a file has the same bytes on each run, while files of
    // different lengths take different paths.
    std::mt19937 random(points);
    std::string bytes;
    int32_t point[] = {-75'000'000, 40'000'000};
    while (points-- > 0) {
        // The remainder is 0 to 6, so a step is -3 to 3. Even 300,000 points drift by 900,000 at
        // most, far from the limits of `int32_t`.
        for (int32_t& coordinate : point) coordinate += static_cast<int32_t>(random() % 7) - 3;
        bytes.append(reinterpret_cast<const char*>(point), sizeof point);
    }
    return bytes;
}

/// Says what it could not do.
bool Write(const fs::path& file, const std::string& bytes) {
    std::error_code error;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), error);
    if (!error) {
        std::ofstream stream(file, std::ios::binary);
        // Flushed before the test, since an error that came up only when the destructor empties
        // the buffer would go unnoticed.
        if (stream << bytes << std::flush) return true;
        error.assign(errno, std::generic_category());
    }
    std::printf("Cannot write %s: %s\n", Utf8(file).c_str(), error.message().c_str());
    return false;
}

}  // namespace

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

bool WriteSampleRegion(const fs::path& folder) {
    return Write(folder / "cities/cities.inx", Polyline(20'000)) &&
           Write(folder / "cities/cities.nms", "Springfield\nRiverside\nFairview\n") &&
           Write(folder / "data/00000000.hsh", Polyline(60'000)) &&
           Write(folder / "data/00000000.qd", Polyline(300'000)) &&
           Write(folder / "data/version.dat",
                 "Product Name: Sample region\nData Version: 1\nData Format: 8.0\n") &&
           Write(folder / "polygons/poly0.cgd", Polyline(200'000));
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // Stepping with `increment(error)` ends the loop on a failure, where `++` would throw.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error)) files.push_back(entry->path().lexically_relative(folder));
    }
    // A directory is listed in no particular order; sorting gives the same list for the same
    // files.
    std::ranges::sort(files);
    return files;
}

bool HaveSameBytes(const fs::path& a, const fs::path& b) {
    using Bytes = std::istreambuf_iterator<char>;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    // With both ends given, `std::equal` also tells apart files where one is the start of the
    // other.
    return first && second && std::equal(Bytes(first), Bytes(), Bytes(second), Bytes());
}

SimulatedDownload::SimulatedDownload(fs::path from, std::string to)
    : m_from(std::move(from)), m_to(std::move(to)) {
    std::error_code error;
    m_size = m_breakAt = static_cast<uint32_t>(fs::file_size(m_from, error));
    // Emptying the target matters because the slices are appended: bytes of an earlier run would
    // otherwise stay in front.
    m_started = !error && Write(m_to, "");
}

bool SimulatedDownload::WaitForMore() {
    if (m_received >= m_breakAt) return false;
    std::this_thread::sleep_for(kTimePerSlice);

    // For 1,000,000 bytes a slice is 5,001, and the 200th wait brings the last 4,801. The added
    // one keeps a file of under 200 bytes moving, and the minimum stops exactly at the break.
    std::string slice(std::min(m_size / kSlices + 1, m_breakAt - m_received), '\0');
    std::ifstream from(m_from, std::ios::binary);
    from.seekg(m_received).read(slice.data(), std::ssize(slice));
    if (!from || !(std::ofstream(m_to, std::ios::binary | std::ios::app) << slice << std::flush))
        return false;
    m_received += static_cast<uint32_t>(slice.size());
    return true;
}
