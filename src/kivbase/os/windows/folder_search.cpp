#include "kivbase/os/folder_search.h"

#include <windows.h>

#include <cwchar>
#include <new>

#include "kivbase/os/seam.h"
#include "kivbase/os/windows/file_facts.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

bool IsDotEntry(const wchar_t* name) {
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

/// Other reparse points, such as the folders of a cloud drive, are what they seem. One of unknown kind counts
/// as a link, which is the safe side for whoever deletes.
bool IsLink(const WIN32_FIND_DATAW& record) {
    const DWORD tag = record.dwReserved0;
    return (record.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (tag == 0 || IsReparseTagNameSurrogate(tag));
}

}  // namespace

FoldedName::FoldedName(std::string_view name) : m_length(WidenPath(name, m_units)) {
    CharUpperBuffW(m_units.data(), static_cast<DWORD>(m_length));
}

struct FolderSearch::State {
    HANDLE search;
    WIN32_FIND_DATAW record;
    bool recordIsNew = true;
};

FolderSearch::FolderSearch(const char* folder) {
    if (SeamFails(FileOperation::List)) return;
    m_state = new (std::nothrow) State;
    if (!m_state) return;
    m_state->search = FindFirstFileExW(NativePath(folder, L'*').c_str(), FindExInfoBasic, &m_state->record,
                                       FindExSearchNameMatch, nullptr, 0);
    // The root of a drive has no dot entries, so an empty one finds nothing.
    m_failed = m_state->search == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND;
}

FolderSearch::~FolderSearch() {
    if (m_state && m_state->search != INVALID_HANDLE_VALUE) FindClose(m_state->search);
    delete m_state;
}

const FolderEntry* FolderSearch::Next() {
    m_failed = m_failed || SeamFails(FileOperation::List);
    if (m_failed || m_state->search == INVALID_HANDLE_VALUE) return nullptr;
    WIN32_FIND_DATAW& record = m_state->record;
    do {
        if (!m_state->recordIsNew && !FindNextFileW(m_state->search, &record)) {
            m_failed = GetLastError() != ERROR_NO_MORE_FILES;
            return nullptr;
        }
        m_state->recordIsNew = false;
    } while (IsDotEntry(record.cFileName));

    WideCharToMultiByte(CP_UTF8, 0, record.cFileName, -1, m_entry.name, sizeof m_entry.name, nullptr,
                        nullptr);
    m_entry.facts = FactsOf(record);
    m_entry.isLink = IsLink(record);
    return &m_entry;
}

}  // namespace kiv::os
