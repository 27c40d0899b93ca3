/*
 * Picks the `SpecialChar_` function by the width, the sign of `n` or `upper`, and leaves the work
 * to it.
 */
#include "kivbase/text/letter_case.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/text/special_char.h"

namespace kiv {

int CompareIgnoringCase(const char* a, const char* b, int n) {
    return n < 0 ? SpecialChar_stricmp(a, b) : SpecialChar_strnicmp(a, b, n);
}

int CompareIgnoringCase(const KivWChar* a, const KivWChar* b, int n) {
    return n < 0 ? SpecialChar_wcsicmp(a, b) : SpecialChar_wcsnicmp(a, b, n);
}

void ChangeCase(std::span<char> text, bool upper) {
    const auto change = upper ? SpecialChar_toupper : SpecialChar_tolower;
    change(text.data(), static_cast<int>(text.size()), static_cast<unsigned>(text.size()));
}

void ChangeCase(std::span<KivWChar> text, bool upper) {
    const auto change = upper ? SpecialChar_towupper : SpecialChar_towlower;
    for (KivWChar& unit : text) {
        // A narrow text goes over in one call, but here each unit is changed alone, so the loop
        // itself has to stop at the terminator.
        if (unit == 0) return;
        unit = change(unit);
    }
}

bool HasCaseMaps() {
    return GetKIVUtilGlobals()->GetSpecCharMgr() != nullptr;
}

}  // namespace kiv
