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
    if (folder.empty()) return name;
    // Under the folder "\", a second separator would start a network path.
    const char* relative = name.c_str();
    while (IsSeparator(*relative)) ++relative;
    return KIVustring(folder.appendSlash_ret()) + relative;
}

}  // namespace kiv
