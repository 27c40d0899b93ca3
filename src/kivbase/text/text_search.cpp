/*
 * Finds one text inside another without regard to case, by two routes. custom_stristr folds ASCII
 * letters alone and compares byte by byte. custom_strnistr compares through the manager's folding
 * and can limit how much text it searches. The overloads for writable text forward to the const
 * ones.
 */
#include "kivbase/text/text_search.h"

#include "kivbase/text/ascii.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/folding.h"
#include "kivbase/text/utf8_count.h"

namespace {

bool StartsWithIgnoringAsciiCase(const char* text, const char* start) {
    // A terminator in `text` differs from what remains of `start`, so a shorter text ends the
    // comparison there.
    for (; *start != '\0'; ++text, ++start) {
        if (kiv::ascii::ToUpper(*text) != kiv::ascii::ToUpper(*start)) return false;
    }
    return true;
}

}  // namespace

const char* custom_stristr(const char* text, const char* find) {
    if (!text || !find || *find == '\0') return nullptr;
    for (; *text != '\0'; ++text) {
        if (StartsWithIgnoringAsciiCase(text, find)) return text;
    }
    return nullptr;
}

const char* custom_strnistr(const char* text, const char* find, int n) {
    const std::string_view pattern = kiv::BoundedText(find);
    // An empty pattern matches at the start here, whereas custom_stristr finds nothing for one.
    // Null text comes back as null.
    if (!text || pattern.empty()) return text;
    const int characters = StrCharCount(find, UINT32_MAX);
    // Folding case never changes a length, so a match is as long as the pattern.
    std::string_view rest = kiv::BoundedText(text, n == -1 ? kiv::kWholeText : n);
    for (; rest.size() >= pattern.size(); rest.remove_prefix(1)) {
        const std::string_view place = rest.substr(0, pattern.size());
        if (kiv::CompareThroughManager(place, pattern, CSpecialCharMgr::kFoldCase, characters) == 0)
            return rest.data();
    }
    return nullptr;
}

char* custom_stristr(char* text, const char* find) {
    return const_cast<char*>(custom_stristr(static_cast<const char*>(text), find));
}

char* custom_strnistr(char* text, const char* find, int n) {
    return const_cast<char*>(custom_strnistr(static_cast<const char*>(text), find, n));
}
