/*
 * Makes a folder link with the standard library or, in a Windows build where that fails, through
 * the system below Wine, and then polls for the result. The destructor removes the link by the
 * route that made it.
 */
#include "support/links.h"

#include <filesystem>

#include "support/below_wine.h"
#include "support/files.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kiv::test {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
/// Whether the path is a link by now, or is gone by now, after waiting up to five seconds for it.
bool BecomesLink(const fs::path& path, bool link) {
    for (int wait = 0; wait < 100; ++wait) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        // A missing path counts as no link, so waiting for false ends once the link is gone.
        const bool isLink =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
        if (isLink == link) return true;
        Sleep(50);
    }
    return false;
}
#endif

}  // namespace

FolderLink::FolderLink(std::string_view link, std::string_view target) : m_link(link) {
    std::error_code unsupported;
    fs::create_directory_symlink(NativePath(target), NativePath(link), unsupported);
    m_made = !unsupported;
#if defined(_WIN32)
    const fs::path here = fs::relative(NativePath(link));
    // If the link does not show up in time, both flags stay false and the destructor leaves the
    // path alone.
    if (!m_made && StartBelowWine(L"Z:\\bin\\ln", L"-s " + QuotedBelowWine(NativePath(target)) + L" " +
                                                      QuotedBelowWine(here)))
        m_made = m_belowWine = BecomesLink(here, true);
#endif
}

FolderLink::~FolderLink() {
#if defined(_WIN32)
    if (m_belowWine) {
        const fs::path here = fs::relative(NativePath(m_link));
        if (StartBelowWine(L"Z:\\bin\\rm", QuotedBelowWine(here))) BecomesLink(here, false);
        return;
    }
#endif
    std::error_code ignored;
    // Removes the link itself, not its target.
    if (m_made) fs::remove(NativePath(m_link), ignored);
}

}  // namespace kiv::test
