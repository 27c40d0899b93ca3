#include "compress/archive/temporary_name.h"

#include <zlib.h>

#include <algorithm>

#include "kivbase/core/memory_watch.h"
#include "kivbase/files/paths.h"

namespace kiv {
namespace {

bool ByText(const KIVustring* a, const KIVustring* b) {
    return *a < *b;
}

std::string_view LastName(std::string_view path) {
    return path.substr(path.find_last_of(kSeparators) + 1);
}

/// The last name of a path as Windows keeps it: without the dots and blanks at its end, unless it is nothing
/// else.
std::string_view AsWindowsKeepsFile(std::string_view name) {
    const size_t kept = name.find_last_not_of(". ");
    return kept == name.npos ? name : name.substr(0, kept + 1);
}

/// A folder's name inside a path as Windows keeps it: without a single dot at its end.
std::string_view AsWindowsKeepsFolder(std::string_view name) {
    const bool oneFinalDot = name.size() > 1 && name.ends_with('.') && name[name.size() - 2] != '.';
    return oneFinalDot ? name.substr(0, name.size() - 1) : name;
}

/// Lower case, with one kind of separator, and each name as Windows keeps it. Empty without memory.
KIVustring Folded(const KIVustring& path) {
    KIVustring folded;
    std::string_view rest = path.view();
    size_t end = rest.find_first_of(kSeparators);
    for (; end != rest.npos; end = rest.find_first_of(kSeparators)) {
        if (!folded.concat(AsWindowsKeepsFolder(rest.substr(0, end))) || !folded.concat("\\")) return {};
        rest.remove_prefix(end + 1);
    }
    if (!folded.concat(AsWindowsKeepsFile(rest))) return {};
    return KIVustring(folded.to_lower());
}

/// The identity of the folder that holds `path`, and its last name folded. Empty when that folder cannot be
/// found, or without memory.
KIVustring Placed(const KIVustring& path) {
    const std::string_view name = LastName(path.view());
    const std::string_view folder = path.view().substr(0, path.length() - name.size());
    os::FileIdentity identity;
    if (name.empty() ||
        os::IdentifyPath(folder.empty() ? "." : KIVustring(folder).c_str(), identity) != os::Lookup::Found) {
        return {};
    }
    const MemoryWatch memory;
    const KIVustring placed = KIVustring::ultoa(static_cast<uint32_t>(identity.volume >> 32)) + ":" +
                              KIVustring::ultoa(static_cast<uint32_t>(identity.volume)) + ":" +
                              KIVustring::ultoa(static_cast<uint32_t>(identity.index >> 32)) + ":" +
                              KIVustring::ultoa(static_cast<uint32_t>(identity.index)) + "\\" +
                              KIVustring(AsWindowsKeepsFile(name)).to_lower();
    return memory.RanOut() ? KIVustring() : placed;
}

bool InSorted(const ListMgr<KIVustring>& list, const KIVustring& text) {
    return !text.empty() && std::binary_search(list.begin(), list.end(), &text, ByText);
}

bool AddSorted(ListMgr<KIVustring>& list, const KIVustring& text) {
    const auto at = std::lower_bound(list.begin(), list.end(), &text, ByText);
    return list.InsertAt(static_cast<uint32_t>(at - list.begin()), text) >= 0;
}

/// Keeps whole UTF-8 characters.
std::string_view CutTo(std::string_view name, size_t length) {
    while (length > 0 && length < name.size() && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, std::min(length, name.size()));
}

/// "~" and eight hexadecimal digits of the name's checksum, then "-" and the count after the first.
KIVustring Mark(std::string_view name, uint32_t attempt) {
    const auto checksum = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
    constexpr int kDigits = 8;
    char digits[kDigits + 1] = {};
    for (int digit = 0; digit < kDigits; ++digit)
        digits[digit] = "0123456789ABCDEF"[(checksum >> (4 * (kDigits - 1 - digit))) & 0xF];
    const KIVustring mark = KIVustring("~") + digits;
    return attempt > 1 ? mark + "-" + KIVustring::ultoa(attempt - 1) : mark;
}

/// The name cut short enough for the mark and the suffix to fit after it.
KIVustring Shortened(std::string_view name, const KIVustring& ending) {
    for (size_t length = name.size(); length > 0; --length) {
        const KIVustring candidate = KIVustring(CutTo(name, length)) + ending;
        if (LastNameFits(candidate.view())) return candidate;
    }
    return ending;
}

KIVustring Candidate(const KIVustring& file, std::string_view suffix, uint32_t attempt) {
    const std::string_view name = LastName(file.view());
    const KIVustring folder(file.view().substr(0, file.length() - name.size()));
    if (attempt == 0) return file + KIVustring(suffix);
    return folder + Shortened(name, Mark(name, attempt) + KIVustring(suffix));
}

}  // namespace

bool SameFile(const KIVustring& a, const KIVustring& b) {
    const KIVustring folded = Folded(a);  // empty also without memory
    if (!folded.empty() && folded == Folded(b)) return true;
    const KIVustring placed = Placed(a);
    return !placed.empty() && placed == Placed(b);
}

bool TakenNames::Add(const KIVustring& path) {
    const MemoryWatch memory;
    const KIVustring folded = Folded(path);
    const KIVustring placed = Placed(path);
    return !memory.RanOut() && AddSorted(m_folded, folded) && (placed.empty() || AddSorted(m_placed, placed));
}

void TakenNames::Clear() {
    m_folded.Empty();
    m_placed.Empty();
    m_source.reset();
}

void TakenNames::AddSource(const KIVustring& path) {
    os::FileIdentity identity;
    if (os::IdentifyPath(path.c_str(), identity) == os::Lookup::Found) m_source = identity;
}

bool TakenNames::Holds(const KIVustring& path) const {
    return InSorted(m_folded, Folded(path)) || (m_placed.Count() > 0 && InSorted(m_placed, Placed(path))) ||
           IsSource(path) || (m_also && m_also->Holds(path));
}

bool TakenNames::IsSource(const KIVustring& path) const {
    os::FileIdentity identity;
    return m_source && os::IdentifyPath(path.c_str(), identity) == os::Lookup::Found && identity == *m_source;
}

KIVustring TemporaryName(const KIVustring& file, std::string_view suffix, const TakenNames* taken) {
    const MemoryWatch memory;
    for (uint32_t attempt = 0;; ++attempt) {
        const KIVustring candidate = Candidate(file, suffix, attempt);
        if (memory.RanOut()) return {};
        const bool usable = attempt > 0 || LastNameFits(candidate.view());
        if (usable && (!taken || !taken->Holds(candidate))) return candidate;
    }
}

bool LastNameFits(std::string_view path) {
    const std::string_view name = LastName(path);
    return os::NameFits(name.data(), name.size());
}

}  // namespace kiv
