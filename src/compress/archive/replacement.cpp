#include "compress/archive/replacement.h"

#include "compress/archive/field_writer.h"
#include "compress/archive/file_probe.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv {

namespace {

/// As an open for writing would find: a folder or a file that is not to be written fails at once, and not
/// after all the work.
bool MayReplace(const KIVustring& path) {
    const FileProbe target = ProbeFile(path);
    if (target.failed || FileDoesDirExist(path)) return false;
    return !target.exists || OpenFile(FileOpen(path, kAccessAppend)) != nullptr;
}

}  // namespace

bool Replacement::Begin(const KIVustring& path, std::string_view suffix, const TakenNames* taken) {
    Abandon();
    if (!MayReplace(path)) return false;
    const MemoryWatch memory;
    m_path = path;
    m_temporary = TemporaryName(path, suffix, taken);
    if (memory.RanOut() || m_temporary.empty()) return false;
    m_file.reset(FileOpen(m_temporary, kAccessWrite));
    return m_file != nullptr;
}

bool Replacement::Commit() {
    const bool replaced =
        m_file && CloseWritten(m_file, /*durably=*/true) && os::MoveOver(m_temporary.c_str(), m_path.c_str());
    if (replaced) m_temporary = KIVustring();
    Abandon();
    return replaced;
}

void Replacement::Abandon() {
    m_file.reset();
    if (!m_temporary.empty()) FileErase(m_temporary);
    m_temporary = KIVustring();
}

}  // namespace kiv
