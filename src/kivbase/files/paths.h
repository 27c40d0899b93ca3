/// @file
/// What the file functions share about paths. None of it needs the file manager.
#pragma once

#include <initializer_list>
#include <string_view>

#include "kivbase/os/file_system.h"
#include "kivbase/text/ustring.h"

namespace kiv {

inline constexpr std::string_view kSeparators = "\\/";

constexpr bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

constexpr bool EndsInSeparator(std::string_view path) {
    return !path.empty() && IsSeparator(path.back());
}

/// Without the ASCII white space at its ends.
std::string_view TrimWhiteSpace(std::string_view text);

/// Puts a backslash before each part, unless the text so far is empty or ends in a separator. So an empty
/// last part gives a trailing separator. The empty text when the result cannot be held, so that a piece of it
/// is never taken for the whole.
inline KIVustring JoinPath(std::initializer_list<std::string_view> parts) {
    KIVustring path;
    for (const std::string_view part : parts) {
        const bool separated = path.empty() || EndsInSeparator(path.view()) || path.concat("\\");
        if (!separated || !path.concat(part)) return {};
    }
    return path;
}

inline KIVustring JoinPath(const KIVustring& folder, std::string_view name) {
    return JoinPath({folder.view(), name});
}

bool IsFile(const char* path);
bool IsFolder(const char* path);

/// `Found` when both lead to one existing file or folder, `Missing` when they certainly do not.
os::Lookup FindSameEntry(const char* a, const char* b);

}  // namespace kiv
