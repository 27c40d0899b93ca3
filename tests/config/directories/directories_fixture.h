/// @file
/// An installation of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/config.h"
#include "support/files.h"
#include "support/text.h"

namespace kiv::test {

/// "RootDir" names an empty folder. A test fills it and calls `Start`.
class DirectoriesTest : public testing::Test {
protected:
    DirectoriesTest() { Configure("\"RootDir\"=\"" + m_root.Path() + "\"\n"); }

    /// Replaces "user.cfg" by these lines of the section "Directories", and starts.
    static void Configure(const std::string& lines) {
        WriteWholeFile(Folder("RuntimeDir") + "user.cfg", "[Directories]\n" + lines);
        Start();
    }

    /// As a new run of the application.
    static void Start() { Config_Reset(); }

    static std::string Folder(const char* key) { return Std(Config_GetDirPathU(key, false)); }

    /// A path below the root folder, as the library spells it.
    std::string InRoot(const std::string& relative) const { return WithBackslashes(m_root.Path(relative)); }

    void InstallNetwork(const std::string& folder) const {
        m_root.Write(folder + "\\00000000.qd", "q");
        m_root.Write(folder + "\\00000000.hsh", "h");
    }

    ScratchFolder m_root;
};

/// Opens what a platform's own manager would use.
struct OpenDirectoryMgr : DirectoryMgr_Win32 {
    using DirectoryMgr::GetFilesToValidate;
    using DirectoryMgr::InitDataDirs;
    using DirectoryMgr::m_stitching;
    using DirectoryMgr::ValidateDirectoryContents;
};

}  // namespace kiv::test
