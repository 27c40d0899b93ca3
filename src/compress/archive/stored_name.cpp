#include "compress/archive/stored_name.h"

#include <algorithm>

#include "kivbase/files/paths.h"

namespace kiv {

bool ClimbsOut(std::string_view name) {
    while (!name.empty()) {
        const std::string_view component = name.substr(0, name.find_first_of(kSeparators));
        // Windows drops the blanks at the end of a name.
        if (component.substr(0, component.find_last_not_of(' ') + 1) == "..") return true;
        name.remove_prefix(std::min(component.size() + 1, name.size()));
    }
    return false;
}

bool HasDrivePrefix(std::string_view name) {
    return name.size() > 1 && name[1] == ':';
}

bool HasLeadingSeparator(std::string_view name) {
    return !name.empty() && IsSeparator(name.front());
}

KIVustring PathUnder(const KIVustring& folder, const KIVustring& name) {
    const KIVustring start = folder.appendSlash_ret();
    const char* rest = name.c_str();
    // After a lone separator, a second one would begin a network path.
    while (start.length() == 1 && IsSeparator(*rest)) ++rest;
    return start + rest;
}

}  // namespace kiv
