/// @file
/// From the array of names that a flat function takes to the list that the packers take.
#pragma once

#include "kivbase/core/list.h"
#include "kivbase/text/ustring.h"

namespace kiv {

/// False when a name is left out.
[[nodiscard]] inline bool CopyNames(const char* const* names, int count, ListMgr<KIVustring>& list) {
    for (int index = 0; index < count; ++index) {
        if (!names || list.Add(KIVustring(names[index])) < 0) return false;
    }
    return true;
}

}  // namespace kiv
