// Expanding record archives. Any bytes may come here: every "zip" file of a package does.

#include "compress/archive/record_archive.h"

#include <functional>

#include "compress/archive/field_reader.h"
#include "compress/archive/field_writer.h"
#include "compress/archive/replacement.h"
#include "compress/archive/stored_block.h"
#include "compress/archive/stored_name.h"
#include "compress/archives.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/os/file_system.h"

namespace kiv {
namespace {

struct RecordHead {
    uint32_t rawLength = 0;
    uint32_t compressedLength = 0;
    uint32_t nameLength = 0;
};

/// False also when the record does not fit in the archive.
bool ReadHead(FieldReader& archive, RecordHead& head) {
    return archive.ReadNumber(head.rawLength) && archive.ReadNumber(head.compressedLength) &&
           archive.ReadNumber(head.nameLength) &&
           uint64_t{head.nameLength} + head.compressedLength <= archive.Left();
}

/// Empty when the name cannot be had whole, or names no file inside the folder.
KIVustring ReadPath(FieldReader& archive, uint32_t nameLength, const KIVustring& folder) {
    const MemoryWatch memory;
    KIVustring name;
    if (!archive.ReadName(name, nameLength) || !IsMemberNameUsable(name.view())) return {};
    const KIVustring path = PathUnder(folder, name);
    return memory.RanOut() ? KIVustring() : path;
}

/// Hands each record of the archive file to `visit(archive, head, path)`, which may read its block, and
/// answers whether every record was visited and every visit succeeded. A record whose path is not fit to
/// use is not visited. The walk ends early at a record that does not fit in what is left of the archive.
template <class Visit>
bool WalkRecords(const KIVustring& archivePath, const KIVustring& folder, Visit visit) {
    const OpenFile file(FileOpen(archivePath, kAccessRead));
    const int32_t length = file ? FileLength(file.get()) : -1;
    if (length < 0) return false;

    FieldReader archive(file.get(), length);
    bool whole = true;
    while (archive.Left() > 0) {
        RecordHead head;
        if (!ReadHead(archive, head)) return false;
        const uint32_t recordEnd = archive.Consumed() + head.nameLength + head.compressedLength;
        const KIVustring path = ReadPath(archive, head.nameLength, folder);
        whole = !path.empty() && visit(archive, head, path) && whole;
        if (!archive.SkipTo(recordEnd)) return false;
    }
    return whole;
}

/// The names of the archive's files, and the archive itself: the names that its temporary files must not
/// take. False without memory.
bool CollectNames(const KIVustring& archivePath, const KIVustring& folder, TakenNames& taken) {
    taken.AddSource(archivePath);
    bool held = true;
    WalkRecords(archivePath, folder, [&](FieldReader&, const RecordHead&, const KIVustring& path) {
        held = held && taken.Add(path);
        return true;
    });
    return held;
}

class RecordExpander {
public:
    RecordExpander(const TakenNames& taken, const PackageNames* package)
        : m_taken(taken), m_package(package) {}

    /// A second file on the name of one already written would take its place: it is skipped instead.
    bool operator()(FieldReader& archive, const RecordHead& head, const KIVustring& path) {
        if (m_taken.IsSource(path) || (m_package && m_package->parts.Holds(path)) || m_written.Holds(path))
            return false;
        if (!archive.ReadBytes(m_block, head.compressedLength) ||
            !DecodeExactly(m_data, head.rawLength, m_block.Bytes()) || !Store(path) || !m_written.Add(path)) {
            return false;
        }
        ++m_files;
        m_bytes += head.rawLength;
        return true;
    }

    Expansion Result(bool complete) const { return {m_files, m_bytes, complete}; }

private:
    bool Store(const KIVustring& path) {
        Replacement file;
        return file.Begin(path, kUnfinishedMemberSuffix, &m_taken) &&
               WriteExactly(file.File(), m_data.Bytes()) && file.Commit();
    }

    const TakenNames& m_taken;
    const PackageNames* m_package;
    TakenNames m_written;
    uint32_t m_files = 0;
    uint32_t m_bytes = 0;
    ByteBuffer m_block;
    ByteBuffer m_data;
};

}  // namespace

bool IsMemberNameUsable(std::string_view name) {
    return !HasLeadingSeparator(name) && IsInstallable(name);
}

bool VisitMemberNames(const KIVustring& archivePath, MemberNameVisitor& visitor) {
    const OpenFile file(FileOpen(archivePath, kAccessRead));
    const int32_t length = file ? FileLength(file.get()) : -1;
    FieldReader archive(file.get(), std::max(length, 0));
    while (archive.Left() > 0) {
        RecordHead head;
        KIVustring name;
        if (!ReadHead(archive, head)) return true;
        const uint32_t recordEnd = archive.Consumed() + head.nameLength + head.compressedLength;
        if (!archive.ReadName(name, head.nameLength)) return true;
        if (!visitor.Visit(name)) return false;
        if (!archive.SkipTo(recordEnd)) return true;
    }
    return true;
}

Expansion ExpandArchive(const KIVustring& archive, const KIVustring& folder, const PackageNames* package) {
    TakenNames taken(package ? &package->files : nullptr);
    if (!CollectNames(archive, folder, taken)) return {};
    RecordExpander expander(taken, package);
    const bool complete = WalkRecords(archive, folder, std::ref(expander));
    return expander.Result(complete);
}

void EraseUnfinishedMembers(const KIVustring& archive, const KIVustring& folder,
                            const PackageNames* package) {
    TakenNames taken(package ? &package->files : nullptr);
    if (!CollectNames(archive, folder, taken)) return;
    WalkRecords(archive, folder, [&](FieldReader&, const RecordHead&, const KIVustring& path) {
        const MemoryWatch memory;
        const KIVustring unfinished = TemporaryName(path, kUnfinishedMemberSuffix, &taken);
        return !memory.RanOut() && !unfinished.empty() && FileErase(unfinished);
    });
}

}  // namespace kiv

uint32_t Comp_UnzipFilesUseful(const char* archive, const char* outDir, uint32_t* filesOut,
                               uint32_t* bytesOut, bool erase) {
    const kiv::MemoryWatch memory;
    const KIVustring path(archive), folder(outDir);
    const auto expansion = memory.RanOut() ? kiv::Expansion{} : kiv::ExpandArchive(path, folder, nullptr);
    if (erase && expansion.complete) FileErase(path);
    if (filesOut) *filesOut = expansion.files;
    if (bytesOut) *bytesOut = expansion.bytes;
    return 0;
}
