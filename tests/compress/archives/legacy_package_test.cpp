/*
 * Writes and reads packages in two forms, stored and compressed, and compares them byte for byte
 * with ones built by the helpers below. Head and Chunk make the parts of a record; Stored and
 * Compressed put the marks and the closing number around them. The fixture packs from `in`, lays a
 * package alone in the scratch folder and unpacks it to `out`, so the whole tree shows what a call
 * wrote, kept or removed. Later tests cancel, fail file operations or cut runs short, and expect
 * files to be old or whole.
 */
#include "compress/legacy_package.h"

#include <gtest/gtest.h>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callback_data.h"
#include "kivbase/messaging/callback_manager.h"
#include "kivbase/messaging/cb_dialog.h"
#include "support/files.h"
#include "support/power_cut.h"
#include "support/progress_log.h"
#include "support/seam.h"
#include "support/stored_bytes.h"
#include "support/text.h"

namespace kiv::test {
namespace {

// The most raw bytes a chunk may hold, 130816; a package whose chunk has one more is refused.
constexpr size_t kChunk = 0x1FF00;
const std::string kInverted = "\x30\x51\x66\x1B\xFE\xDF\x4F\x31\xE9\xE9\x77";

// Both numbers take four bytes, so Head("a", 3) is 4 + 1 + 4 = 9 bytes. The length is that of the
// raw file in both forms.
std::string Head(const std::string& name, uint64_t length) {
    return Little(name.size()) + name + Little(length);
}

// Takes a ready block and a separate raw length, so that a test can make the two disagree.
std::string Chunk(const std::string& block, uint64_t rawLength) {
    return Little(block.size()) + Little(rawLength) + block;
}

std::string Chunk(const std::string& data) {
    return Chunk(EncodedBlock(data), data.size());
}

// The last number is the size of the whole package: the 26 bytes beyond the records are the two
// signatures and the number itself.
std::string Stored(const std::string& records) {
    return kSignatureBytes + records + kSignatureBytes + Little(records.size() + 26);
}

// Here the last number is the size the same files have in the stored form, not the size of this
// package.
std::string Compressed(const std::string& records, uint64_t total = 0) {
    return kInverted + records + kInverted + Little(total);
}

class LegacyPackage : public testing::Test {
protected:
    bool Pack(std::vector<const char*> names, bool compress, CB_Dialog* progress = nullptr) const {
        ListMgr<KIVustring> list;
        for (const char* name : names) list.Add(KIVustring(name));
        return Comp_PackFiles(Kiv(m_folder.Path("in")), list, Kiv(m_package), compress, progress);
    }

    // Clears the folder first, so files for `in` or `out` have to be written after this call.
    void Lay(const std::string& package) const {
        m_folder.Clear();
        m_folder.Write("package", package);
    }

    // The package is gone after a success and stays after a failure, so a second successful call
    // needs it laid again.
    bool Unpack(KivProgressFunction progress = nullptr) const {
        return Comp_UnpackFiles_Legacy(m_package.c_str(), m_folder.Path("out").c_str(), true, progress);
    }

    FileTree Tree() const { return ReadTree(m_folder.Path()); }

    QuickFlushes m_quickFlushes;
    ScratchFolder m_folder;
    const std::string m_package = m_folder.Path("package");
    // Long enough for two chunks, the second of 300 bytes.
    const std::string m_large = TextBytes(kChunk + 300);
};

TEST_F(LegacyPackage, BothFormsAreWrittenAsLaidDownAndReadBack) {
    const std::string stored = Stored(Head("./Dir/File.TXT", m_large.size()) + m_large + Head("empty", 0));
    const std::string chunks = Chunk(m_large.substr(0, kChunk)) + Chunk(m_large.substr(kChunk));
    const std::string compressed =
        Compressed(Head("./Dir/File.TXT", m_large.size()) + chunks + Head("empty", 0), stored.size());

    for (const bool compress : {false, true}) {
        WriteTree(m_folder.Path("in"), {{"Dir/File.TXT", m_large}, {"empty", ""}});
        ASSERT_TRUE(Pack({"./Dir/File.TXT", "empty"}, compress));
        const std::string& package = compress ? compressed : stored;
        EXPECT_TRUE(m_folder.Read("package") == package);

        Lay(package);
        ProgressLog log;
        EXPECT_TRUE(Unpack(ProgressLog::Function));
        // Both packages hold the name as given; unpacking the compressed form puts it in lower
        // case, while the stored form keeps it.
        const char* name = compress ? "out/dir/file.txt" : "out/Dir/File.TXT";
        EXPECT_TRUE(Tree() == (FileTree{{name, m_large}, {"out/empty", ""}}));
        // Progress counts one step for two package bytes and has to end exactly on the announced
        // total.
        EXPECT_EQ(log.Values(PBMsgSetNumSteps), std::vector<int>{static_cast<int>(package.size() / 2)});
        EXPECT_EQ(log.position, static_cast<int>(package.size() / 2));
    }
}

TEST_F(LegacyPackage, AMissingFileEndsAPackageThatHoldsTheEarlierOnes) {
    m_folder.Write("in/a", "abc");
    m_folder.Write("in/b", "b");
    const std::string base = m_folder.Path("in");
    const char* names[] = {"a", "missing", "b"};
    ProgressLog log;
    EXPECT_FALSE(Comp_PackFiles_Legacy(base.c_str(), names, 3, m_package.c_str(), ProgressLog::Function));
    // The package is closed properly after the first file, with a size of 12 + 26 = 38, though the
    // call failed. `b` exists, so its absence shows that packing stopped.
    EXPECT_EQ(m_folder.Read("package"), Stored(Head("a", 3) + "abc"));
    EXPECT_EQ(log.Texts(PBMsgLine1), (std::vector{base + "\\a", base + "\\missing"}));
    EXPECT_EQ(log.position, 2);
    EXPECT_FALSE(Comp_PackFiles_Legacy(base.c_str(), names, 0, m_package.c_str(), nullptr));
}

TEST_F(LegacyPackage, AHostilePackageFailsAndWritesNoData) {
    const std::string good = Head("a", 3) + "abc";
    // The first cases lack a mark, state a wrong size (7 where 38 is right) or mix the marks of
    // both forms. Then come lengths that run past the records and names that lead out of the
    // folder or to a device. The compressed ones lack a chunk or have lengths that disagree. The
    // block size 0xFFFFFFF8 plus the eight bytes of a chunk's head is 0 in 32 bits, so a plain sum
    // would seem to fit.
    for (const std::string& package : {
             std::string(),
             kSignatureBytes + Little(15),
             kSignatureBytes + good + kSignatureBytes + Little(7),
             kSignatureBytes + good + kInverted + Little(good.size() + 26),
             Stored("abcd"),
             Stored(Little(0xFFFFFFFF) + good),
             Stored(Head("a", 4) + "abc"),
             Stored(Head("../x", 1) + "x"),
             Stored(Head(".\\sub\\..\\..\\x", 1) + "x"),
             Stored(Head("./C:x", 1) + "x"),
             Stored(Head("sub/Nul:", 1) + "x"),
             Compressed(Head("a", 3)),
             Compressed(Head("a", 3) + Chunk("abcd")),
             Compressed(Head("a", 4) + Chunk(StoredBlock("abc"), 4)),
             Compressed(Head("a", 4) + Little(0xFFFFFFF8) + Little(4) + StoredBlock("abcd")),
             Compressed(Head("a", kChunk + 1) + Chunk(m_large.substr(0, kChunk + 1))),
         }) {
        Lay(package);
        EXPECT_FALSE(Unpack());
        FileTree tree = Tree();
        // Bad data may be noticed only after `out/a` was created, so an empty file is let through,
        // but not one with a single byte in it.
        std::erase_if(tree, [](const auto& file) { return file.first == "out/a" && file.second.empty(); });
        EXPECT_EQ(tree, (FileTree{{"package", package}}));
    }
}

// With no destination `/x` would lie at the root of the drive; with `out` in front it becomes
// `out/x`. The refused first call leaves the package for the second.
TEST_F(LegacyPackage, ALeadingSeparatorIsSafeOnlyUnderAFolder) {
    Lay(Stored(Head("/x", 1) + "x"));
    EXPECT_FALSE(Comp_UnpackFiles(Kiv(m_package), "", false, nullptr));
    EXPECT_TRUE(Unpack());
    EXPECT_EQ(Tree(), (FileTree{{"out/x", "x"}}));
}

TEST_F(LegacyPackage, ACancelStopsAfterThePieceInHandAndKeepsTheOldFile) {
    Lay(Compressed(Head("a", 6) + Chunk("abc") + Chunk("def")));
    m_folder.Write("out/a", "old");
    ProgressLog log;
    // Asks to cancel once the temporary file exists, so the stop falls while `a` is being written.
    log.cancelWhen = [&] { return m_folder.Has("out/a.part"); };
    EXPECT_FALSE(Unpack(ProgressLog::Function));
    // The package is compared with itself, since only its presence matters here; the `.part` file
    // must be gone.
    EXPECT_EQ(Tree(), (FileTree{{"package", Tree().at("package")}, {"out/a", "old"}}));
}

TEST_F(LegacyPackage, NoFileOnItsWayTakesTheNameOfAnotherFileOfThePackage) {
    // The temporary name of `A` would be `A.part`, which is the first file's name when case is
    // ignored.
    const std::string package = Stored(Head("a.part", 5) + "first" + Head("A", 6) + "second");
    Lay(package);
    EXPECT_TRUE(Unpack());
    EXPECT_EQ(Tree(), (FileTree{{"out/a.part", "first"}, {"out/A", "second"}}));

    // A file named like the package would take its place while it is read.
    Lay(Stored(Head("x", 1) + "x" + Head("PACKAGE", 3) + "new"));
    EXPECT_FALSE(Comp_UnpackFiles(Kiv(m_package), Kiv(m_folder.Path()), true, nullptr));
    EXPECT_EQ(m_folder.Read("package"), Stored(Head("x", 1) + "x" + Head("PACKAGE", 3) + "new"));
}

TEST_F(LegacyPackage, APackageWithANameThatCannotBeInstalledWritesNothing) {
    const std::string x = Head("x", 3) + "new";
    // `x` comes first and is good, so finding it unchanged proves that the names are checked
    // before anything is written. The clashing names differ only in case, in the kind of separator
    // or in trailing dots and spaces, which Windows ignores.
    const struct {
        std::string package;
        bool inPackageFolder;  ///< Unpacked beside the package, not into "out".
    } cases[] = {
        {Stored(x + Head("d/Readme.txt", 1) + "1" + Head("d\\README.txt", 1) + "2"), false},
        {Stored(x + Head("a.txt", 1) + "1" + Head("A.TXT .", 1) + "2"), false},
        {Compressed(x + Head("B", 1) + Chunk("1") + Head("b", 1) + Chunk("2")), false},
        {Stored(x + Head("what?.txt", 1) + "1"), false},
        {Stored(x + Head("a|b", 1) + "1"), false},
        {Stored(x + Head("Package", 1) + "1"), true},
    };
    for (const auto& [package, inPackageFolder] : cases) {
        Lay(package);
        const std::string destination = inPackageFolder ? m_folder.Path() : m_folder.Path("out");
        m_folder.Write(inPackageFolder ? "x" : "out/x", "old");
        const FileTree before = Tree();
        EXPECT_FALSE(Comp_UnpackFiles_Legacy(m_package.c_str(), destination.c_str(), true, nullptr));
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(LegacyPackage, ANameTooLongForItsTemporaryNameIsWrittenAllTheSame) {
    // With `.part` added, 251 characters become 256, one more than a file name may have; 255 is
    // the longest name allowed.
    for (const size_t length : {251, 255}) {
        const std::string name(length, 'n');
        Lay(Stored(Head(name, 4) + "long"));
        EXPECT_TRUE(Unpack()) << length;
        EXPECT_EQ(Tree(), (FileTree{{"out/" + name, "long"}}));
    }
    Lay(Stored(Head(std::string(256, 'n'), 4) + "long"));
    EXPECT_FALSE(Unpack());
}

using KilledLegacyPackage = PowerCutTest<LegacyPackage>;

TEST_P(KilledLegacyPackage, LeavesEachFileOldOrWhole) {
    const FileTree before = {{"out/a", "old"}, {"out/b", "old"}};
    const FileTree after = {{"out/a", m_large}, {"out/b", "bb"}};
    const std::string package = Stored(Head("a", m_large.size()) + m_large + Head("b", 2) + "bb");
    const auto restore = [&] {
        Lay(package);
        WriteTree(m_folder.Path(), before);
    };
    restore();
    const auto unpack = [&] { return Unpack(); };
    CutEverywhere(GetParam(), unpack, restore, 1, [&](size_t) {
        for (const auto& [name, bytes] : Tree()) {
            // A temporary file may hold anything after a cut, so it is not judged here.
            if (name == "package" || name.ends_with(".part")) continue;
            EXPECT_TRUE(bytes == before.at(name) || bytes == after.at(name)) << name;
        }
        // Without the package there is no second chance, so the files must all be new already.
        // With it, another run has to finish the work and clear leftover `.part` files.
        if (m_folder.Has("package")) {
            EXPECT_TRUE(Unpack());
        }
        EXPECT_TRUE(Tree() == after);
        restore();
    });
}

TEST_P(KilledLegacyPackage, LeavesTheOlderPackageOrTheNewOne) {
    WriteTree(m_folder.Path("in"), {{"a", m_large}, {"b", "bb"}});
    const auto pack = [&] { return Pack({"a", "b"}, true); };
    ASSERT_TRUE(pack());
    const std::string whole = m_folder.Read("package");
    const auto restore = [&] { m_folder.Write("package", "older"); };
    restore();
    CutEverywhere(GetParam(), pack, restore, 1, [&](size_t) {
        const std::string left = m_folder.Read("package");
        EXPECT_TRUE(left == "older" || left == whole);
        EXPECT_TRUE(pack());
        EXPECT_TRUE(m_folder.Read("package") == whole);
        EXPECT_FALSE(m_folder.Has("package.part"));
        restore();
    });
}

INSTANTIATE_TEST_SUITE_P(Shares, KilledLegacyPackage, testing::ValuesIn(CutShares()));

TEST_F(LegacyPackage, NoFileFailureIsReportedAsSuccess) {
    // 49 is the stored size: 9 + 3 bytes for `a`, 9 + 2 for `b` and 26 around them.
    const std::string package = Compressed(Head("a", 3) + Chunk("abc") + Head("b", 2) + Chunk("de"), 49);
    bool succeeded = false;
    WriteTree(m_folder.Path("in"), {{"a", "abc"}, {"b", "de"}});
    // A failure is accepted only when the fault struck; a success must have written the exact
    // package, even if it did.
    FailEachInTurn(
        Resource::File, Failure::Once,
        [&] {
            succeeded = Pack({"a", "b"}, true);
        },
        [&](bool struck) { EXPECT_TRUE(succeeded ? m_folder.Read("package") == package : struck); });

    Lay(package);
    FailEachInTurn(
        Resource::File, Failure::Once, [&] { succeeded = Unpack(); },
        [&](bool struck) {
            const FileTree whole = {{"a", "abc"}, {"b", "de"}};
            // A failed run must keep the package, as the files in `out` may be incomplete.
            EXPECT_TRUE(succeeded ? ReadTree(m_folder.Path("out")) == whole
                                  : struck && m_folder.Has("package"));
            Lay(package);
        });
}

// The callback below has no captures and reports through this list.
std::vector<int> g_uiEvents;

TEST_F(LegacyPackage, TheUserHearsOfAFullDiskOnce) {
    GetCallbackMgr()->SetUIMsgCallback([](EMsgID, const CBDataBase* data) {
        g_uiEvents.push_back(static_cast<const CBDataUIMsg*>(data)->m_event);
    });
    // A full disk may show at any of these three steps, so each is failed in turn. One message is
    // expected for the whole package, not one for each file.
    for (const auto operation :
         {os::FileOperation::Write, os::FileOperation::Flush, os::FileOperation::Close}) {
        Lay(Stored(Head("a", 3) + "abc" + Head("b", 0)));
        g_uiEvents.clear();
        const Fault fault(operation, 1);
        EXPECT_FALSE(Unpack());
        EXPECT_EQ(g_uiEvents, std::vector{83});
        EXPECT_TRUE(m_folder.Has("package"));
    }
    // Taken out again so that later tests do not add to the list.
    GetCallbackMgr()->SetUIMsgCallback(nullptr);
}

}  // namespace
}  // namespace kiv::test
