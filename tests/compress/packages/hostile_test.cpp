// Packages that no packer of ours writes.
#include <set>

#include "device.h"

namespace kiv::test {
namespace {

using Hostile = Device;

std::string Repeat(const std::string& text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

/// Files that no disk has room for.
std::vector<Entry> Huge(int count) {
    std::vector<Entry> entries;
    for (int index = 0; index < count; ++index)
        entries.push_back({std::to_string(index), false, 0xFFFFFFFF, 0, ""});
    return entries;
}

std::string WithChunks(const std::string& data, uint64_t size = 4) {
    return Package({{"a", true, size, PaddedCrc("abcd"), data}});
}

TEST_F(Hostile, EachGivesItsCodeAgainAndAgainAndInstallsNothing) {
    const std::string block = StoredBlock("abcd");
    const std::string good = ChunkRecord(4, block.size()) + block;
    const std::string entry = "<PackedFileInfo Path='a'/>";
    const struct {
        const char* what;
        std::string package;
        int result;
    } cases[] = {
        {"empty", "", kPDSNoSource},
        {"short signature", kSignatureBytes.substr(0, 10), kPDSReadError},
        {"wrong signature", "x" + Package({Raw("a", "")}), kPDSBadSignature},
        {"short length", kSignatureBytes + "ab", kPDSReadError},
        {"false length", kSignatureBytes + Little(1000000) + entry, kPDSReadError},
        {"no header", kSignatureBytes + Little(0), kPDSBadHeader},
        {"no terminator", kSignatureBytes + Little(entry.size()) + entry + '\0', kPDSBadHeader},
        {"no XML", WithHeader("<a>" + entry), kPDSBadHeader},
        {"no entries", Package({}), kPDSBadHeader},
        {"deep", WithHeader(Repeat("<a>", 50000) + Repeat("</a>", 50000)), kPDSBadHeader},
        {"climbs", Package({Raw("a", "a"), Raw("..\\..\\x", "x")}), kPDSBadHeader},
        {"climbs late", Package({Raw(Repeat("a/", 101) + "../x", "x")}), kPDSBadHeader},
        {"region climbs", Package({Raw("[RegionDir].\\x", "x")}, "."), kPDSBadHeader},
        {"serial port", Package({Raw("gps\\com1 .dat", "x")}), kPDSBadHeader},
        {"names a folder", Package({Raw("a", "a"), Raw("data\\", "x")}), kPDSBadHeader},
        {"names dots", Package({Raw("data/. .", "x")}), kPDSBadHeader},
        {"huge region", Package({Raw("[RegionDir]\\x", "x")}, Repeat("r", 70000)), kPDSBadHeader},
        {"named like a part", Package({Raw("a", "1"), Raw("A.Part", "2")}), kPDSBadHeader},
        {"named twice", Package({Raw("d\\Readme.txt", "1"), Raw("d/README.txt", "2")}), kPDSBadHeader},
        {"named twice but for dots", Package({Raw("d\\a.txt", "1"), Raw("D./A.txt. .", "2")}), kPDSBadHeader},
        {"drive", Package({Raw("a", "a"), Raw("C:\\x.dat", "x")}), kPDSBadHeader},
        {"question mark", Package({Raw("what?.txt", "x")}), kPDSBadHeader},
        {"bar", Package({Raw("a|b.txt", "x")}), kPDSBadHeader},
        {"control character", Package({Raw("a\tb", "x")}), kPDSBadHeader},
        {"name too long", Package({Raw("a", "a"), Raw("sub\\" + Repeat("n", 256), "x")}), kPDSBadHeader},
        {"terabytes", Package(Huge(5000)), kPDSNoSpace},
        {"short data", Package({{"a", false, 5, 0, "abcd"}}), kPDSReadError},
        {"start wraps", WithHeader("<PackedFileInfo Path='a' Size='1' StartPosition='4294967290'/>"),
         kPDSReadError},
        {"wrong checksum", Package({{"a", false, 4, 1, "abcd"}}), kPDSFileWriteError},
        {"too few chunks", WithChunks(good, 5), kPDSFileWriteError},
        {"too many chunks", WithChunks(good + good), kPDSReadError},
        {"stray bytes", WithChunks(good + "abc") + good, kPDSReadError},
        {"wrong magic", WithChunks("x" + good.substr(1)), kPDSReadError},
        {"wrong check", WithChunks(good.substr(0, 12) + Little(1) + block), kPDSReadError},
        {"no raw length", WithChunks(ChunkRecord(0, 6) + StoredBlock("") + good), kPDSReadError},
        {"huge block", WithChunks(ChunkRecord(4, 0xFFFFFFF0) + block), kPDSReadError},
        {"huge chunk", WithChunks(ChunkRecord(0xFFFFFFF0, block.size()) + block), kPDSReadError},
        {"bad block", WithChunks(ChunkRecord(4, 8) + "no block"), kPDSReadError},
        {"short block", WithChunks(ChunkRecord(4, 9) + StoredBlock("abc")), kPDSReadError},
    };
    for (const auto& [what, package, result] : cases) {
        SCOPED_TRACE(what);
        Lay(package);
        CKivPDSHandler handler;
        EXPECT_EQ(Begin(handler, kUnlimited), result);
        if (result != kPDSNoSpace) {
            EXPECT_EQ(handler.ContinueUnpack(kUnlimited),
                      handler.CanContinueUnpack() ? result : kPDSNoSource);
        }
        const std::set<std::string> allowed = {"NA.xpds", "root/save/NA.xml", "root/save/NA.xml.part",
                                               "root/maps/a.part"};
        for (const auto& file : ReadTree(m_folder.Path()))
            EXPECT_TRUE(allowed.contains(file.first)) << file.first;
    }
    Lay(WithChunks(good));
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
}

TEST_F(Hostile, AHeaderIsReadLeniently) {
    const std::string crc = " CRC='" + std::to_string(PaddedCrc("abc")) + "'";
    Lay(WithHeader(
        "<x><y Path='before'/><z RegionDir='EU'><PackedFileInfo/>text"
        "<other Path='\\[RegionDir]/[RegionDir]' Compressed='2' Size=' 3rd' StartPosition='-1' More='1'" +
            crc +
            "/>"
            "<last Path='b.part' Compressed='yes' Size='3' StartPosition='1'" +
            crc + "/></z></x>",
        "abc"));
    EXPECT_EQ(UnpackAtOnce(), kPDSReadError);
    EXPECT_EQ(Maps(), (FileTree{{"EU/[RegionDir].part", "abc"}, {"b.part.part", "bc"}}));
}

TEST_F(Hostile, NamesThatOnlyResembleRefusedOnesAreInstalled) {
    Lay(Package({Raw("com10", "1"), Raw("..a\\contours.con", "2"), Raw("1\\.aux", "3")}));
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_EQ(Maps().size(), 3U);
}

TEST_F(Hostile, AnOrdinaryZipFileIsInstalledAsItIs) {
    const std::string zip = std::string("PK\x03\x04\x14\0\0\0\x08\0\0\0", 12) + NoiseBytes(100);
    Lay(Package({Raw("a.zip", zip)}));
    EXPECT_EQ(UnpackAtOnce(), kPDSDone);
    EXPECT_EQ(Maps(), (FileTree{{"a.zip", zip}}));
}

}  // namespace
}  // namespace kiv::test
