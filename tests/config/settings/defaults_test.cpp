#include <algorithm>

#include "config/defaults/default_rows.h"
#include "kivbase/messaging/cache_manager.h"
#include "settings_fixture.h"
#include "support/config_holder.h"
#include "support/log_capture.h"

namespace kiv::test {
namespace {

using Defaults = SettingsTest;

const ConfigDefault* Find(const char* key) {
    return GetConfigGlobals()->FindConfigDefault(key);
}

// Guards edits of the table: a repeated key would hide a row.
TEST_F(Defaults, EveryRowIsWellFormedAndFoundInAnyCase) {
    for (const defaults::Row& row : defaults::kMainRows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(std::ranges::count(std::string_view(row.key), '\\'), 1);

        const auto* over = std::ranges::find(defaults::kOverrideRows, std::string_view(row.key),
                                             [](const defaults::Row& r) { return std::string_view(r.key); });
        const defaults::Row& winner = over == std::end(defaults::kOverrideRows) ? row : *over;
        for (const KIVustring& key :
             {KIVustring(KIVustring(row.key).to_upper()), KIVustring(KIVustring(row.key).to_lower())}) {
            const ConfigDefault* found = Find(key.c_str());
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found->key, row.key);
            EXPECT_STREQ(found->text, winner.text);
            EXPECT_TRUE(row.followsMemory || found->integer == winner.integer);
        }
    }
}

TEST_F(Defaults, AnswerWhenNoLayerDoes) {
    EXPECT_EQ(Text("TCP", "Ports"), "80;9880;8080");
    EXPECT_EQ(Config_GetIntVal("Data", "CurrentRevision"), 1);
    EXPECT_EQ(Config_GetIntVal("Features", "AAMap"), 0);
    EXPECT_EQ(Config_GetIntVal("LiveFilter", "Msg0"), static_cast<int32_t>(0xF1000900));
    EXPECT_TRUE(Config_DoesKeyExist("Speech", "VoiceName"));
    for (const char* key : {"", "x", "TCP\\Port", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}) {
        EXPECT_FALSE(GetConfigGlobals()->DoesConfigDefaultExist(key)) << key;
    }
}

TEST_F(Defaults, MisuseIsLogged) {
    LogCapture log;
    EXPECT_EQ(Config_GetIntVal("TCP", "Ports"), 0);
    EXPECT_EQ(Text("Data", "CurrentRevision"), "");
    EXPECT_EQ(Find(nullptr), nullptr);
    for (const char* message : {"Config int value is really a string TCP\\Ports",
                                "Config string value is really an int Data\\CurrentRevision",
                                "Config key did not hash correctly"}) {
        EXPECT_TRUE(log.Receives(eLogPublisherConfig, eLogLevelError, message)) << message;
    }
}

TEST_F(Defaults, FilePoliciesFollowTheMemoryAtSetUp) {
    constexpr int32_t kMegabyte = 1024;
    GetCacheMgr()->SetStartupComplete();
    for (const auto& [megabytes, policy] : {std::pair{20, 1}, {2000, 0}}) {
        GetCacheMgr()->ForceMemory(megabytes * kMegabyte, megabytes * kMegabyte);
        UnloadConfig();
        EXPECT_EQ(Config_GetIntVal("File Policies", "cities.dat"), policy);
        EXPECT_EQ(Config_GetIntVal("File Policies", "poly1.cgd"), 5);
    }
}

}  // namespace
}  // namespace kiv::test
