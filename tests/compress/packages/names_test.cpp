// The names of the files on their way: whatever the package and its archives hold, none takes the place of
// another file, and every name that a folder can hold is installed.
#include "device.h"

namespace kiv::test {
namespace {

using Names = Device;

TEST_F(Names, AFileOfAnArchiveIsNeverNamedLikeAPartOfThePackage) {
    const std::string data = TextBytes(500);
    const std::string archive = ArchiveRecord("x.dat.part", "member") + ArchiveRecord("y", "why");
    Lay(Package({Raw("x.dat", data), Raw("m.zip", archive), Raw("y.unzip", "an entry")}));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(UnpackAtOnce(), kPDSDone);
        EXPECT_EQ(Maps(),
                  (FileTree{{"x.dat", data}, {"m.zip", archive}, {"y", "why"}, {"y.unzip", "an entry"}}));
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

}  // namespace
}  // namespace kiv::test
