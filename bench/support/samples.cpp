#include "support/samples.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "support/map_data.h"

namespace kiv::bench {
namespace {

namespace fs = std::filesystem;

/// Files larger than this are left out, so that one large file does not make a sample of its own kind.
constexpr uintmax_t kLargestFile = 1 << 20;

Bytes FromText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

/// Appends a file's bytes, unpacked first if it is compressed, as a tar of the unpacked files would hold
/// them.
void Append(const fs::path& path, Bytes& all, size_t size) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return;
    uint8_t piece[4096];
    for (int got = 0; all.size() < size && (got = gzread(file, piece, sizeof piece)) > 0;) {
        all.insert(all.end(), piece, piece + got);
    }
    gzclose(file);
}

/// The files under `folder` that `wanted` picks, in the order of their paths, back to back.
Bytes Gather(const char* folder, size_t size, const std::function<bool(const fs::path&)>& wanted) {
    std::set<fs::path> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         it != end; it.increment(error)) {
        if (it->is_regular_file(error) && !it->is_symlink(error) && it->file_size(error) <= kLargestFile &&
            wanted(it->path())) {
            paths.insert(it->path());
        }
    }
    Bytes all;
    for (const fs::path& path : paths) {
        if (all.size() >= size) break;
        Append(path, all, size);
    }
    all.resize(std::min(all.size(), size));
    return all;
}

bool IsSharedLibrary(const fs::path& path) {
    return path.filename().string().find(".so") != std::string::npos;
}

const Sample kSamples[] = {
    {"records", "map records", [](size_t size) { return FromText(MapData(size, 1)); }},
    {"grids", "map grids", [](size_t size) { return FromText(ProjectionGrid(size, 0)); }},
    {"json", "JSON", [](size_t size) { return FromText(PlacesAsJson(size, 1)); }},
    {"text", "text documents",
     [](size_t size) { return Gather("/usr/share/doc", size, [](const fs::path&) { return true; }); }},
    {"libraries", "shared libraries",
     [](size_t size) { return Gather("/usr/lib/x86_64-linux-gnu", size, IsSharedLibrary); }},
    {"xml", "XML",
     [](size_t size) {
         return Gather("/usr/share", size, [](const fs::path& path) { return path.extension() == ".xml"; });
     }},
};

}  // namespace

std::span<const Sample> Samples() {
    return kSamples;
}

}  // namespace kiv::bench
