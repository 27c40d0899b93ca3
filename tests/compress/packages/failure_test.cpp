// Whatever fails, no wrong file gets its final name, and calling again finishes the job.
#include <algorithm>
#include <fstream>
#include <functional>

#include "device.h"
#include "support/power_cut.h"

namespace kiv::test {
namespace {

using os::FileOperation;

bool AsksForRetry(int result) {
    return result == kPDSReadError || result == kPDSHeaderWriteError || result == kPDSFileWriteError ||
           result == kPDSNoSpace;
}

class Failing : public Device {
protected:
    Failing() { StartOver(); }

    /// With old versions of two files, one of them from the archive, and the beginning of another.
    void StartOver() {
        Lay(m_sample.package);
        Install(m_before);
    }

    /// Every file under its final name is as it was before or whole and new.
    void ExpectNoWrongFile() const {
        for (const auto& [name, bytes] : Maps()) {
            if (IsOnTheWay(name)) continue;
            const auto before = m_before.find(name);
            const auto after = m_after.find(name);
            EXPECT_TRUE((before != m_before.end() && before->second == bytes) ||
                        (after != m_after.end() && after->second == bytes))
                << name;
        }
    }

    /// After an abandon with clean-up: no file on the way, and none cut short.
    void ExpectNothingHalfDone() const {
        ExpectNoWrongFile();
        for (const auto& file : Maps()) EXPECT_FALSE(IsOnTheWay(file.first)) << file.first;
        EXPECT_EQ(Saved(), FileTree());
    }

    static bool IsOnTheWay(const std::string& name) {
        return name.ends_with(".part") || name.ends_with(".unzip");
    }

    /// A finished unpack may have set a file aside, or left its archive as it is.
    void ExpectAllDelivered() const {
        FileTree all = ReadTree(m_folder.Path("root/save/xpds_temp"));
        all.merge(Maps());
        for (const auto& [name, bytes] : m_sample.files) {
            if (name == "more/inner.txt" && all.contains("more/extra.zip")) continue;
            EXPECT_TRUE(all.contains(name) && all[name] == bytes) << name;
        }
    }

    void ExpectANewRunFinishes() const {
        EXPECT_EQ(UnpackAtOnce(), kPDSDone);
        EXPECT_EQ(Maps(), m_sample.files);
        EXPECT_FALSE(Saved().contains("NA.xml") || Saved().contains("NA.xml.part"));
    }

    const Sample m_sample;
    const FileTree m_before = {{"data/roads.dat", "old"},
                               {"more/inner.txt", "old"},
                               {"poly0.cgd.part", m_sample.shapes.substr(0, 50)}};
    /// Every file that the unpack names, the archive before it is expanded included.
    const FileTree m_after = [this] {
        FileTree files = m_sample.files;
        files.emplace("more/extra.zip", m_sample.archive);
        return files;
    }();
};

TEST_F(Failing, EachFileOperationInTurn) {
    for (const Failure failure : {Failure::Once, Failure::ForGood}) {
        CKivPDSHandler handler;
        int result = kPDSDone;
        FailEachInTurn(
            Resource::File, failure, [&] { result = Begin(handler, kUnlimited); },
            [&](bool struck) {
                ExpectNoWrongFile();
                if (result != kPDSDone) {
                    EXPECT_TRUE(struck && (AsksForRetry(result) || result == kPDSNoSource)) << result;
                    result = handler.CanContinueUnpack() ? handler.ContinueUnpack(kUnlimited)
                                                         : Begin(handler, kUnlimited);
                    EXPECT_EQ(result, kPDSDone);
                }
                ExpectAllDelivered();
                if (Maps() != m_sample.files) ExpectANewRunFinishes();
                StartOver();
            });
    }
}

TEST_F(Failing, EachAllocationInTurn) {
    m_libraries.reset();
    const int64_t blocks = LiveBlocks();
    m_libraries.emplace();
    int result = kPDSDone;
    FailEachInTurn(
        Resource::Allocation, Failure::Once, [&] { result = UnpackAtOnce(); },
        [&](bool) {
            EXPECT_TRUE(result == kPDSDone || AsksForRetry(result) || result == kPDSBadHeader) << result;
            ExpectNoWrongFile();
            if (Maps() != m_sample.files) ExpectANewRunFinishes();
            StartOver();
        });
    // The out-of-memory handler frees what the libraries keep for later, and the pools then lay out what is
    // made again differently: only the count after a teardown shows a leak.
    m_libraries.reset();
    EXPECT_EQ(LiveBlocks(), blocks);
}

class PowerCut : public PowerCutTest<Failing> {
protected:
    /// Abandons the unpack in a new handler, once it has the list and before it touches an entry.
    void AbandonWithCleanUp() {
        const FileTree saved = Saved();
        const auto part = saved.find("NA.xml.part");
        const size_t headerLeft =
            DataStart(m_sample.package) - kPreamble - (part == saved.end() ? 0 : part->second.size());
        CKivPDSHandler handler;
        EXPECT_EQ(Begin(handler, headerLeft), kPDSBudgetUsed);
        handler.ResetUnpackMembers(true);
    }
};

TEST_P(PowerCut, AtEachChangeOfTheDiskWhileUnpacking) {
    enum Row { kResume, kAbandon, kRows };
    CutEverywhere(
        GetParam(), [this] { return UnpackAtOnce() == kPDSDone; }, [this] { StartOver(); }, kRows,
        [this](size_t row) {
            ExpectNoWrongFile();
            if (row == kAbandon) {
                AbandonWithCleanUp();
                ExpectNothingHalfDone();
            }
            ExpectANewRunFinishes();
        });
}

TEST_P(PowerCut, AtEachChangeOfTheDiskWhilePacking) {
    const std::string older = Package({Raw("older", "an older package")});
    const std::string in = m_folder.Path("in");
    const auto restore = [&] {
        Lay(older);
        WriteTree(in, m_sample.files);
    };
    const auto pack = [&] {
        std::vector<const char*> names;
        for (const auto& file : m_sample.files) names.push_back(file.first.c_str());
        return PDSHandler_Pack(in.c_str(), names.data(), names.size(), m_package.c_str(),
                               WithBackslashes(in).c_str(), nullptr);
    };
    restore();
    ASSERT_TRUE(pack());
    const std::string whole = m_folder.Read("NA.xpds");
    restore();

    CutEverywhere(GetParam(), pack, restore, 1, [&](size_t) {
        const std::string left = m_folder.Read("NA.xpds");
        EXPECT_TRUE(left == older || left == whole);
        EXPECT_TRUE(pack());
        EXPECT_TRUE(m_folder.Read("NA.xpds") == whole);
        EXPECT_FALSE(m_folder.Has("NA.xpds.part") || m_folder.Has("NA.xpds.tmp"));
    });
}

INSTANTIATE_TEST_SUITE_P(Shares, PowerCut, testing::ValuesIn(CutShares()));

TEST_F(Failing, AFailedWriteHasTheCodeOfItsUnitAndARawFileGoesOnWhereItWas) {
    const std::string large = NoiseBytes(3 * 0x20000);
    const std::string package = Package({Chunked("text", m_sample.roads), Raw("large", large)});
    Lay(package);
    CKivPDSHandler handler;
    Begin(handler, 0);
    const auto failWrite = [&](uint64_t nth) {
        const Fault fault(FileOperation::Write, nth);
        return handler.ContinueUnpack(kUnlimited);
    };
    EXPECT_EQ(failWrite(1), kPDSHeaderWriteError);
    EXPECT_EQ(Position(), kPreamble);
    EXPECT_EQ(failWrite(2), kPDSReadError);
    EXPECT_EQ(Position(), DataStart(package));
    EXPECT_EQ(failWrite(4), kPDSFileWriteError);
    EXPECT_EQ(Position(), package.size() - 0x20000);
    EXPECT_EQ(handler.ContinueUnpack(0x20001), kPDSDone);
    EXPECT_TRUE(Maps().at("large") == large);
}

TEST_F(Failing, NoFileIsNamedBeforeItIsOnTheDisk) {
    const Fault fault(FileOperation::Flush, 1);
    EXPECT_EQ(UnpackAtOnce(), kPDSFileWriteError);
    EXPECT_FALSE(Maps().contains("data/roads.dat"));
}

TEST_F(Failing, OnlyTheRoomWhereTheFilesGoCounts) {
    // A root folder that is gone has no room, but the files go elsewhere.
    MakeFolders(m_folder.Path("card"));
    Config_SetDirPath("RootDir", Kiv(m_folder.Path("card")));
    Config_SetDirPath("LRGlobalSaveDir", Kiv(m_folder.Path("root")));
    Config_Reset();
    std::filesystem::remove(NativePath(m_folder.Path("card")));
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_EQ(Maps(), m_sample.files);
}

/// Room has nothing to do with it, so the answer is not the one that asks the host to wait for room.
TEST_F(Failing, ASaveFolderThatCannotHoldTheHeaderSaysSo) {
    const std::string save = m_folder.Path("root/save");
    const std::function<void()> spoilers[] = {
        [&] { m_folder.Write("root/save", "a file in the way"); },
        [&] {
            MakeFolders(save);
            MakeReadOnly(save);
        },
    };
    for (const auto& spoil : spoilers) {
        StartOver();
        spoil();
        // Some users may write in a read-only folder.
        if (std::ofstream(NativePath(save + "/probe"))) continue;
        for (int call = 0; call < 2; ++call) EXPECT_EQ(UnpackAtOnce(), kPDSHeaderWriteError);
        EXPECT_EQ(Maps(), m_before);
        MakeWritable(save);
    }
}

TEST_F(Failing, AFullDiskWhileTheArchiveIsExpandedLeavesItsOldFile) {
    // Each of these operations is, for a file of the archive, the last of its kind in an unpack from here.
    FileTree named = m_after;
    named["more/inner.txt"] = "old";
    for (const FileOperation operation : {FileOperation::Write, FileOperation::Flush, FileOperation::Move}) {
        SCOPED_TRACE(static_cast<int>(operation));
        const auto layNamed = [&] {
            Lay(m_sample.package);
            Install(named);
        };
        layNamed();
        uint64_t calls = 0;
        {
            const Fault counter(operation, Fault::kNever);
            EXPECT_EQ(UnpackAtOnce(), kPDSDone);
            calls = counter.Calls();
        }
        layNamed();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Fault fullDisk(operation, calls);
            EXPECT_EQ(UnpackAtOnce(), kPDSDone);
            EXPECT_EQ(Maps(), named);
        }
        EXPECT_EQ(UnpackAtOnce(), kPDSDone);
        EXPECT_EQ(Maps(), m_sample.files);
    }
}

TEST_F(Failing, AFileThatCannotBeReplacedIsSetAside) {
    MakeReadOnly(m_folder.Path("root/maps/data/roads.dat"));
    MakeFolders(m_folder.Path("root/maps/more/extra.zip"));
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_EQ(Maps().at("data/roads.dat"), "old");
    EXPECT_EQ(Saved(), (FileTree{{"xpds_temp/data/roads.dat", m_sample.roads},
                                 {"xpds_temp/more/inner.txt", "from the archive"}}));

    // A run that was stopped after this must be able to finish, but another version there is not replaced.
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_FALSE(Maps().contains("data/roads.dat.part"));
    m_folder.Write("root/save/xpds_temp/data/roads.dat", NoiseBytes(m_sample.roads.size()));
    EXPECT_EQ(UnpackAtOnce(), kPDSFileWriteError);
}

}  // namespace
}  // namespace kiv::test
