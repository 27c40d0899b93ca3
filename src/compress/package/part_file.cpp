#include "compress/package/part_file.h"

#include "compress/archive/field_writer.h"
#include "compress/archive/file_probe.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {

bool PartFile::Create(const KIVustring& path) {
    m_path = path;
    m_length = 0;
    m_file.reset(FileOpen(path, kAccessWrite));
    return IsOpen();
}

bool PartFile::Resume(const KIVustring& path) {
    m_path = path;
    m_file.reset();
    const FileProbe probe = ProbeFile(path);
    m_length = probe.length;
    if (probe.exists) m_file.reset(FileOpen(path, kAccessAppend));
    return IsOpen();
}

bool PartFile::Append(std::span<const uint8_t> bytes) {
    if (WriteExactly(m_file.get(), bytes)) {
        m_length += bytes.size();
        return true;
    }
    // The handle may have lost earlier bytes with its buffer: only the disk knows the length now.
    static_cast<void>(Resume(m_path));
    return false;
}

bool PartFile::Finish(bool durably) {
    return CloseWritten(m_file, durably);
}

void PartFile::Discard() {
    m_file.reset();
    m_length = 0;
    FileErase(m_path);
}

}  // namespace kiv::xpds
