/// @file
/// A file on its way to the disk, under a name that says it is not complete.
#pragma once

#include <span>

#include "compress/archive/temporary_name.h"
#include "kivbase/files/file_io.h"

namespace kiv::xpds {

inline constexpr char kPartSuffix[] = ".part";

/// The file followed by the suffix, or a marked name when that would be too long for the folder. Empty
/// without memory.
inline KIVustring PartPath(const KIVustring& file) {
    return TemporaryName(file, kPartSuffix);
}

/// Only grows at its end, so whatever survives a failure is a beginning of the file, and its length says
/// where to go on. Destroying it leaves it on the disk.
class PartFile {
public:
    /// Starts an empty part, with any folders that it needs.
    [[nodiscard]] bool Create(const KIVustring& path);

    /// Goes on at the end of a part.
    [[nodiscard]] bool Resume(const KIVustring& path);

    bool IsOpen() const { return m_file != nullptr; }
    const KIVustring& Path() const { return m_path; }
    uint64_t Length() const { return m_length; }

    /// After a failure `Length` is what really reached the file, or else the part is closed.
    [[nodiscard]] bool Append(std::span<const uint8_t> bytes);

    /// Closes the part, as `CloseWritten` does.
    [[nodiscard]] bool Finish(bool durably);

    /// Closes and erases the part.
    void Discard();

private:
    OpenFile m_file;
    KIVustring m_path;
    uint64_t m_length = 0;
};

}  // namespace kiv::xpds
