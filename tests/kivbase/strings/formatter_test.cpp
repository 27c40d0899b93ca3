#include "support/text.h"

namespace kiv::test {
namespace {

using namespace std::string_literals;

/// Checks both engines, for formats whose arguments are the same in both.
template <class... Args>
void ExpectFormat(const std::string& expected, const char* format, Args... args) {
    EXPECT_EQ(Std(KIVustring::printf(format, args...)), expected) << format;
    EXPECT_EQ(Std(KIVwstring::printf(KIVwstring(format).wc_str(), args...).uString()), expected) << format;
}

TEST(Formatter, Integers) {
    const struct {
        const char* format;
        int value;
        const char* expected;
    } cases[] = {
        {"%d", INT32_MIN, "-2147483648"},
        {"%5i", -42, "  -42"},
        {"%-05d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%+06d", 42, "+00042"},
        {"%+d", 0, "+0"},
        {"% +d", 7, " 7"},
        {"%+d", -7, "-7"},
        {"%.3d", -5, "-05"},
        {"%+.3d", 5, "+005"},
        {"%.0d", 0, "0"},
        {"%08.3d", 5, "00000005"},
        {"%lu", -1, "4294967295"},
        {"%hu", -1, "-1"},
        {"%hd", 70000, "70000"},
        {"%+u", 5, "+5"},
        {"%10x", -1, "  ffffffff"},
        {"%#X", 255, "0XFF"},
        {"%#x", 0, "0x0"},
        {"%#.6x", 255, "0x00ff"},
        {"%+#07x", 255, "+0x00ff"},
        {"%#o", 0, "00"},
        {"%lo", -1, "37777777777"},
        {"%lld", -3, "-3"},
        {"%3c|", 'A', "  A|"},
        {"%-03.2c|", 'A', "A  |"},
    };
    for (const auto& [format, value, expected] : cases) ExpectFormat(expected, format, value);
}

TEST(Formatter, ReadsTheFormatLoosely) {
    ExpectFormat("", nullptr);
    ExpectFormat("abc", "abc%");
    ExpectFormat("abc", "abc%-5q");
    ExpectFormat("100%|    %", "100%%|%5%");
    ExpectFormat("100 7one", "100% done", 7);
    ExpectFormat(std::string(63, ' ') + "12", "%I64d%zd", 1, 2);
    ExpectFormat("  007|7|7", "%*.*d|%*d|%.*d", 5, 3, 7, -5, 7, -3, 7);
    ExpectFormat("0X89ABCDEF|  0X00000000", "%p|%12p", reinterpret_cast<void*>(0x123456789ABCDEF), nullptr);
}

TEST(Formatter, FloatingPoint) {
    ExpectFormat("3.14|2.500000|3|2.500000", "%.2f|%lf|%.f|%Lf", 3.14159, 2.5, 3.14, 2.5);
    ExpectFormat("+003.5|3.5   | 3.|1E-10", "%+06.1f|%-6g|%# .0f|%G", 3.5, 3.5, 3.0, 1e-10);
    ExpectFormat("1.25e+02|1.3E+02", "%.2e|%.1E", 125.0, 126.0);
    ExpectFormat("1.500000|", "%*.*f|", -12, -3, 1.5);
    ExpectFormat("0.5" + std::string(252, '0') + "|", "%.300f|", 0.5);
}

TEST(Formatter, TextFields) {
    const struct {
        const char *format, *text, *expected;
    } cases[] = {
        {"%.3s", "abcdef", "abc"},   {"%10.3s", "abcdef", "    abcdef"},
        {"%4.2s", "abcdef", "abcd"}, {"%.0s", "abc", "abc"},
        {"%2s", "abc", "abc"},       {"%-04s|", "ab", "ab  |"},
        {"%5s", "é", "   é"},        {"%2ls|", nullptr, "  |"},
    };
    for (const auto& [format, text, expected] : cases) {
        EXPECT_EQ(KIVustring::printf(format, text), expected) << format;
        EXPECT_EQ(KIVwstring::printf(KIVwstring(format).wc_str(), KIVwstring(text).wc_str(true)).uString(),
                  expected);
    }

    EXPECT_EQ(KIVustring::printf("%.3s", "éé"), "é\xC3");
    EXPECT_EQ(KIVwstring::printf(KIV_W("ü%.3s|%.4S"), KIV_W("éé"), "a\U0001F600"), KIV_W("üé|a"));

    char writable[] = "text";
    char* pointer = writable;
    EXPECT_EQ(KIVustring::printf("%s", pointer), "text");
}

TEST(Formatter, EachEngineHasItsOwnWidthOfText) {
    const KIVustring narrow("né");
    const KIVwstring wide(KIV_W("wé"));
    int stored = 0;
    EXPECT_EQ(KIVustring::printf("%S %a %A%n %5a%5A%n%d", wide.wc_str(), &narrow, &wide, &stored, nullptr,
                                 nullptr, nullptr, 1),
              "wé né wé 1");
    EXPECT_EQ(stored, 11);
    EXPECT_EQ(KIVwstring::printf(KIV_W("%S %a %A%n %d"), narrow.c_str(), &wide, &narrow, &stored, 1),
              KIV_W("né wé né 1"));
    EXPECT_EQ(stored, 8);

    EXPECT_EQ(Std(KIVustring::printf("%c%c|", 0x1E9, 0)), "\xE9\0|"s);
    EXPECT_EQ(Std(KIVwstring::printf(KIV_W("%c%2c%c|"), 0x120AC, 0, 0xD800)), KIV_W("€ |"));
}

TEST(Formatter, APieceThatPassesTheLimitIsLeftOut) {
    const std::string most(kKivMaxStringLength - 4, 'a');
    const auto ending = [&](const char* format, auto... args) {
        const KIVustring text = KIVustring::printf(("%s"s + format).c_str(), most.c_str(), args...);
        EXPECT_TRUE(text.view().starts_with(most));
        return Std(text.substr(static_cast<int>(most.size())));
    };
    EXPECT_EQ(ending("12345%5d%5s%f|%d|", 1, "s", 1.0, 23), "|23|");
    EXPECT_EQ(ending("%2147483647d%.99999999999d%*s|", 1, 2, INT32_MAX, "s"), "|");
    EXPECT_EQ(ending("%-9c|", 'c'), "c   ");
    EXPECT_EQ(ending("%9c|", 'c'), "    ");
}

KIVustring FormatTwice(const char* format, ...) {
    va_list list;
    va_start(list, format);
    KivArgCursor cursor(list);
    const int first = cursor.Next<int>();
    const KIVustring text = KIVustring::printf(format, cursor);
    va_end(list);
    EXPECT_TRUE(cursor.IsNull());
    return KIVustring::itoa(first) + text + KIVustring::printf(format, cursor);
}

TEST(Formatter, ACursorIsReadFromWhereItStandsAndLeftNull) {
    EXPECT_EQ(FormatTwice("[%d %s]", 1, 2, "three"), "1[2 three][0 ]");
}

}  // namespace
}  // namespace kiv::test
