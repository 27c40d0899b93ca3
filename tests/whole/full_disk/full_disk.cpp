/*
 * Fills a small file system to the last byte with one filler file, which tests then shrink, delete
 * or let grow again to choose how much room a write finds. The constructor tries the folder in
 * KIV_SMALL_DISK first and falls back to /dev/full; an empty m_folder marks the fallback, and both
 * Path and RemoveAll go by it. MakeRoom needs the filler in place, so after an Empty it takes a
 * Fill first.
 */
#include "full_disk.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/files.h"

namespace kiv::test {
namespace {

namespace fs = std::filesystem;

constexpr char kStandIn[] = "/dev/full";
constexpr char kFiller[] = "filler";

/// More than this, and the file system is no small one.
constexpr uintmax_t kMostFilling = 16 << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, FileCloser>;

CFile OpenUnbuffered(const std::string& path, const char* mode) {
    CFile file(std::fopen(NativePath(path).string().c_str(), mode));
    // With a buffer, fwrite could take bytes that the disk then refuses, and Fill would count them
    // as written.
    if (file) std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file;
}

}  // namespace

FullDisk::FullDisk() {
    const char* folder = std::getenv("KIV_SMALL_DISK");
    if (!folder || !*folder) {
        m_lackingFileSystem =
            "no small file system: cmake/run-in-scratch mounts one only where it may (as root)";
    } else if (m_folder = folder; !Fill()) {
        m_lackingFileSystem = m_folder + " cannot be filled, or is no small file system";
    }
    if (m_lackingFileSystem.empty()) return;
    RemoveAll();
    // From here on Path answers the device, and the destructor has no folder to clear.
    m_folder.clear();
    if (!OpenUnbuffered(kStandIn, "r+b"))
        m_lacking = m_lackingFileSystem + ", and no " + kStandIn + " either";
}

FullDisk::~FullDisk() {
    RemoveAll();
}

void FullDisk::RemoveAll() const {
    if (m_folder.empty()) return;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(NativePath(m_folder), ignored))
        fs::remove_all(entry.path(), ignored);
}

std::string FullDisk::Path(std::string_view name) const {
    return m_folder.empty() ? kStandIn : m_folder + '/' + std::string(name);
}

void FullDisk::MakeRoom(size_t bytes) const {
    const fs::path filler = NativePath(Path(kFiller));
    fs::resize_file(filler, fs::file_size(filler) - bytes);
}

void FullDisk::Empty() const {
    fs::remove(NativePath(Path(kFiller)));
}

/// Writes until not one more byte fits, so that no write of the test can find room. Gives up on a disk that
/// is not small.
bool FullDisk::Fill() const {
    const CFile file = OpenUnbuffered(Path(kFiller), "ab");
    if (!file) return false;
    const std::vector<char> block(1 << 16, 'f');
    uintmax_t filled = 0;
    // The sizes run 65536, 32768 and so on down to 1, so a last gap smaller than a block is filled
    // too.
    for (size_t size = block.size(); size > 0; size /= 2) {
        for (; std::fwrite(block.data(), 1, size, file.get()) == size; filled += size) {
            if (filled > kMostFilling) return false;
        }
        std::clearerr(file.get());
    }
    return true;
}

}  // namespace kiv::test
