#include "kivbase/files/wildcard.h"

#include <bitset>

namespace kiv {
namespace {

using Units = std::basic_string_view<KivWChar>;

/// The lengths of the name's beginnings that the pattern so far can match. Following all of them at once
/// keeps the time proportional to name times pattern, however many stars there are.
using Matched = std::bitset<os::kMaxNameUnits + 1>;

/// Extends the matches by the first unit of `pattern`.
Matched Advance(const Matched& before, Units pattern, Units name) {
    const KivWChar wanted = pattern.front();
    const Units rest = pattern.substr(1);
    const bool dotIsOptional = rest.empty() || rest.front() == '*' || rest.front() == '?';
    const bool starStopsAtDot = rest == KIV_W(".");

    Matched after;
    for (size_t at = 0; at <= name.size(); ++at) {
        const bool atEnd = at == name.size();
        const bool atDot = !atEnd && name[at] == '.';
        if (wanted == '*') {
            if (before[at]) after[at] = true;
            if (after[at] && !atEnd && !(atDot && starStopsAtDot)) after[at + 1] = true;
        } else if (!before[at]) {
            continue;
        } else if (wanted == '?') {
            after[atEnd || atDot ? at : at + 1] = true;
        } else if (atEnd) {
            if (wanted == '.' && dotIsOptional) after[at] = true;
        } else if (name[at] == wanted) {
            after[at + 1] = true;
        }
    }
    return after;
}

}  // namespace

bool Wildcard::Matches(std::string_view name) const {
    Units pattern = m_pattern.Units();
    if (pattern == KIV_W("*")) return true;
    const os::FoldedName folded(name);
    Matched matched(1);
    for (; !pattern.empty() && matched.any(); pattern.remove_prefix(1)) {
        matched = Advance(matched, pattern, folded.Units());
    }
    return matched[folded.Units().size()];
}

}  // namespace kiv
