#include "kivbase/os/posix/native_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "kivbase/os/folder_search.h"
#include "kivbase/os/posix/folder_index.h"
#include "kivbase/os/posix/name_text.h"

namespace kiv::os {
namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kForbidden = "*?\"<>|";

bool Exists(const char* path) {
    struct stat status;
    return lstat(path, &status) == 0;
}

}  // namespace

NativePath::NativePath(const char* path, LastName lastName) {
    CutTo(0);
    if (Append(path) && Exists(m_text)) return;
    CutTo(0);
    if (!Resolve(path, lastName)) CutTo(0);
}

bool NativePath::Resolve(std::string_view path, LastName lastName) {
    if (path.find_first_of(kForbidden) != path.npos) return false;
    const bool isLatin1 = !IsUtf8(path);
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find_first_of(kSeparators));
        const std::string_view separator = path.substr(name.size(), 1);
        path.remove_prefix(name.size() + separator.size());
        // Windows takes ".." off the text, so the folder before it need not exist.
        if ((name.empty() && m_length > 0) || (name == ".." && DropLastName())) continue;

        const size_t nameStart = m_length;
        if (!Append(name, isLatin1)) return false;
        const bool keep = name.empty() || (path.empty() && lastName == LastName::AsWritten);
        if (!keep && !Exists(m_text) && !Respell(nameStart)) return false;
        if (!Append(separator)) return false;
    }
    return true;
}

bool NativePath::Append(std::string_view text, bool isLatin1) {
    for (const uint8_t byte : text) {
        const bool takesTwo = isLatin1 && byte >= 0x80;
        if (m_length + takesTwo + 1 >= sizeof m_text) return false;
        if (takesTwo) {
            m_text[m_length++] = static_cast<char>(0xC0 | byte >> 6);
            m_text[m_length++] = static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            m_text[m_length++] = byte == '\\' ? '/' : static_cast<char>(byte);
        }
    }
    CutTo(m_length);
    return true;
}

/// Takes "name/" off the end of the text. False when it ends in no ordinary name.
bool NativePath::DropLastName() {
    if (m_length == 0) return false;
    const std::string_view folder(m_text, m_length - 1);
    const size_t nameStart = folder.rfind('/') + 1;
    const std::string_view name = folder.substr(nameStart);
    if (name.empty() || name == "." || name == "..") return false;
    CutTo(nameStart);
    return m_length > 0 || Append("./");
}

/// Gives the last name of the text the spelling of its folder's entry, if there is one.
bool NativePath::Respell(size_t nameStart) {
    const std::string_view name(m_text + nameStart, m_length - nameStart);
    char folderPath[sizeof m_text] = ".";
    if (nameStart > 0) folderPath[std::string_view(m_text).copy(folderPath, nameStart)] = '\0';
    if (IsCertainlyAbsent(folderPath, name)) return true;

    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(folderPath), closedir);
    if (!folder) return true;
    const FoldedName wanted(name);
    size_t entries = 0;
    for (; const dirent* entry = readdir(folder.get()); ++entries) {
        if (FoldedName(entry->d_name).Units() != wanted.Units()) continue;
        CutTo(nameStart);
        return Append(entry->d_name);
    }
    NoteFruitlessScan(folderPath, entries);
    return true;
}

void NativePath::CutTo(size_t length) {
    m_length = length;
    m_text[length] = '\0';
}

}  // namespace kiv::os
