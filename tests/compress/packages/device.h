/// @file
/// A device for each test: a root folder, a save folder and a downloaded package in one scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "compress/pds_handler.h"
#include "config/config.h"
#include "handmade.h"
#include "kivbase/files/file_io.h"
#include "kivbase/messaging/cb_dialog.h"
#include "support/files.h"
#include "support/libraries.h"
#include "support/progress_log.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {

inline constexpr uint32_t kUnlimited = 0xFFFFFFFF;

class Device : public testing::Test {
protected:
    Device() {
        const std::string settings = "[Directories]\n\"RootDir\"=\"" + m_folder.Path("root") + "\"\n";
        MakeFolders(m_folder.Path("root"));
        WriteWholeFile(Std(Config_GetDirPathU("RuntimeDir", true)) + "user.cfg", settings);
        Config_Reset();
    }

    /// Empties the device and gives it a package.
    void Lay(const std::string& package) {
        m_source.reset();
        m_folder.Clear();
        MakeFolders(m_folder.Path("root"));
        m_folder.Write("NA.xpds", package);
    }

    /// Sets up an unpack of the package, from its start, into "root/maps".
    int Begin(CKivPDSHandler& handler, uint32_t budget, CB_Dialog* progress = nullptr) {
        m_source.reset(FileOpen(Kiv(m_package), kAccessRead));
        return handler.SetupUnpack(m_source.get(), Kiv(m_maps), progress, budget);
    }

    int UnpackAtOnce(KivProgressFunction progress = nullptr) const {
        return PDSHandler_Unpack(m_package.c_str(), m_maps.c_str(), false, progress);
    }

    uint32_t Position() const { return FileTell(m_source.get()); }
    FileTree Maps() const { return ReadTree(m_maps); }
    FileTree Saved() const { return ReadTree(m_folder.Path("root/save")); }
    void Install(const FileTree& files) const { WriteTree(m_maps, files); }

    /// Each test sets the libraries up and tears them down, so that one may count what they hold.
    std::optional<Libraries> m_libraries{std::in_place};
    QuickFlushes m_quickFlushes;
    ScratchFolder m_folder;
    const std::string m_package = m_folder.Path("NA.xpds");
    const std::string m_maps = m_folder.Path("root\\maps");
    OpenFile m_source;
};

/// A small package with an entry of every kind, and the files that it installs.
struct Sample {
    std::string roads = TextBytes(1001);
    std::string shapes = NoiseBytes(203);
    std::string archive = ArchiveRecord("inner.txt", "from the archive");
    std::string package = Package({
        Chunked("data\\roads.dat", roads, 400),
        Raw("empty", ""),
        Raw("more\\extra.zip", archive),
        Raw("poly0.cgd", shapes),
    });
    FileTree files = {{"data/roads.dat", roads},
                      {"empty", ""},
                      {"more/inner.txt", "from the archive"},
                      {"poly0.cgd", shapes}};
};

}  // namespace kiv::test
