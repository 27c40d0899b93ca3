#include "kivbase/files/paths.h"

#include "kivbase/text/ascii.h"

namespace kiv {

std::string_view TrimWhiteSpace(std::string_view text) {
    text = text.substr(0, text.find_last_not_of(ascii::kWhiteSpace) + 1);
    return text.empty() ? text : text.substr(text.find_first_not_of(ascii::kWhiteSpace));
}

bool IsFile(const char* path) {
    os::FileFacts facts;
    return os::QueryPath(path, facts) == os::Lookup::Found && !facts.isFolder;
}

bool IsFolder(const char* path) {
    os::FileFacts facts;
    return os::QueryPath(path, facts) == os::Lookup::Found && facts.isFolder;
}

os::Lookup FindSameEntry(const char* a, const char* b) {
    os::FileIdentity first;
    os::FileIdentity second;
    os::Lookup lookup = os::IdentifyPath(a, first);
    if (lookup == os::Lookup::Found) lookup = os::IdentifyPath(b, second);
    return lookup == os::Lookup::Found && first != second ? os::Lookup::Missing : lookup;
}

}  // namespace kiv
