#include <clocale>
#include <cmath>

#include "support/text.h"

namespace kiv::test {
namespace {

TEST(StringNumbers, ToText) {
    const std::pair<KIVustring, const char*> cases[] = {
        {KIVustring::itoa(0), "0"},
        {KIVustring::ltoa(INT32_MIN), "-2147483648"},
        {KIVustring::ltoa(-1, 16), "ffffffff"},
        {KIVustring::ltoa(-1, 2), "11111111111111111111111111111111"},
        {KIVustring::ltoa(71, 36), "1z"},
        {KIVustring::ltoa(5, 1), ""},
        {KIVustring::ultoa(5, 37), ""},
        {KIVustring::ultoa(UINT32_MAX), "4294967295"},
        {KIVustring::ultoa(255, 16), "0x000000ff"},
        {KIVustring::ftoa(2.5, -3), "2.500000"},
        {KIVustring::ftoa(-2.26, 1), "-2.3"},
        {KIVwstring::ultoa(0xDEADBEEF, 16), "0xdeadbeef"},
        {KIVwstring::ftoa(7, 0), "7"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
    EXPECT_EQ(Std(KIVustring::ftoa(0.5, INT32_MAX)), "0.5" + std::string(60, '0'));
}

TEST(StringNumbers, IntegersHave32BitsOnEveryTarget) {
    const struct {
        const char* text;
        int radix;
        int32_t asSigned;
        uint32_t asUnsigned;
    } cases[] = {
        {"", 10, 0, 0},
        {" \t+42abc", 10, 42, 42},
        {"- 1", 10, 0, 0},
        {"-1", 10, -1, UINT32_MAX},
        {"2147483648", 10, INT32_MAX, 2147483648},
        {"-2147483649", 10, INT32_MIN, 2147483647},
        {"4294967296", 10, INT32_MAX, UINT32_MAX},
        {"18446744073709551617", 10, INT32_MAX, UINT32_MAX},
        {"0x1A", 16, 26, 26},
        {"0X1a", 0, 26, 26},
        {"0x1A", 10, 0, 0},
        {"0xg", 0, 0, 0},
        {"019", 0, 1, 1},
        {"Zz", 36, 1295, 1295},
        {"11", 37, 0, 0},
        {"1\u0131", 10, 1, 1},
    };
    for (const auto& [text, radix, asSigned, asUnsigned] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(KIVustring(text).to_long(radix), asSigned);
        EXPECT_EQ(KIVwstring(text).to_long(radix), asSigned);
        EXPECT_EQ(KIVustring(text).to_ulong(radix), asUnsigned);
    }
}

TEST(StringNumbers, FloatingPoint) {
    const std::string zeros(400, '0');
    const std::pair<std::string, double> cases[] = {
        {"", 0},
        {" +1.5e2x", 150},
        {"-.25", -0.25},
        {"1,5", 1},
        {"1e", 1},
        {"--1", 0},
        {"0x1.8p1", 3},
        {"0x1.8p+-3", 1.5},
        {"0x-1", 0},
        {"-INF", -HUGE_VAL},
        {"1e999", HUGE_VAL},
        {"1e-999", 0},
        {"1" + zeros + "e-1", HUGE_VAL},
        {"." + zeros + "1e1", 0},
        {"0.1\u0131", 0.1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Kiv(text).to_float(), value) << text;
        EXPECT_EQ(Kiv(text).wString().to_float(), value) << text;
    }
    EXPECT_TRUE(std::isnan(KIVustring("nan").to_float()));
}

TEST(StringNumbers, TheHostsLocaleHasNoEffect) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "German")) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const KIVustring text = KIVustring::ftoa(2.5, 1) + KIVustring::printf(" %+08.2f", -1.5);
    const double value = text.to_float();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "2.5 -0001.50");
    EXPECT_EQ(value, 2.5);
}

}  // namespace
}  // namespace kiv::test
