// The names of the files on their way: whatever the package and its archives hold, none takes the place of
// another file, and every name that a folder can hold is installed.
#include <fstream>
#include <functional>

#include "compress/archives.h"
#include "compress/legacy_package.h"
#include "device.h"
#include "support/log_capture.h"

namespace kiv::test {
namespace {

using Names = Device;

/// Packs the named files of a folder into `output`, and answers whether that succeeded.
using Packing =
    std::function<bool(const std::string& folder, std::vector<const char*> names, const std::string& output)>;

const struct {
    const char* what;
    Packing pack;
} kPackers[] = {
    {"legacy package",
     [](const std::string& folder, std::vector<const char*> names, const std::string& output) {
         return Comp_PackFiles_Legacy(folder.c_str(), names.data(), static_cast<int>(names.size()),
                                      output.c_str(), nullptr);
     }},
    {"block archive",
     [](const std::string& folder, std::vector<const char*> names, const std::string& output) {
         return Comp_ZipFiles(folder.c_str(), names.data(), static_cast<int>(names.size()), output.c_str(),
                              nullptr) == 0;
     }},
    {"XPDS package",
     [](const std::string& folder, std::vector<const char*> names, const std::string& output) {
         return PDSHandler_Pack(folder.c_str(), names.data(), static_cast<int>(names.size()), output.c_str(),
                                WithBackslashes(folder).c_str(), nullptr);
     }},
};

TEST_F(Names, APackerLeavesAnInputNamedLikeItsTemporaryFile) {
    const FileTree inputs = {
        {"d.txt", "data"}, {"out.pkg.part", TextBytes(300)}, {"out.pkg.tmp", NoiseBytes(53)}};
    for (const auto& [what, pack] : kPackers) {
        SCOPED_TRACE(what);
        m_folder.Clear();
        WriteTree(m_folder.Path("clean"), inputs);
        ASSERT_TRUE(
            pack(m_folder.Path("clean"), {"d.txt", "out.pkg.part", "out.pkg.tmp"}, m_folder.Path("p")));

        FileTree in = inputs;
        in["out.pkg"] = "an older package";
        WriteTree(m_folder.Path("in"), in);
        EXPECT_TRUE(
            pack(m_folder.Path("in"), {"d.txt", "out.pkg.part", "out.pkg.tmp"}, m_folder.Path("in/out.pkg")));
        in["out.pkg"] = m_folder.Read("p");
        EXPECT_TRUE(ReadTree(m_folder.Path("in")) == in);
    }
}

TEST_F(Names, APackerNeverWritesOverOneOfItsInputs) {
    for (const auto& [what, pack] : kPackers) {
        SCOPED_TRACE(what);
        m_folder.Clear();
        const FileTree in = {{"d.txt", "data"}, {"out.pkg", "an older package"}};
        WriteTree(m_folder.Path("in"), in);
        for (const char* spelling : {"out.pkg", "OUT.pkg"}) {
            LogCapture log;
            EXPECT_FALSE(pack(m_folder.Path("in"), {"d.txt", spelling}, m_folder.Path("in/out.pkg")));
            EXPECT_EQ(ReadTree(m_folder.Path("in")), in);
            const std::vector<std::string> warnings = log.Delivered(eLogPublisherCompress, eLogLevelWarning);
            ASSERT_EQ(warnings.size(), 1U) << spelling;
            EXPECT_NE(warnings[0].find("out.pkg"), std::string::npos) << warnings[0];
        }
    }
}

/// Where the file system allows the name at all.
void WriteIfAllowed(const std::string& path) {
    std::ofstream(NativePath(path)) << "x";
}

TEST_F(Names, APackageTakesNoNameThatAnUnpackerRefuses) {
    for (const auto& [what, pack] : kPackers) {
        if (what == std::string("block archive")) continue;  // it stores no names
        SCOPED_TRACE(what);
        const struct {
            const char* name;
            bool onDisk;  ///< Written in the folder first, where its file system takes the name.
        } names[] = {{"what?.txt", true}, {"a|b.txt", true}, {"CON.txt", false},           {"D.TXT", false},
                     {"d.txt. ", false},  {"C:x", false},    {"sub\\..\\..\\d.txt", false}};
        for (const auto& [name, onDisk] : names) {
            SCOPED_TRACE(name);
            m_folder.Clear();
            const FileTree in = {{"d.txt", "data"}, {"out.pkg", "an older package"}};
            WriteTree(m_folder.Path("in"), in);
            if (onDisk) WriteIfAllowed(m_folder.Path("in/") + name);
            const FileTree before = ReadTree(m_folder.Path("in"));

            LogCapture log;
            EXPECT_FALSE(pack(m_folder.Path("in"), {"d.txt", name}, m_folder.Path("in/out.pkg")));
            EXPECT_EQ(ReadTree(m_folder.Path("in")), before);
            const std::vector<std::string> warnings = log.Delivered(eLogPublisherCompress, eLogLevelWarning);
            ASSERT_EQ(warnings.size(), 1U);
            EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(Names, ANameTooLongForItsPartIsInstalledAllTheSame) {
    const std::string stored(251, 's'), compressed(255, 'c');
    const std::string data = TextBytes(3000);
    Lay(Package({Raw("d\\" + stored, "stored"), Chunked("d\\" + compressed, data, 1000)}));
    CKivPDSHandler handler;
    EXPECT_EQ(Begin(handler, 1000), kPDSBudgetUsed);
    EXPECT_EQ(handler.ContinueUnpack(kUnlimited), kPDSDone);
    EXPECT_EQ(Maps(), (FileTree{{"d/" + stored, "stored"}, {"d/" + compressed, data}}));
}

/// Two names of one unpack that would land on one file: the package can never be installed, so every call
/// refuses it, and the files that were there stay as they were.
TEST_F(Names, AnUnpackRefusesTwoFilesOnOneName) {
    const std::string member = ArchiveRecord("b.dat", "member");
    const struct {
        const char* what;
        std::vector<Entry> entries;
        const char* destination;  ///< In the scratch folder.
    } cases[] = {
        {"an entry named like the header", {Raw("x.dat", "new"), Raw("save\\NA.xml", "entry")}, "root"},
        {"an entry named like the package", {Raw("x.dat", "new"), Raw("na.XPDS", "entry")}, ""},
        {"a file of an archive named like a later entry",
         {Raw("a.zip", member), Raw("B.dat", "entry")},
         "root/maps"},
        {"a file of an archive named like an earlier entry",
         {Raw("b.dat", "entry"), Raw("a.zip", member)},
         "root/maps"},
        {"a file of an archive named like a part",
         {Raw("y.dat", "new"), Raw("m.zip", ArchiveRecord("y.dat.part", "member"))},
         "root/maps"},
        {"a file of an archive named like the archive",
         {Raw("m.zip", ArchiveRecord("b", "b") + ArchiveRecord("M.zip", "inner"))},
         "root/maps"},
        {"files of two archives on one name",
         {Raw("a.zip", ArchiveRecord("x", "1")), Raw("c.zip", ArchiveRecord("X", "2"))},
         "root/maps"},
        {"a file of an archive named like the header",
         {Raw("a.zip", ArchiveRecord("save\\NA.xml", "m"))},
         "root"},
    };
    for (const auto& [what, entries, destination] : cases) {
        SCOPED_TRACE(what);
        const std::string package = Package(entries);
        Lay(package);
        const FileTree old = {{"root/x.dat", "old"}, {"root/maps/x.dat", "old"}, {"root/maps/other", "o"}};
        WriteTree(m_folder.Path(), old);
        FileTree expected = old;
        expected["NA.xpds"] = package;

        LogCapture log;
        for (int call = 0; call < 2; ++call) {
            EXPECT_EQ(
                PDSHandler_Unpack(m_package.c_str(), m_folder.Path(destination).c_str(), false, nullptr),
                kPDSBadHeader);
            FileTree left = ReadTree(m_folder.Path());
            left.erase("root/save/NA.xml");  // read afresh by every call
            EXPECT_EQ(left, expected);
        }
        const std::vector<std::string> warnings = log.Delivered(eLogPublisherCompress, eLogLevelWarning);
        ASSERT_EQ(warnings.size(), 2U);
        EXPECT_NE(warnings[0].find(m_package + " failed with -4"), std::string::npos) << warnings[0];
    }
}

TEST_F(Names, APackageThatLiesWhereItsHeaderGoesIsLeftAlone) {
    const std::string package = Package({Raw("x.dat", "new")});
    const std::string path = m_folder.Write("root/save/NA.xml", package);
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(PDSHandler_Unpack(path.c_str(), m_maps.c_str(), false, nullptr), kPDSHeaderWriteError);
    EXPECT_EQ(Saved(), (FileTree{{"NA.xml", package}}));
    EXPECT_EQ(Maps(), FileTree());
}

/// The rest of the archive is installed, and the archive stays under its name, where the host finds it.
TEST_F(Names, AnArchiveWithAFileThatNoFolderCanHoldStaysAsItIs) {
    const std::string archive = ArchiveRecord("what?.txt", "m") + ArchiveRecord("b", "b");
    Lay(Package({Raw("a.zip", archive)}));
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_EQ(Maps(), (FileTree{{"a.zip", archive}, {"b", "b"}}));
}

}  // namespace
}  // namespace kiv::test
