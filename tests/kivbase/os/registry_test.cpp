#include "kivbase/os/registry.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::test {
namespace {

using namespace os;

constexpr auto kHive = RegistryHive::CurrentUser;
constexpr const KivWChar* kOuter = KIV_W("Software\\KivContract");
constexpr const KivWChar* kInner = KIV_W("Software\\KivContract\\Inner");

class Registry : public testing::Test {
    void SetUp() override { TearDown(); }
    void TearDown() override {
        DeleteRegistryKey(kHive, kInner);
        DeleteRegistryKey(kHive, kOuter);
    }
};

TEST_F(Registry, KeysComeWithTheirParentsAndGoLeafFirst) {
    const uint32_t number = 1;
    EXPECT_EQ(
        RegistryKey(kHive, kInner, RegistryAccess::Set).Write(KIV_W("n"), RegistryType::Number, &number, 4),
        kRegistryNotFound);
    ASSERT_EQ(RegistryKey(kHive, kInner, RegistryAccess::Create).Status(), kRegistryOk);
    EXPECT_EQ(RegistryKey(kHive, KIV_W("SOFTWARE\\kivcontract"), RegistryAccess::Query).Status(),
              kRegistryOk);
    EXPECT_EQ(RegistryKey(RegistryHive::LocalMachine, kOuter, RegistryAccess::Query).Status(),
              kRegistryNotFound);

    const RegistryKey open(kHive, kInner, RegistryAccess::Set);
    EXPECT_EQ(DeleteRegistryKey(kHive, kOuter), kRegistryAccessDenied);
    EXPECT_EQ(DeleteRegistryKey(kHive, kInner), kRegistryOk);
    EXPECT_EQ(open.Write(KIV_W("n"), RegistryType::Number, &number, 4), kRegistryKeyDeleted);
    EXPECT_EQ(DeleteRegistryKey(kHive, kInner), kRegistryNotFound);
}

TEST_F(Registry, ValuesAreReadByNameOrByNumber) {
    const RegistryKey writer(kHive, kOuter, RegistryAccess::Create);
    const RegistryKey reader(kHive, kOuter, RegistryAccess::Query);
    uint32_t number = 7;
    ASSERT_EQ(writer.Write(KIV_W("Value"), RegistryType::Number, &number, 4), kRegistryOk);
    EXPECT_EQ(reader.Write(KIV_W("Value"), RegistryType::Number, &number, 4), kRegistryAccessDenied);
    number = 0;
    EXPECT_EQ(reader.Read(KIV_W("VALUE"), &number, 4), kRegistryOk);
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(reader.Read(KIV_W("Other"), &number, 4), kRegistryNotFound);

    ASSERT_EQ(writer.Write(KIV_W("value"), RegistryType::Text, KIV_W("text"), 10), kRegistryOk);
    EXPECT_EQ(reader.Read(KIV_W("Value"), &number, 4), kRegistryMoreData);

    KivWChar name[8];
    KivWChar text[8];
    ASSERT_EQ(reader.ReadAt(0, name, text, sizeof text), kRegistryOk);
    EXPECT_EQ(std::basic_string(name), KIV_W("Value"));
    EXPECT_EQ(std::basic_string(text), KIV_W("text"));
    EXPECT_EQ(reader.ReadAt(0, {name, 5}, text, sizeof text), kRegistryMoreData);
    EXPECT_EQ(reader.ReadAt(1, name, text, sizeof text), kRegistryNoMoreItems);
}

}  // namespace
}  // namespace kiv::test
