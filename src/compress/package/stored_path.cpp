#include "compress/package/stored_path.h"

#include "compress/archive/stored_name.h"

namespace kiv::xpds {
namespace {

constexpr char kRegionPlaceholder[] = "[RegionDir]";
constexpr char kRevisionPlaceholder[] = "[CurrentRevision]";

/// Above Windows' 260 characters in any script. It also keeps a small header from taking gigabytes by naming
/// a huge region in every path.
constexpr size_t kMaxPathLength = 1024;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

/// The file's path has backslashes, so the prefix is sought with backslashes too, whichever a caller wrote.
std::string_view AfterPrefix(std::string_view path, KIVustring prefix) {
    prefix.makeFileSlashOSCompatible();
    const KIVustring folder = prefix.appendSlash_ret();
    const size_t start = path.find(folder.view());
    return start == path.npos ? path : path.substr(start + folder.length());
}

}  // namespace

bool IsStitchableFilePath(std::string_view path) {
    return !Contains(path, "\\save\\") && !Contains(path, "\\pic\\");
}

KIVustring GetFileInfoPath(const KivFileName& file, const KIVustring& prefix, const KIVustring& region) {
    const KIVustring fullPath = file.GetFullPath();
    const std::string_view path = AfterPrefix(fullPath.view(), prefix);
    if (region.empty() || !path.starts_with((region + "\\").view())) return KIVustring(path);

    const std::string_view inRegion = path.substr(region.length());
    KIVustring stored(kRegionPlaceholder);
    if (IsStitchableFilePath(inRegion)) stored.append('\\').append(kRevisionPlaceholder);
    return stored + KIVustring(inRegion);
}

std::optional<KIVustring> ResolveStoredPath(std::string_view stored, std::string_view region,
                                            int32_t revision) {
    const bool namesRegion = Contains(stored, kRegionPlaceholder);
    if (stored.size() + (namesRegion ? region.size() : 0) > kMaxPathLength) return std::nullopt;

    KIVustring path(stored);
    if (namesRegion) path.replacechar(kRegionPlaceholder, KIVustring(region).c_str());
    path.replacechar(kRevisionPlaceholder, KIVustring::itoa(revision).c_str());
    // A name too long for any folder would be tried again and again, and never be installed.
    if (!path.empty() && !IsInstallable(path.view())) return std::nullopt;
    return path;
}

}  // namespace kiv::xpds
