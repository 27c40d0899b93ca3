#include "config/grid_version_string.h"

#include <gtest/gtest.h>

#include "support/text.h"

namespace kiv::test {
namespace {

TEST(GridVersion, SplitsAndRebuildsItsTexts) {
    const GridVersionString grid("GRD_KIV.NA-US-12.2011.2.5.ignored", "8.0.0.0");
    EXPECT_EQ(grid.GetGridDataString(), "GRD_KIV.NA-US-12.2011.2.5");
    EXPECT_EQ(grid.GetGridDataVersionString(true), "GRD_KIV.NA-US-12.2011.2.5.1.1");
    EXPECT_EQ(grid.SoftwareVersion(), "8");
    EXPECT_EQ(grid.GetFullRegion(), "NA");
    EXPECT_EQ(grid.Region_SubRegion(), "US");
    EXPECT_EQ(grid.GetRegionId(), 12);

    EXPECT_EQ(GridVersionString("P.R.Y.Q.5", "", "a.b.c.d.e").GetGridDataVersionString(false),
              "P.R.Y.Q.a.b.c.d");
    EXPECT_EQ(GridVersionString("P.R.Y.Q.5", "", "").GetVersionString(false), "1.1.1.1");
    EXPECT_EQ(GridVersionString(".GRD_KIV..2011", "").GetGridProductNameString(), "GRD_KIV.2011..");
    EXPECT_EQ(GridVersionString().GetRegionId(), -1);
    EXPECT_EQ(GridVersionString(Kiv("P." + std::string(300, 'r') + ".Y"), "").Region().length(), 253u);
}

TEST(GridVersion, NeedsAKnownProviderAndADate) {
    const std::tuple<const char*, int, bool> cases[] = {
        {"GRD_KIV.NA.2011.2", 1, true}, {"grd_nt.NA.1.1", 2, true},         {"grd_teleatlas.NA.1.1", 3, true},
        {"GRD_AND.NA.1.1", 5, true},    {"GRD_MMI.NA.1.1", 8, true},        {"GRD_XYZ.NA.2011.2", 0, false},
        {"GRD_TA.NA.year.2", 3, false}, {"GRD_NAVTEQ.NA.2011.0", 2, false},
    };
    for (const auto& [text, provider, valid] : cases) {
        const GridVersionString grid(text, "");
        EXPECT_EQ(grid.GetProvider(), provider) << text;
        EXPECT_EQ(grid.IsValidGridVersion(), valid) << text;
    }
}

TEST(GridVersion, SamenessHasThreeDegrees) {
    enum Degree { kNone, kBase, kButBackbone, kAll };
    const GridVersionString ours("GRD_KIV.NA-US.2011.2", "8.0", "1.2.3.4");
    const std::tuple<const char*, const char*, const char*, Degree> cases[] = {
        {"GRD_KIV.NA-CA.2011.2", "8.1", "1.2.3.9", kAll},
        {"GRD_KIV.NA-US.2011.2", "8", "1.2.9.4", kButBackbone},
        {"GRD_KIV.NA-US.2011.2", "8", "1.9.3.4", kBase},
        {"GRD_KIV.NA-US.2011.2", "8", "9.2.3.4", kNone},
        {"GRD_KIV.NA-US.2011.2", "9", "1.2.3.4", kNone},
        {"GRD_KIV.NA-US.2011.3", "8", "1.2.3.4", kNone},
        {"GRD_KIV.NA-US.2012.2", "8", "1.2.3.4", kNone},
        {"GRD_KIV.EU-US.2011.2", "8", "1.2.3.4", kNone},
        {"grd_kiv.NA-US.2011.2", "8", "1.2.3.4", kNone},
    };
    for (const auto& [product, version, revisions, degree] : cases) {
        SCOPED_TRACE(std::string(product) + " " + version + " " + revisions);
        const GridVersionString theirs(product, version, revisions);
        EXPECT_EQ(ours.IsSameBaseDataset(theirs), degree >= kBase);
        EXPECT_EQ(ours.IsSameDataset(theirs, false), degree >= kButBackbone);
        EXPECT_EQ(ours.IsSameDataset(theirs, true), degree == kAll);
    }
}

}  // namespace
}  // namespace kiv::test
