#include "kivbase/text/tokenize.h"

#include <vector>

#include "support/text.h"

namespace kiv::test {
namespace {

using Pieces = std::vector<std::string>;
using Numbers = std::vector<KivLong>;

template <class String>
Pieces Cut(const std::string& text, const char* delimiter) {
    ListMgr<String> list;
    TokenizeString(String(text.c_str()), String(delimiter), list);
    Pieces pieces;
    for (const String* piece : list) pieces.emplace_back(piece->c_str());
    return pieces;
}

TEST(Tokenize, AtASubstring) {
    Pieces longest(128, "");
    longest.back() = "last";
    const struct {
        std::string text;
        const char* delimiter;
        Pieces pieces;
    } cases[] = {
        {"", ";", {}},
        {"é", ";", {"é"}},
        {";", ";", {"", ""}},
        {"a;;b;", ";", {"a", "", "b", ""}},
        {"x:::y:z", "::", {"x", ":y:z"}},
        {"ab", "", {"", "", ""}},
        {std::string(127, ';') + "last", ";", longest},
        {std::string(127, ';') + "last;dropped", ";", longest},
    };
    for (const auto& [text, delimiter, pieces] : cases) {
        EXPECT_EQ(Cut<KIVustring>(text, delimiter), pieces) << text;
        EXPECT_EQ(Cut<KIVwstring>(text, delimiter), pieces) << text;
    }
}

TEST(Tokenize, AppendsToAListThatMayHoldTheText) {
    ListMgr<KIVustring> list;
    list.Add(KIVustring("a;b"));
    TokenizeString_Internal<KIVustring, char>(*list[0], nullptr, list);
    TokenizeString(*list[0], ";", list);
    ASSERT_EQ(list.Count(), 4U);
    EXPECT_EQ(*list[1] + *list[2] + *list[3], "a;bab");

    ListMgr<KIVustring> borrowing(8, false);
    TokenizeString("a;b", ";", borrowing);
    EXPECT_EQ(borrowing.Count(), 0U);
}

TEST(Tokenize, EveryPieceGivesANumberInAVector) {
    TVector<KivLong> numbers;
    TokenizeStringToLongs(KIVustring("8080; -9090x;0x10;"), ";", numbers);
    TokenizeStringToLongs(KIVwstring(KIV_W("17273")), KIV_W("7"), numbers);
    EXPECT_EQ(Numbers(numbers.begin(), numbers.end()), (Numbers{8080, -9090, 0, 0, 1, 2, 3}));
}

template <class Text, class Unit>
Numbers IntoArray(const Text& text, const Unit* delimiters, uint32_t limit) {
    Numbers numbers(limit, -77);
    numbers.resize(TokenizeStringToLongs(text, delimiters, numbers.data(), limit));
    return numbers;
}

TEST(Tokenize, AtASetOfDelimitersIntoAnArray) {
    const struct {
        const char *text, *delimiters;
        uint32_t limit;
        Numbers fromString, fromPlainText;
    } cases[] = {
        {",10, 0x1F,,7,", ", ", 9, {10, 31, 7}, {10, 31, 7}},
        {"10, 0x1F,,7", ", ", 2, {10, 31}, {10, 31}},
        {"1", ",", 0, {}, {}},
        {nullptr, ",", 9, {}, {}},
        {"1,2", nullptr, 9, {1}, {1}},
        {"x,10x,0X10", ",", 9, {0, 16, 0}, {0, 16, 0}},
        {"0xFFFFFFFE", ",", 9, {INT32_MAX}, {-2}},
        {"00000000000000000000000000000123", ",", 9, {12}, {123}},
    };
    for (const auto& [text, delimiters, limit, fromString, fromPlainText] : cases) {
        EXPECT_EQ(IntoArray(KIVustring(text), delimiters, limit), fromString);
        EXPECT_EQ(IntoArray(KIVwstring(text), KIVwstring(delimiters).wc_str(true), limit), fromString);
        EXPECT_EQ(IntoArray(text, delimiters, limit), fromPlainText);
    }
}

TEST(Tokenize, InPlace) {
    TVector<const char*> pieces;
    char text[] = "a,,b,";
    char twoTexts[] = "x,y\0z";
    char empty[] = "";
    EXPECT_EQ(TokenizeString(text, ',', pieces), 4U);
    EXPECT_EQ(TokenizeString(twoTexts, 0, pieces), 5U);
    EXPECT_EQ(TokenizeString(empty, ',', pieces), 5U);
    EXPECT_EQ(TokenizeString(nullptr, ',', pieces), 5U);
    EXPECT_EQ(Pieces(pieces.begin(), pieces.end()), (Pieces{"a", "", "b", "", "x,y"}));
    EXPECT_TRUE(pieces[2] == text + 3);
}

}  // namespace
}  // namespace kiv::test
