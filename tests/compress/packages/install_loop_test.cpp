// The example's loop, which hosts copy.
#include <fstream>

#include "device.h"
#include "install.h"

namespace kiv::test {
namespace {

using os::FileOperation;

/// Each wait delivers a few bytes.
class Trickle : public Download {
public:
    Trickle(std::string path, std::string bytes) : m_path(std::move(path)), m_bytes(std::move(bytes)) {}

    const char* Path() const override { return m_path.c_str(); }
    uint32_t Received() const override { return m_received; }
    bool IsComplete() const override { return m_received == m_bytes.size(); }

    /// Like a downloader that has just finished, it answers false with the last bytes.
    bool WaitForMore() override {
        const std::string slice = m_bytes.substr(m_received, 150);
        std::ofstream(NativePath(m_path), std::ios::binary | std::ios::app) << slice;
        m_received += slice.size();
        return !IsComplete();
    }

private:
    std::string m_path;
    std::string m_bytes;
    uint32_t m_received = 0;
};

class InstallLoop : public Device {
protected:
    InstallLoop() { Lay(""); }

    int Run(const std::string& package, bool downloaded = false) {
        Trickle download(m_package, package);
        while (downloaded && download.WaitForMore()) continue;
        return InstallWhileDownloading(download, m_maps.c_str(), m_progress);
    }

    const Sample m_sample;
    ProgressLog m_log;
    CB_Dialog m_progress{ProgressLog::Function, -1};
};

TEST_F(InstallLoop, OutlastsAnyOneFailedReadOrSeek) {
    for (const FileOperation operation : {FileOperation::Read, FileOperation::Seek}) {
        bool struck = true;
        for (uint64_t nth = 1; struck; ++nth) {
            Lay("");
            const Fault fault(operation, nth, Failure::Once);
            const int result = Run(m_sample.package);
            struck = fault.Struck();
            ASSERT_EQ(result, kPDSDone) << nth;
            ASSERT_EQ(Maps().at("data/roads.dat"), m_sample.roads);
        }
    }
}

TEST_F(InstallLoop, OutlastsTheLeftoversOfAnotherPackage) {
    std::vector<Entry> entries;
    FileTree files;
    for (const std::string name : {"a", "b", "c", "d", "e"}) {
        entries.push_back(Raw(name, "new"));
        files[name] = "new";
        Install({{name + ".part", "old"}});
    }
    m_folder.Write("root/save/NA.xml.part", "<other");
    EXPECT_EQ(Run(Package(entries), /*downloaded=*/true), kPDSDone);
    EXPECT_EQ(Maps(), files);
}

TEST_F(InstallLoop, GivesUpOnDamage) {
    const std::pair<std::string, int> cases[] = {
        {"short", kPDSReadError},
        {m_sample.package.substr(0, m_sample.package.size() - 1), kPDSReadError},
        {Package({}), kPDSBadHeader},
        {Package({{"a", false, 4, 1, "abcd"}, Raw("b", NoiseBytes(900))}), kPDSFileWriteError},
    };
    for (const auto& [package, result] : cases) {
        Lay("");
        EXPECT_EQ(Run(package), result);
    }
}

TEST_F(InstallLoop, GoesOnAfterAPauseAndSeesACancelDuringOne) {
    for (const bool cancel : {false, true}) {
        int queries = 0;
        m_log.cancelWhen = [&] {
            // The handler asks after the signature and the length, and before the header; then the loop asks.
            if (++queries == 4 && !cancel) m_progress.Unpause();
            return cancel;
        };
        Lay("");
        m_progress.Pause();
        EXPECT_EQ(Run(m_sample.package), cancel ? kPDSCancelled : kPDSDone);
    }
}

}  // namespace
}  // namespace kiv::test
