#include "config/settings_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "kivbase/typeahead/search_handle.h"
#include "support/seam.h"
#include "support/text.h"

namespace kiv::test {
namespace {

using SettingResult = TTypeAheadResult<ConfigSetting>;

constexpr EMsgID kSilent{250};
constexpr TypeAheadSourceID kSettingsSource{15};

/// A source as the host would write it: `m_text1` is the section, and `m_text2` the key that is shown.
class SettingsSource : public TTypeAheadSource<ConfigSetting> {
public:
    explicit SettingsSource(std::vector<ConfigSetting> settings)
        : TTypeAheadSource(kSettingsSource), m_settings(std::move(settings)) {}

    void Search(const KIVustring& input) override {
        for (const ConfigSetting& setting : m_settings) {
            if (IsCanceled()) return;
            if (setting.m_text2.findi(input.c_str()) >= 0)
                AddResult(setting.m_text2, "gear", 3, setting, false);
        }
    }

    std::vector<ConfigSetting> m_settings;
};

ConfigSetting Setting(const char* section, const char* key, int32_t value = 0) {
    return {section, key, "third", value, "fourth", 2, 3};
}

TEST(SettingsSearch, ResultsCarryTheirSettingAndOutliveTheSource) {
    auto* source = new SettingsSource({Setting("map", "ShowSplash", 1), Setting("User", "ShowSplash", 2),
                                       Setting("User", "ShowSplash", 2), Setting("User", "Volume")});
    TypeAheadSearchHandle handle(kSilent, kSearchAsync);
    handle.GetSourceAdder().AddSource(source);
    handle.StartSearch("splash", true);
    ASSERT_EQ(handle.NumResults(1), 2u) << "one for each section";
    ASSERT_EQ(handle.GetResult(1, 1)->GetType(), 7);

    const TLocker<SettingResult> kept(static_cast<const SettingResult*>(handle.GetResult(1, 1)));
    const SettingResult& result = *kept.GetLockable();
    EXPECT_NE(result.GetData().m_text4.c_str(), source->m_settings[0].m_text4.c_str()) << "a shared body";
    handle.FlushSources();
    EXPECT_EQ(handle.NumResults(2), 0u);

    const SettingResult copy(result);
    EXPECT_EQ(copy.GetSourceID(), kSettingsSource);
    EXPECT_EQ(copy.GetDisplayString() + copy.GetImageString(), "ShowSplashgear");
    EXPECT_EQ(copy.GetRelevance(), 3);
    EXPECT_EQ(copy.GetData().m_text1 + copy.GetData().m_text4, "mapfourth");
    EXPECT_EQ(copy.GetData().m_number1, 1);
}

TEST(SettingsSearch, ResultsOrderByTypeAndThenByTheFirstText) {
    const auto result = [](const char* section) {
        return SettingResult("a", "", 0, false, nullptr, Setting(section, ""));
    };
    const char* const ascending[] = {"", "User", "user", "user2", "é"};
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            EXPECT_EQ(result(ascending[a]).CompareData(result(ascending[b])), (a > b) - (a < b));
        }
    }
    const TTypeAheadResult<KIVustring> text("a", "", 0, false, nullptr, "z");
    EXPECT_EQ(result("").Compare(text), 7);
    EXPECT_EQ(text.Compare(result("")), -7);
}

TEST(SettingsSearch, ASourceWithoutAnObserverMakesNoResult) {
    SettingsSource source({Setting("User", "Volume")});
    const KIVustring input("vol");
    EXPECT_EQ(CountAllocations([&] { source.Search(input); }), 0u);
}

}  // namespace
}  // namespace kiv::test
