/*
 * Packs small trees of files, compares the package with one put together by the test helpers, and
 * in some tests unpacks it to compare the files again. The fixture fixes the input folder and has
 * it cut from the stored names, so a test hands over names relative to it. The files have to be on
 * disk before the pack call, which reports a failure as false.
 */
#include "device.h"

#include <algorithm>

namespace kiv::test {
namespace {

class Pack : public Device {
protected:
    /// The whole path: a prefix counts where it first occurs, which a short one might do higher up.
    KIVustring Prefix(const char* folder) const {
        KIVustring path = Kiv(m_folder.Path(folder));
        path.makeFileSlashOSCompatible();
        return path;
    }

    bool PackFiles(std::vector<const char*> names, KivProgressFunction progress = nullptr) const {
        return PDSHandler_Pack(m_in.c_str(), names.data(), names.size(), m_package.c_str(),
                               Prefix("in").c_str(), progress);
    }

    const std::string m_in = m_folder.Path("in");
};

TEST_F(Pack, WritesExactlyThePackageOfTheFormatPage) {
    const std::string text = TextBytes(kChunk + 1);
    const std::string page = TextBytes(999);
    const std::string noise = NoiseBytes(kChunk + 5);
    // Four files share one page, yet only d.ZIP is expected in chunks: the endings cgd, zip and
    // ezp keep a file raw, and their case counts. Noise stays raw too, and so does the four-byte
    // text.
    const FileTree files = {{"two & more", text}, {"noise", noise}, {"empty", ""},   {"a.cgd", page},
                            {"b.zip", page},      {"c.ezp", page},  {"d.ZIP", page}, {"sub/é", "tiny"}};
    WriteTree(m_in, files);

    ProgressLog log;
    ASSERT_TRUE(PackFiles({"two & more", "noise", "empty", "a.cgd", "b.zip", "c.ezp", "d.ZIP", "sub/é"},
                          ProgressLog::Function));
    EXPECT_TRUE(
        m_folder.Read("NA.xpds") ==
        Package({Chunked("two &amp; more", text), Raw("noise", noise), Raw("empty", ""), Raw("a.cgd", page),
                 Raw("b.zip", page), Raw("c.ezp", page), Chunked("d.ZIP", page), Raw("sub\\é", "tiny")}));
    EXPECT_FALSE(m_folder.Has("NA.xpds.tmp"));
    // One step of 1 for each file, the empty one included, so eight in all.
    EXPECT_EQ(log.Values(PBMsgStep), std::vector<int>(files.size(), 1));
    EXPECT_TRUE(log.Texts(PBMsgLine1).back().ends_with("\\in\\sub\\é"));

    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_TRUE(Maps() == files);
}

TEST_F(Pack, FilesOfTheRegionFollowTheRevisionOfTheDevice) {
    WriteTree(m_in, {{"EU/roads", "r"}, {"EU/save/user", "u"}, {"EU/x/pic/p", "p"}, {"EUR/fonts", "f"}});
    Config_SetStrVal("Directories", "RegionDir", "EU");
    ASSERT_TRUE(PackFiles({"EU\\roads", "EU\\save\\user", "EU\\x\\pic\\p", "EUR\\fonts"}));
    // EU is replaced only as a whole folder name, so EUR stays. The revision folder is put in for
    // roads, but not where the path goes through save or pic.
    EXPECT_EQ(m_folder.Read("NA.xpds"),
              Package({Raw("[RegionDir]\\[CurrentRevision]\\roads", "r"), Raw("[RegionDir]\\save\\user", "u"),
                       Raw("[RegionDir]\\x\\pic\\p", "p"), Raw("EUR\\fonts", "f")},
                      "EU"));

    // The device now says NA, yet the files land in EU, the region stored in the package. The
    // revision 7 does come from the device.
    Config_SetStrVal("Directories", "RegionDir", "NA");
    Config_SetIntVal("Data", "CurrentRevision", 7);
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_EQ(
        Maps(),
        (FileTree{{"EU/7/roads", "r"}, {"EU/save/user", "u"}, {"EU/x/pic/p", "p"}, {"EUR/fonts", "f"}}));
}

TEST_F(Pack, APrefixMayUseEitherSeparator) {
    m_folder.Write("in/pk/src/a.txt", "a");
    const std::string folder = Std(Prefix("in\\pk"));
    std::string slashed = folder;
    std::ranges::replace(slashed, '\\', '/');
    const char* names[] = {"pk/src/a.txt"};
    // The last two are mere pieces of the path; whatever ends with the prefix is cut, which leaves
    // src\a.txt each time.
    for (const std::string& prefix :
         {folder, folder + "\\", slashed, slashed + "/", std::string("in\\pk/"), std::string("pk/")}) {
        ASSERT_TRUE(PDSHandler_Pack(m_in.c_str(), names, 1, m_package.c_str(), prefix.c_str(), nullptr));
        EXPECT_EQ(m_folder.Read("NA.xpds"), Package({Raw("src\\a.txt", "a")})) << prefix;
    }
}

TEST_F(Pack, EmptyFoldersMeanTheRootFolderAndAHandlerCanDoBoth) {
    m_folder.Write("root/a", "abc");
    ListMgr<KIVustring> names;
    names.Add(KIVustring("a"));
    CKivPDSHandler handler;
    ASSERT_TRUE(handler.Pack("", names, Kiv(m_package), Prefix("root\\"), nullptr));
    // Changed after packing, so abc can only come back out of the package.
    m_folder.Write("root/a", "old");
    m_source.reset(FileOpen(Kiv(m_package), kAccessRead));
    EXPECT_EQ(handler.SetupUnpack(m_source.get(), "", nullptr, kUnlimited), kPDSDone);
    EXPECT_EQ(m_folder.Read("root/a"), "abc");
}

TEST_F(Pack, NoFilesGiveAnEmptyListAndAMissingFileLeavesTheOlderPackage) {
    EXPECT_TRUE(PackFiles({}));
    EXPECT_EQ(m_folder.Read("NA.xpds"), Package({}));

    m_folder.Write("in/a", "abc");
    // The second name fails after a good first one. The empty package from above must survive
    // that, with no partial file beside it.
    EXPECT_FALSE(PackFiles({"a", "missing", "a"}));
    EXPECT_EQ(m_folder.Read("NA.xpds"), Package({}));
    EXPECT_FALSE(m_folder.Has("NA.xpds.part") || m_folder.Has("NA.xpds.tmp"));
}

TEST_F(Pack, AFileTooLongForTheFormatFails) {
    // 2^31 bytes, one more than a signed 32-bit length can hold. The file has to exist before it
    // can be resized.
    std::filesystem::resize_file(NativePath(m_folder.Write("in/huge", "")), 0x80000000);
    EXPECT_FALSE(PackFiles({"huge"}));
}

TEST_F(Pack, NoFailureIsReportedAsSuccess) {
    WriteTree(m_in, {{"text", TextBytes(500)}, {"noise", NoiseBytes(50)}});
    const std::string package = Package({Raw("noise", NoiseBytes(50)), Chunked("text", TextBytes(500))});
    bool packed = false;
    for (const Resource resource : {Resource::File, Resource::Allocation}) {
        // A struck run may still succeed, but then the package must be complete. A run that
        // reports failure must have been struck.
        FailEachInTurn(
            resource, Failure::Once,
            [&] {
                packed = PackFiles({"noise", "text"});
            },
            [&](bool struck) { EXPECT_TRUE(packed ? m_folder.Read("NA.xpds") == package : struck); });
    }
}

}  // namespace
}  // namespace kiv::test
