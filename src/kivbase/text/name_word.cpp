/*
 * Recases one word of a name in a fixed buffer. `Recase` tries the whole-word lists first, then
 * prefixes and symbols, then the plain word, and stops at the first rule that fits. The plain rule
 * only lowers letters, so it turns "SMITH" into "Smith" but leaves "smith" alone.
 */
#include "kivbase/text/name_word.h"

#include <algorithm>

#include "kivbase/text/ascii.h"

namespace kiv {
namespace {

using std::string_view;

// clang-format off
/// Abbreviations, compass points and Roman numerals, which are always written in capitals.
constexpr string_view kAbbreviations[] = {
    "AAA", "AAP", "AASF", "ABC", "ABMPS", "ACRREL", "ACRTC", "AFB", "AFS", "AGCC", "AGS", "AMS", "ANG",
    "ANGB", "AP", "APT", "ARB", "ARNG", "ARPC", "ARS", "AS", "ASOC", "ASW", "ASWTC", "AT&T", "ATC", "ATM",
    "AWS", "BMC", "BRA", "BRM", "BWPKWY", "CG", "CGAS", "CGB", "CGRTC", "CINC", "CU", "DCM", "DDD", "DDRE",
    "DDRW", "DESC", "DFAS", "DGSC", "DISC", "DLASDC", "DLIFLC", "DLSC", "DMA", "DPSC", "DRMS", "DSC", "E",
    "ETM", "EW", "FA", "FBI", "FCTC", "FHA", "FISC", "GMC", "GPO", "GSA", "I", "IAP", "II", "III", "IPS",
    "IV", "IX", "KIV", "LLC", "MARS", "MCAGCC", "MCAS", "MCB", "MCCDC", "MCLB", "MCRD", "ML", "N", "NAB",
    "NAS", "NAWC", "NAWCAD", "NAWCTSD", "NAWCWD", "NCBC", "NCCOSC", "NCSC", "NETC", "NETPMSA", "NFESC",
    "NG", "NH", "NICP", "NM&O", "NMCRC", "NNMC", "NNPT", "NPWC", "NRL", "NRRC", "NSB", "NSCS", "NSPCC",
    "NSW", "NSWC", "NSWCCD", "NSWCCSS", "NSWCIHD", "NTC", "NTTC", "NUWC", "NW", "NWS", "OIC", "PA", "PFO",
    "PGS", "PNC", "PO", "RTC", "S", "SGA", "SW", "TACOM", "TRITOLL", "TWP", "US", "USAF", "USCG", "USMC",
    "USMCR", "USPFO", "USPS", "V", "VI", "VII", "W", "X", "XI", "XII", "XIV", "XIX", "XV", "XVI", "XX",
    "XXI", "XXV", "XXX", "YMCA",
};
// clang-format on
static_assert(std::is_sorted(std::begin(kAbbreviations), std::end(kAbbreviations)));

constexpr string_view kProvinces[] = {"PQ", "ON", "AB", "BC", "MB", "SK", "NB", "NS", "NF", "PE", "YT", "NT"};
constexpr string_view kJoiningWords[] = {"OF", "Of", "AND", "And"};
constexpr string_view kElidedPrefixes[] = {"O'", "D'", "L'", "o'", "d'", "l'"};
constexpr string_view kMcPrefixes[] = {"MC", "Mc"};
constexpr size_t kPrefixLength = 2;
constexpr string_view kOrdinalEnding = "TH";
constexpr string_view kSeparators = "/-(&";
constexpr string_view kLeadingSymbols = "+@#";

// The list may also be a `string_view` of characters. It leaves out the literal's terminator, so a
// zero byte is never found.
template <class List, class Item>
bool Holds(const List& list, Item item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

bool IsWordByte(char c) {
    return ascii::IsAlnum(c) || c == '\'' || c == '`';
}

}  // namespace

// `m_bytes` is declared before `m_length`, so it is zeroed before `copy` fills it. In the other
// order the zeros would wipe out the word.
NameWord::NameWord(string_view text) : m_length(text.copy(m_bytes.data(), kMaxBytes)) {}

void NameWord::Recase() {
    const string_view prefix = Text().substr(0, kPrefixLength);
    // Behind a word of two bytes this reads a zero, so "MC" alone does not count as a prefix.
    const bool continuesAfterPrefix = ascii::IsAlnum(m_bytes[kPrefixLength]);
    // Only exact capitals match. This has to come first, or "ON" would end up as "On".
    if (Holds(kProvinces, Text())) return;

    if (Holds(kJoiningWords, Text())) {
        LowerFrom(0);
    } else if (IsAbbreviation()) {
        // Tested before the prefixes, so that "MCAS" is not taken for a name with "Mc".
        Raise();
    } else if (continuesAfterPrefix && Holds(kElidedPrefixes, prefix)) {
        const char initial = ascii::ToUpper(m_bytes[0]);
        // "O'BRIEN" becomes "O'Brien", but "D'ANGELO" becomes "d'Angelo".
        m_bytes[0] = initial == 'D' ? 'd' : initial;
        CapitalizeAt(kPrefixLength);
    } else if (continuesAfterPrefix && Holds(kMcPrefixes, prefix)) {
        // This lowers all that follows, so it must run before the third letter is raised:
        // "MCDONALD", "Mcdonald", "McDonald".
        CapitalizeAt(0);
        CapitalizeAt(kPrefixLength);
    } else if (continuesAfterPrefix && !IsWordByte(m_bytes[0])) {
        RecaseAfterSymbol();
    } else if (std::none_of(m_bytes.begin(), m_bytes.end(), ascii::IsDigit)) {
        RecasePlain();
    } else if (Text().ends_with(kOrdinalEnding)) {
        // "5TH" becomes "5th"; other words that get this far, such as "12B", stay as they are.
        LowerFrom(m_length - kOrdinalEnding.size());
    }
}

bool NameWord::IsAbbreviation() const {
    NameWord raised = *this;
    raised.Raise();
    return std::binary_search(std::begin(kAbbreviations), std::end(kAbbreviations), raised.Text());
}

void NameWord::Raise() {
    for (size_t i = 0; i < m_length; ++i) m_bytes[i] = ascii::ToUpper(m_bytes[i]);
}

void NameWord::LowerFrom(size_t start) {
    for (size_t i = start; i < m_length; ++i) m_bytes[i] = ascii::ToLower(m_bytes[i]);
}

void NameWord::CapitalizeAt(size_t index) {
    m_bytes[index] = ascii::ToUpper(m_bytes[index]);
    LowerFrom(index + 1);
}

void NameWord::RecaseAfterSymbol() {
    const bool parenthesized = Text().starts_with('(') && Text().ends_with(')');
    // `Recase` comes here only with a letter or digit as third byte, so the subtraction cannot
    // wrap. "(KIV)" stays in capitals, "(TEXAS)" becomes "(Texas)".
    if (parenthesized && NameWord(Text().substr(1, m_length - 2)).IsAbbreviation()) {
        Raise();
    } else {
        CapitalizeAt(1);
    }
}

/// Lowers all but the initial, which may follow a leading symbol, and the letters that follow a separator.
void NameWord::RecasePlain() {
    const size_t initial = Holds(kLeadingSymbols, m_bytes[0]) ? 1 : 0;
    for (size_t i = initial + 1; i < m_length; ++i) {
        // In "SMITH-JONES" the J is left alone, not raised, which gives "Smith-Jones".
        if (!Holds(kSeparators, m_bytes[i - 1])) m_bytes[i] = ascii::ToLower(m_bytes[i]);
    }
}

}  // namespace kiv
