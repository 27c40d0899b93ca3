#include "support/links.h"

#include <filesystem>

#include "support/files.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kiv::test {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
/// Starts a program of the system below Wine on paths relative to the current folder, which it shares.
/// Wine cannot wait for such a program, so the caller waits for its work.
bool StartBelowWine(const wchar_t* program, std::wstring arguments) {
    std::wstring command = L"run " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, false, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring Quoted(const fs::path& path) {
    return L'"' + path.generic_wstring() + L'"';
}

/// Whether the path is a link by now, or is gone by now, after waiting up to five seconds for it.
bool BecomesLink(const fs::path& path, bool link) {
    for (int wait = 0; wait < 100; ++wait) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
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
    if (!m_made && StartBelowWine(L"Z:\\bin\\ln", L"-s " + Quoted(NativePath(target)) + L" " + Quoted(here)))
        m_made = m_belowWine = BecomesLink(here, true);
#endif
}

FolderLink::~FolderLink() {
#if defined(_WIN32)
    if (m_belowWine) {
        const fs::path here = fs::relative(NativePath(m_link));
        if (StartBelowWine(L"Z:\\bin\\rm", Quoted(here))) BecomesLink(here, false);
        return;
    }
#endif
    std::error_code ignored;
    if (m_made) fs::remove(NativePath(m_link), ignored);
}

}  // namespace kiv::test
