/*
 * Grades typed input by where it occurs in a display text, first as written and then with both
 * sanitised. A match at the sanitised start is tested before one further inside the plain text, so
 * it wins over that.
 */
#include "kivbase/typeahead/match_quality.h"

#include <string_view>

#include "kivbase/text/sanitize.h"
#include "kivbase/text/ustring.h"

namespace {

constexpr std::string_view kWordBreaks = " -.";

}  // namespace

MatchQuality GetTypeAheadMatchQuality(const KIVustring& input, const KIVustring& display) {
    const int position = display.findi(input.c_str());
    if (position == 0) return kMatchStart;

    const int sanitisedPosition = SanitizeString(display).findi(SanitizeString(input).c_str());
    if (sanitisedPosition == 0) return kMatchSanitisedStart;

    if (position > 0) {
        // A plain match at position 3 is a word start if the character at index 2 is a space,
        // hyphen or full stop.
        return kWordBreaks.find(display[position - 1]) != std::string_view::npos ? kMatchWordStart
                                                                                 : kMatchInside;
    }
    return sanitisedPosition > 0 ? kMatchSanitisedInside : kMatchNone;
}
