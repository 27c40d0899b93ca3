#include <filesystem>
#include <map>

#include "directories_fixture.h"

namespace kiv::test {
namespace {

using IdsByFolder = std::map<std::string, int32_t>;

class MapSets : public DirectoriesTest {
protected:
    static IdsByFolder Installed(const std::string& path, int kind) {
        ListMgr<KivDataSet> sets;
        GetDirectoryMgr()->GetInstalledMapSetsInPath(sets, Kiv(path), static_cast<eInstallDataType>(kind));
        IdsByFolder ids;
        for (const KivDataSet* set : sets) ids[Std(set->Folder().GetFullPath())] = set->MapID();
        return ids;
    }

    KivDataSet SetIn(const std::string& folder) const {
        KivDataSet set;
        EXPECT_TRUE(GetDirectoryMgr()->GetMapSetInfo(set, KivFileName(Kiv(InRoot(folder)), "")));
        return set;
    }
};

TEST_F(MapSets, AreFoundByKindBelowEachSubFolder) {
    WriteTree(m_root.Path(), {{"own.cgd", "x"},
                              {"NA/data/a.cgd", "x"},
                              {"NA/data/version.dat", "Product Name: GRD_KIV.NA-US-12.2011.2\n"},
                              {"EU/data/a.CGD", "x"},
                              {"EU/data/version.dat", "Product Name: GRD_KIV.EU.2011.2\n"},
                              {"EU/tmc/a.cgd", "x"},
                              {"OC/data/empty.cgd", ""},
                              {"OC/flat.cgd", "x"},
                              {"wrldgrid/NA/data/a.cgd", "x"}});
    const std::string root = InRoot("");
    EXPECT_EQ(Installed(root, eInstallNetwork),
              (IdsByFolder{{root, -1}, {root + "NA\\data\\", 12}, {root + "EU\\data\\", -1}}));
    EXPECT_EQ(Installed(root, eInstallTMC), (IdsByFolder{{root, -1}, {root + "EU\\tmc\\", -1}}));
    EXPECT_EQ(Installed(root, 0), (IdsByFolder{{root, -1}, {root + "OC\\", -1}}));
    EXPECT_EQ(Installed(root + "wrldgrid", eInstallNetwork), IdsByFolder());
    EXPECT_EQ(SetIn("NA\\data").Name(), "NA");

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(NativePath(root + "NA"));
    EXPECT_EQ(Installed(root + "wrldgrid", eInstallNetwork), (IdsByFolder{{"data\\", 12}}));
    std::filesystem::current_path(before);
}

TEST_F(MapSets, ChxFilesNeedATwinAndAreCopiedWithTheSet) {
    WriteTree(m_root.Path("NA\\data"),
              {{"A.chx", "x"}, {"a.CGD", "x"}, {"b.chx", "x"}, {"c.chx", "x"}, {"c.cgd", ""}});
    KivDataSet set = SetIn("NA\\data");
    EXPECT_FALSE(set.HasCHXFiles());
    ASSERT_EQ(set.DiscoverCHXFiles(), 1u);
    EXPECT_EQ(Std(set.CHXFiles()[0]->GetFullPath()), InRoot("NA\\data\\a.chx"));

    KivDataSet copy = set;
    EXPECT_EQ(copy.DiscoverCHXFiles(), 2u);
    copy = set;
    set = KivDataSet();
    EXPECT_TRUE(copy.HasCHXFiles());
    EXPECT_EQ(copy.CHXFiles().Count(), 1u);
    EXPECT_TRUE(copy == SetIn("na\\DATA"));
    EXPECT_FALSE(copy == set);
}

}  // namespace
}  // namespace kiv::test
