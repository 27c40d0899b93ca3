// Running out of memory while packing and unpacking: success means all is right, a failure spoils nothing,
// and the next try gets through.
#include <set>

#include "compress/compress.h"
#include "kivbase/messaging/callbacks.h"
#include "support/libraries.h"
#include "support/stored_bytes.h"
#include "sweep.h"

namespace kiv::test {
namespace {

class Packages : public Sweep {
protected:
    using Call = std::function<bool()>;

    // The settings go into the current folder, not into m_folder, so Lay does not clear them and
    // Files does not list them. Their RootDir points back at m_folder.
    Packages() {
        WriteWholeFile("user.cfg",
                       "[Data]\n\"CurrentRevision\"=7\n[Directories]\n\"RegionDir\"=\"NA\"\n"
                       "\"RootDir\"=\"" +
                           m_folder.Path() + "\"\n");
    }
    ~Packages() override { std::filesystem::remove("user.cfg"); }

    void Lay(const FileTree& files) const {
        m_folder.Clear();
        WriteTree(m_folder.Path(), files);
    }

    FileTree Files() const { return ReadTree(m_folder.Path()); }

    /// The files after one run of `call` with memory to spare.
    FileTree Outcome(const FileTree& before, const Call& call) const {
        Lay(before);
        const Libraries libraries;
        EXPECT_TRUE(call());
        return Files();
    }

    /// `mayBePartial` names the files that a failed call may leave in any state.
    void Check(const FileTree& before, const Call& call,
               const std::function<bool(std::string_view)>& mayBePartial) {
        // If the reference run fails, HasFailure keeps the sweep from starting its first round, so
        // nothing is compared with a bad reference.
        const FileTree after = Outcome(before, call);
        const auto holds = [](const FileTree& files, const FileTree::value_type& file) {
            return files.contains(file.first) && files.at(file.first) == file.second;
        };
        const auto expectNothingSpoilt = [&] {
            const FileTree now = Files();
            // A file may hold its old bytes or its new ones, but no mixture, unless mayBePartial
            // excuses it. A stray file that is in neither tree fails as well.
            for (const auto& file : now) {
                EXPECT_TRUE(holds(before, file) || holds(after, file) || mayBePartial(file.first))
                    << file.first;
            }
            // Looking from the other side finds files that went missing. One that is alike in both
            // trees must still be there, while one that the call replaces or removes may be gone
            // for now.
            for (const auto& file : before)
                EXPECT_TRUE(holds(now, file) || !holds(after, file)) << file.first;
        };

        bool done = false;
        std::set<FileTree> leftBehind;  // the next try is made once from each
        FailEachAllocation({
            .prepare =
                [&] {
                    Lay(before);
                    DKIV_InvokeCallback(EMsgFreeMemory);  // so that the engines are built again
                },
            .attempt = [&] { done = call(); },
            .check =
                [&](bool) {
                    // A success is always checked. A failure is skipped when an earlier one left
                    // the very same files, because the second try would start from the same tree.
                    if (!done && !leftBehind.insert(Files()).second) return;
                    expectNothingSpoilt();
                    // After a failure the call runs again with memory to spare, on the files just
                    // as they were left, with no Lay in between.
                    EXPECT_TRUE(done || call());
                    // The allowance for partial files ends here: whatever the failed try left half
                    // done must by now be finished or gone.
                    EXPECT_EQ(Files(), after);
                },
        });
    }

    bool Pack() {
        return PDSHandler_Pack(m_in.c_str(), m_names, 3, m_package.c_str(), m_in.c_str(), nullptr);
    }
    bool PackLegacy() { return Comp_PackFiles_Legacy(m_in.c_str(), m_names, 2, m_package.c_str(), nullptr); }

    static bool IsThePackage(std::string_view name) { return name.starts_with("package"); }

    static FileTree Sources() {
        return {{"in/NA/roads.dat", TextBytes(300)},
                {"in/noise", NoiseBytes(20)},
                {"in/pack.zip", Little(1) + Little(7) + Little(5) + "inner" + StoredBlock("i")}};
    }

    // The order matters: PackLegacy and the Archive test pass a count of 2 and so take the first
    // two names, leaving out pack.zip even though Sources lays it.
    const char* m_names[3] = {"NA\\roads.dat", "noise", "pack.zip"};
    const std::string m_in = WithBackslashes(m_folder.Path("in\\"));
    const std::string m_out = m_folder.Path("out\\");
    const std::string m_package = m_folder.Path("package");
};

INSTANTIATE_TEST_SUITE_P(, Packages, kShortages, NameOf);

TEST_P(Packages, Pack) {
    Check(
        Sources(), [this] { return Pack(); }, IsThePackage);
}

TEST_P(Packages, Unpack) {
    // Check lays only this tree, so the sources that Outcome packed are gone. Beside the package
    // lie an older file, a left-over ".part" and a file outside the package, which must survive.
    const FileTree before{{"package", Outcome(Sources(), [this] { return Pack(); })["package"]},
                          {"out/NA/7/roads.dat", "an old version"},
                          {"out/noise.part", NoiseBytes(10)},
                          {"out/other", "not listed"}};
    const auto unpack = [this] {
        // An archive still in place makes the attempt count as not done, so Check calls once more
        // and then expects it to be gone.
        return PDSHandler_Unpack(m_package.c_str(), m_out.c_str(), false, nullptr) == kPDSDone &&
               !m_folder.Has("out/pack.zip");  // an archive that cannot be expanded stays, and is no failure
    };
    Check(before, unpack, [](std::string_view name) {
        return name.ends_with(".part") || name == "save/package.xml" || name == "out/pack.zip";
    });
}

TEST_P(Packages, PackLegacy) {
    Check(
        Sources(), [this] { return PackLegacy(); }, IsThePackage);
}

TEST_P(Packages, UnpackLegacy) {
    const FileTree before{{"package", Outcome(Sources(), [this] { return PackLegacy(); })["package"]}};
    const auto unpack = [this] {
        return Comp_UnpackFiles_Legacy(m_package.c_str(), m_out.c_str(), true, nullptr);
    };
    // The outputs themselves are excused here, and not just ".part" files. No older copies of them
    // are laid, so none can be lost.
    Check(before, unpack,
          [](std::string_view name) { return name == "out/NA/roads.dat" || name == "out/noise"; });
}

TEST_P(Packages, Archive) {
    const auto archive = [this] {
        // Zero means success for this call, so it is turned into the bool that Check expects.
        return Comp_ZipFiles(m_in.c_str(), m_names, 2, m_package.c_str(), nullptr) == 0;
    };
    Check(Sources(), archive, IsThePackage);
}

}  // namespace
}  // namespace kiv::test
