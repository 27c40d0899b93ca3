/// @file
/// Writing a new version of a file without giving up the old one before the new one is whole.
#pragma once

#include <string_view>

#include "compress/archive/temporary_name.h"
#include "kivbase/files/file_io.h"

namespace kiv {

/// Written beside the file, under a temporary name, and put in its place in one step only once it is whole
/// and on the disk. So whatever stops the writing, a kill, a power cut or a full disk, the file is its old
/// version or the whole new one. Dropped before `Commit`, it erases what it wrote; a kill leaves that under
/// the temporary name, which the next writer of the file overwrites.
class Replacement {
public:
    Replacement() = default;
    ~Replacement() { Abandon(); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    /// Creates the temporary file for `path`, with any folders that it needs, under a name that `taken`
    /// does not hold. False when it cannot be had.
    [[nodiscard]] bool Begin(const KIVustring& path, std::string_view suffix,
                             const TakenNames* taken = nullptr);

    /// Null before `Begin` and after the end.
    CKivFileHandleBase* File() const { return m_file.get(); }
    const KIVustring& TemporaryPath() const { return m_temporary; }

    /// Flushes to the disk, closes and replaces the file. False when any of that fails, and then the old
    /// version stays and the new one is gone.
    [[nodiscard]] bool Commit();

    /// Closes and erases the new version.
    void Abandon();

private:
    OpenFile m_file;
    KIVustring m_path;
    KIVustring m_temporary;
};

}  // namespace kiv
