// The contents of the maps. Stored sort orders depend on every entry and on every gap, the odd ones too:
// the C1 code points stand for the letters that Windows-1252 has there, a small thorn loses its accent to
// a capital P, and the dotted capital I pairs with the dotless small one.

#include "kivbase/text/char_maps.h"

#include <algorithm>
#include <string_view>

namespace kiv {
namespace {

/// Capitals whose small letters lie the same distance above them.
struct CaseGroup {
    std::u16string_view capitals;
    int distance;
};

constexpr CaseGroup kCaseGroups[] = {
    {u"\x8A\x8C\x8E", 0x10},
    {u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝÞ", 0x20},
    {u"Ÿ", u'ÿ' - u'Ÿ'},
    {u"ĀĂĄĆČĎĐĒĖĘĚĞĢĪĮİĶĹĻĽŁŃŅŇŌŐŒŔŖŘŚŞŠŢŤŪŮŰŲŹŻŽȘȚ", 1},
    {u"ЁЂЃЄЅІЇЈЉЊЋЌЎЏ", 0x50},
    {u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 0x20},
    {u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫ", 0x20},
    {u"Ά", u'ά' - u'Ά'},
    {u"ΈΉΊ", u'έ' - u'Έ'},
    {u"Ό", u'ό' - u'Ό'},
    {u"ΎΏ", u'ύ' - u'Ύ'},
    {u"Σ", u'ς' - u'Σ'},  // after the ordinary sigma, which so stays the small form
};

struct Replacement {
    std::string_view plain;
    std::u16string_view characters;
};

// clang-format off
constexpr Replacement kAccents[] = {
    {"A", u"ÀÁÂÃÄÅÆĂĀĄ"},
    {"C", u"ÇĆČ"},
    {"D", u"ĎĐ"},
    {"E", u"ÈÉÊËĚĖĒĘ\x8C"},
    {"G", u"ĞĢ"},
    {"I", u"ÌÍÎÏİĪĮ"},
    {"K", u"Ķ"},
    {"L", u"ĹĻĽŁ"},
    {"N", u"ÑŃŅŇ"},
    {"O", u"ÒÓÔÕÖØŐŌ"},
    {"P", u"Þþ"},
    {"R", u"ŔŘ"},
    {"S", u"ŚŞŠ\x8A"},
    {"T", u"ŢŤ"},
    {"U", u"ÙÚÛÜŰŪŲŮ"},
    {"Y", u"Ý\x9F"},
    {"Z", u"ŹŽŻ\x8E"},
    {"ss", u"ß"},
    {"a", u"àáâãäåæăāą"},
    {"c", u"çćč"},
    {"d", u"ðďđ"},
    {"e", u"èéêëěėēę\x9C"},
    {"f", u"\x83"},
    {"g", u"ğģ"},
    {"i", u"ìíîïıīį"},
    {"k", u"ķ"},
    {"l", u"ĺļľł"},
    {"n", u"ñńņň"},
    {"o", u"òóôõöøőō"},
    {"r", u"ŕř"},
    {"s", u"śšş\x9A"},
    {"t", u"ťţ"},
    {"u", u"ùúûüűūųů"},
    {"y", u"ýÿ"},
    {"z", u"źžż\x9E"},

    // Greek letters stay Greek.
    {"Α", u"Ά"},
    {"Ε", u"Έ"},
    {"Η", u"Ή"},
    {"Ι", u"ΊΪ"},
    {"Ο", u"Ό"},
    {"Υ", u"ΎΫ"},
    {"Ω", u"Ώ"},
    {"α", u"ά"},
    {"ε", u"έ"},
    {"η", u"ή"},
    {"ι", u"ΐίϊ"},
    {"ο", u"ό"},
    {"υ", u"ΰϋύ"},
    {"ω", u"ώ"},
};
// clang-format on

/// Cyrillic letters, and the Greek epsilon, that route numbers use as Latin ones.
constexpr Replacement kLookAlikes[] = {
    {"A", u"\u0410"}, {"E", u"\u0415\u0395"}, {"M", u"\u041C"}, {"R", u"\u0420"},
    {"a", u"\u0430"}, {"e", u"\u0435\u03B5"}, {"m", u"\u043C"}, {"r", u"\u0440"},
};

constexpr CharKey KeyOf(char32_t c) {
    return MakeCharKey(utf8::Character(c).text);
}

constexpr void AddCasePair(CharMaps& maps, char32_t capital, char32_t smallLetter) {
    maps.lowerToUpper.Insert(KeyOf(smallLetter), utf8::Character(capital));
    maps.upperToLower.Insert(KeyOf(capital), utf8::Character(smallLetter));
}

constexpr void AddReplacement(TKIVHashMap& map, const Replacement& replacement) {
    utf8::Character plain;
    std::copy(replacement.plain.begin(), replacement.plain.end(), plain.text);
    for (const char16_t c : replacement.characters) map.Insert(KeyOf(c), plain);
}

constexpr void AddCaseAndAccentEntries(CharMaps& maps) {
    for (const CaseGroup& group : kCaseGroups) {
        for (const char16_t capital : group.capitals) AddCasePair(maps, capital, capital + group.distance);
    }
    for (const Replacement& entry : kAccents) AddReplacement(maps.accents, entry);
}

constexpr void AddLookAlikes(CharMaps& maps) {
    for (const Replacement& entry : kLookAlikes) AddReplacement(maps.lookAlikes, entry);
}

constexpr CharMaps FixedMaps() {
    CharMaps maps;
    AddCaseAndAccentEntries(maps);
    AddLookAlikes(maps);
    return maps;
}

template <typename Entries>
constexpr size_t CharacterCount(const Entries& entries) {
    size_t count = 0;
    for (const auto& entry : entries) {
        if constexpr (requires { entry.capitals; }) {
            count += entry.capitals.size();
        } else {
            count += entry.characters.size();
        }
    }
    return count;
}

constexpr CharMaps kFixedMaps = FixedMaps();
static_assert(kFixedMaps.lowerToUpper.Size() == CharacterCount(kCaseGroups), "no case pair is lost");
// The capital sigma has two small forms, and keeps the first.
static_assert(kFixedMaps.upperToLower.Size() == CharacterCount(kCaseGroups) - 1, "no case pair is lost");
static_assert(kFixedMaps.accents.Size() == CharacterCount(kAccents), "no accent entry is lost");
static_assert(kFixedMaps.lookAlikes.Size() == CharacterCount(kLookAlikes), "no look-alike is lost");

}  // namespace

constinit CharMaps g_charMaps = kFixedMaps;

void AddFixedCaseAndAccentEntries(CharMaps& maps) {
    AddCaseAndAccentEntries(maps);
}

void AddFixedLookAlikes(CharMaps& maps) {
    AddLookAlikes(maps);
}

}  // namespace kiv
