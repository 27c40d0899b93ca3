#include "config/registry.h"

#include <gtest/gtest.h>

#include "kivbase/os/registry.h"
#include "support/text.h"

namespace kiv::test {
namespace {

constexpr int32_t kHive = kConfigHiveCurrentUser;
constexpr const char* kKey = "Software\\KivConfigTest\xC3\xA9";
constexpr int32_t kNotFound = 2;
constexpr int32_t kNoMemory = 8;
constexpr int32_t kInvalidParameter = 87;
constexpr int32_t kMoreData = 234;

void WriteText(const KivWChar* name, const WideString& text) {
    const os::RegistryKey key(os::RegistryHive::CurrentUser, KIVwstring(kKey).wc_str(),
                              os::RegistryAccess::Set);
    const auto bytes = static_cast<uint32_t>((text.size() + 1) * sizeof(KivWChar));
    ASSERT_EQ(key.Write(name, os::RegistryType::Text, text.c_str(), bytes), 0);
}

TEST(Registry, AKeyFromCreationToDeletion) {
    uint32_t number = 0;
    KIVwstring text(KIV_W("old"));
    Config_RegistryDeleteKey(kHive, kKey);
    EXPECT_EQ(Config_RegistrySetIntValue(kHive, kKey, "n", 1), kNotFound);
    EXPECT_EQ(Config_RegistryGetStrValue(kHive, kKey, "t", text), kNotFound);
    EXPECT_EQ(text, KIV_W("old"));

    ASSERT_EQ(Config_RegistryCreateKey(kHive, kKey), 0);
    EXPECT_EQ(Config_RegistryGetStrValue(kHive, kKey, "t", text), kNotFound);
    EXPECT_TRUE(text.empty());

    EXPECT_EQ(Config_RegistrySetIntValue(kHive, kKey, "n", 0xF1000900), 0);
    EXPECT_EQ(Config_RegistryGetIntValue(99, kKey, "n", &number), 0);
    EXPECT_EQ(number, 0xF1000900);
    EXPECT_EQ(Config_RegistryGetIntValue(kConfigHiveLocalMachine, kKey, "n", &number), kNotFound);

    WriteText(KIV_W("fits"), WideString(254, 'x'));
    WriteText(KIV_W("long"), WideString(300, 'x'));
    EXPECT_EQ(Config_RegistryGetStrValue(kHive, kKey, "fits", text), 0);
    EXPECT_EQ(Std(text), WideString(254, 'x'));
    EXPECT_EQ(Config_RegistryGetStrValue(kHive, kKey, "long", text), kMoreData);
    EXPECT_EQ(Config_RegistryGetIntValue(kHive, kKey, "fits", &number), kMoreData);

    EXPECT_EQ(Config_RegistryDeleteKey(kHive, kKey), 0);
    EXPECT_EQ(Config_RegistryDeleteKey(kHive, kKey), kNotFound);
}

TEST(Registry, ANullKeyIsRefusedRatherThanTakenForTheHive) {
    uint32_t number = 5;
    KIVwstring text(KIV_W("old"));
    EXPECT_EQ(Config_RegistrySetIntValue(kHive, nullptr, nullptr, 77), kInvalidParameter);
    EXPECT_EQ(Config_RegistryCreateKey(kHive, nullptr), kInvalidParameter);
    EXPECT_EQ(Config_RegistryDeleteKey(kHive, nullptr), kInvalidParameter);
    EXPECT_EQ(Config_RegistryGetIntValue(kHive, nullptr, "n", &number), kInvalidParameter);
    EXPECT_EQ(Config_RegistryGetStrValue(kHive, nullptr, "t", text), kInvalidParameter);
    EXPECT_EQ(number, 5u);
    EXPECT_EQ(text, KIV_W("old"));
}

TEST(Registry, ANameThatCannotBeHeldIsNotTakenForTheEmptyOne) {
    const std::string tooLong(kKivMaxStringLength + 1, 'x');
    EXPECT_EQ(Config_RegistryCreateKey(kHive, tooLong.c_str()), kNoMemory);
    EXPECT_EQ(Config_RegistrySetIntValue(kHive, kKey, tooLong.c_str(), 1), kNoMemory);
}

}  // namespace
}  // namespace kiv::test
