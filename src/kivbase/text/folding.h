/// @file
/// The compare core for texts that may end at a length instead of a terminator, and the way to the manager.
#pragma once

#include <string_view>

#include "kivbase/core/util_globals.h"
#include "kivbase/text/special_char_mgr.h"

namespace kiv {

/// The manager, after setting the library up; null while there is none.
inline const CSpecialCharMgr* SpecialChars() {
    static KIVUtilGlobals* const globals = GetKIVUtilGlobals();  // spares each compare a call
    return globals->GetSpecCharMgr();
}

/// A text that ends at its terminator or after `room` bytes, read only as far as a compare gets.
struct TextCursor {
    explicit TextCursor(const char* text) : position(text), room(SIZE_MAX) {}
    explicit TextCursor(std::string_view text) : position(text.data()), room(text.size()) {}

    const char* position;
    size_t room;
};

/// The work of `CSpecialCharMgr::Compare`, and the same over cursors. Neither needs the manager to exist.
int CompareTerminated(const char* a, const char* b, unsigned mode, uint32_t n);
int CompareFolded(TextCursor a, TextCursor b, unsigned mode, uint32_t n);

/// A compare of two views, which is "equal" while there is no manager.
inline int CompareThroughManager(std::string_view a, std::string_view b, unsigned mode, uint32_t n) {
    return SpecialChars() ? CompareFolded(TextCursor(a), TextCursor(b), mode, n) : 0;
}

/// -1, 0 or 1: the sign of `difference`, or when that is 0 the order of the two lengths.
constexpr int OrderOf(int difference, int64_t lengthA, int64_t lengthB) {
    if (difference != 0) return difference < 0 ? -1 : 1;
    return (lengthA > lengthB) - (lengthA < lengthB);
}

}  // namespace kiv
