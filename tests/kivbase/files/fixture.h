/// @file
/// What the tests of the file functions share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "kivbase/files/file_io.h"
#include "support/files.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {

using Names = std::vector<std::string>;

class InScratch : public testing::Test {
protected:
    /// Sets the library up, so that no test counts or fails the calls that takes.
    InScratch() { GetKIVUtilGlobals()->Setup(); }

    KIVustring At(std::string_view relative) const { return Kiv(m_folder.Path(relative)); }
    KIVustring Make(std::string_view relative, std::string_view bytes) const {
        return Kiv(m_folder.Write(relative, bytes));
    }
    FileTree Tree() const { return ReadTree(m_folder.Path()); }

    /// Leaves these files in the folder and nothing else.
    void Reset(const FileTree& files) const {
        m_folder.Clear();
        WriteTree(m_folder.Path(), files);
    }

    ScratchFolder m_folder;
};

/// Bytes with no short period, so that a misplaced block shows.
inline std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i + i / 26 + i / 701) % 26);
    return bytes;
}

inline std::string Read(CKivFileHandleBase& file, uint32_t count) {
    std::string bytes(count, '\0');
    bytes.resize(FileRead(&file, bytes.data(), count));
    return bytes;
}

/// True when the handle took every byte.
inline bool Write(CKivFileHandleBase& file, std::string_view bytes) {
    return FileWrite(&file, bytes.data(), bytes.size()) == bytes.size();
}

inline OpenFile InMemory(std::string_view bytes) {
    return OpenFile(FileOpenMemory(bytes.data(), bytes.size(), kAccessRead));
}

inline Names NamesOf(const ListMgr<KIVustring>& list) {
    Names names;
    for (const KIVustring* name : list) names.push_back(Std(*name));
    return names;
}

}  // namespace kiv::test
