// Whatever fails, no wrong file gets its final name, and calling again finishes the job.
#include <fstream>

#include "device.h"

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

    /// With an old version of one file, and the beginning of another.
    void StartOver() {
        Lay(m_sample.package);
        Install({{"data/roads.dat", "old"}, {"poly0.cgd.part", m_sample.shapes.substr(0, 50)}});
    }

    void ExpectNoWrongFile() const {
        const FileTree maps = Maps();
        for (const char* name : {"data/roads.dat", "empty", "poly0.cgd"}) {
            const auto file = maps.find(name);
            if (file == maps.end() || file->second == "old") continue;
            EXPECT_EQ(file->second, m_sample.files.at(name)) << name;
        }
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
    ExpectANewRunFinishes();  // Fills the pools.
    StartOver();
    const int64_t blocks = LiveBlocks();
    int result = kPDSDone;
    FailEachInTurn(
        Resource::Allocation, Failure::Once, [&] { result = UnpackAtOnce(); },
        [&](bool) {
            EXPECT_TRUE(result == kPDSDone || AsksForRetry(result) || result == kPDSBadHeader) << result;
            ExpectNoWrongFile();
            if (Maps() != m_sample.files) ExpectANewRunFinishes();
            StartOver();
        });
    EXPECT_LE(LiveBlocks(), blocks);
}

class PowerCut : public Failing {
protected:
    struct Cut {
        int operation;
        uint64_t nth;
    };

    /// Dying at any other operation leaves the disk as dying at the next of these does.
    std::vector<Cut> ListCuts() {
#ifdef _WIN32
        constexpr uint64_t kStride = 4;  // Starting a process is slow.
#else
        constexpr uint64_t kStride = 1;
#endif
        using enum FileOperation;
        std::vector<Cut> cuts;
        for (const FileOperation operation : {Open, Write, Flush, Close, Create, Move, Erase}) {
            const Fault counter(operation, Fault::kNever);
            EXPECT_EQ(UnpackAtOnce(), kPDSDone);
            for (uint64_t nth = 1; nth <= counter.Calls(); nth += kStride) {
                cuts.push_back({static_cast<int>(operation), nth});
            }
            StartOver();
        }
        return cuts;
    }

    /// Each child runs the test anew. It takes its cut from a file, to spare it the listing.
    static constexpr char kCutFile[] = "next-cut.txt";

    void UnpackUntilTheCut() const {
        Cut cut{};
        std::ifstream(kCutFile) >> cut.operation >> cut.nth;
        const Fault death(static_cast<FileOperation>(cut.operation), cut.nth, Failure::Death);
        UnpackAtOnce();
    }
};

TEST_F(PowerCut, AtEachChangeOfTheDisk) {
    const bool inChild = testing::internal::InDeathTestChild();
    const std::vector<Cut> cuts = inChild ? std::vector<Cut>() : ListCuts();
    for (size_t index = 0; inChild || index < cuts.size(); ++index) {
        if (!inChild) std::ofstream(kCutFile) << cuts[index].operation << ' ' << cuts[index].nth;
        EXPECT_EXIT(UnpackUntilTheCut(), testing::ExitedWithCode(kDeathExitCode), "");
        if (inChild) continue;
        SCOPED_TRACE(ReadWholeFile(kCutFile));
        ExpectNoWrongFile();
        ExpectANewRunFinishes();
    }
}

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

TEST_F(Failing, LackOfRoomErasesNothingAndCanBeRetried) {
    // The room for the files is that of the root folder, and a folder that is gone has none.
    MakeFolders(m_folder.Path("card"));
    Config_SetDirPath("RootDir", Kiv(m_folder.Path("card")));
    Config_SetDirPath("LRGlobalSaveDir", Kiv(m_folder.Path("root")));
    Config_Reset();
    std::filesystem::remove(NativePath(m_folder.Path("card")));
    const FileTree before = Maps();

    CKivPDSHandler handler;
    EXPECT_EQ(Begin(handler, kUnlimited), kPDSNoSpace);
    EXPECT_EQ(Maps(), before);
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSNoSpace);
    MakeFolders(m_folder.Path("card"));
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSDone);
    EXPECT_EQ(Maps(), m_sample.files);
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
