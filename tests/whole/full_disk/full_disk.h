/// @file
/// A file system with no room left, to see what a full disk does to the libraries.
///
/// cmake/run-in-scratch mounts a small one where it may, and names its folder in KIV_SMALL_DISK. Without it,
/// the device /dev/full, which refuses every write, stands in for a file that a test only writes to.
#pragma once

#include <string>
#include <string_view>

namespace kiv::test {

class FullDisk {
public:
    /// Fills the small file system with one file of its own, if there is such a file system.
    FullDisk();

    /// Empties the small file system again.
    ~FullDisk();

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// Why there is no full disk at all, or empty when there is one.
    const std::string& Lacking() const { return m_lacking; }

    /// Why there is no small file system, or empty when there is one.
    const std::string& LackingFileSystem() const { return m_lackingFileSystem; }

    /// Where a file named so would lie: on the full file system, or the device that stands in for it.
    std::string Path(std::string_view name) const;

    /// Frees this many bytes, a multiple of 4096, which the small file system counts in.
    void MakeRoom(size_t bytes) const;

    /// Frees all the space that the filling took.
    void Empty() const;

    /// Takes all the space that is free again.
    bool Fill() const;

private:
    void RemoveAll() const;

    std::string m_folder;  ///< Empty when /dev/full stands in.
    std::string m_lacking;
    std::string m_lackingFileSystem;
};

}  // namespace kiv::test
