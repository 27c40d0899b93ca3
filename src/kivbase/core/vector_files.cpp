// A vector's elements in files, bare or flattened. The one place where the containers reach up to files.

#include <cstring>

#include "kivbase/core/little_endian.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/core/vector_storage.h"
#include "kivbase/files/file_io.h"

namespace kiv {
namespace {

// The flattened header, after the default element.
constexpr uint32_t kFastFillAt = 0;
constexpr uint32_t kChunkSizeAt = 1;
constexpr uint32_t kPrivateAt = 5;
constexpr uint32_t kCapacityAt = 6;
constexpr uint32_t kCountAt = 10;
constexpr uint32_t kFieldsSize = 14;

/// The file manager for one call, which keeps its handles' pool.
auto UseFiles() {
    return kiv::UseManager(&KIVUtilGlobals::GetFileMgr);
}

/// The bytes after the position, or -1 when the handle cannot tell.
int64_t BytesLeft(CKivFileHandleBase* file) {
    const int32_t length = FileLength(file);
    const int32_t position = FileTell(file);
    return length < 0 || position < 0 ? -1 : std::max(length - position, 0);
}

bool WriteAll(CKivFileHandleBase* file, const void* bytes, uint64_t size) {
    return size == 0 || FileWrite(file, bytes, static_cast<uint32_t>(size)) == size;
}

uint32_t ReadSome(CKivFileHandleBase* file, void* bytes, uint64_t size) {
    const uint32_t read = size == 0 ? 0 : FileRead(file, bytes, static_cast<uint32_t>(size));
    return read == CKivFileHandleBase::kWrongDirection ? 0 : read;
}

}  // namespace

bool VectorStorage::WriteToFile(CKivFileHandleBase* file, uint32_t first, uint32_t count) const {
    if (first >= m_count) return false;
    const uint32_t rest = m_count - first;
    return WriteAll(file, At(first), Bytes(count == 0 ? rest : std::min(count, rest)));
}

bool VectorStorage::WriteToFile(const KIVustring& path, bool append) const {
    if (m_count == 0) return true;
    OpenFile file(
        FileOpenBuffered(path, append ? kAccessAppend : kAccessWrite, kBinaryRaw, kFileBufferWrites));
    return WriteToFile(file.get(), 0, 0) && FileFlush(file.get()) == 0 && Close(file);
}

bool VectorStorage::Read(CKivFileHandleBase* file, uint32_t count, bool append, const void* filler) {
    const auto files = UseFiles();
    if (!file || !files || !m_ownsMemory) return false;
    if (count == 0) {
        const int64_t left = BytesLeft(file);
        if (left < 0) return false;
        count = static_cast<uint32_t>(left / m_elementSize);
    }
    const uint32_t start = append ? m_count : 0;
    if (!Reallocate(uint64_t{start} + count, m_private)) return false;
    m_count = m_capacity;

    const uint32_t whole = ReadSome(file, At(start), Bytes(count)) / m_elementSize;
    FillSlots(start + whole, m_count, filler);
    return whole == count;
}

bool VectorStorage::Read(const KIVustring& path, bool append, const void* filler) {
    const OpenFile file(FileOpenBuffered(path, kAccessRead, kBinaryRaw, kFileBufferReads));
    return Read(file.get(), 0, append, filler);
}

void VectorStorage::FlattenHeader(CKivFileHandleBase* file, const void* filler) const {
    unsigned char fields[kFieldsSize];
    fields[kFastFillAt] = m_fastFill;
    StoreLittle(fields + kChunkSizeAt, m_chunkSize);
    fields[kPrivateAt] = m_private;
    StoreLittle(fields + kCapacityAt, m_capacity);
    StoreLittle(fields + kCountAt, m_count);
    WriteAll(file, filler, m_elementSize);
    WriteAll(file, fields, kFieldsSize);
}

void VectorStorage::Flatten(CKivFileHandleBase* file, const void* filler) const {
    FlattenHeader(file, filler);
    WriteAll(file, m_data, ByteCount());
}

void VectorStorage::UnflattenHeader(CKivFileHandleBase* file, void* filler, bool keepDefault,
                                    bool elementsFollow) {
    const auto files = UseFiles();
    if (!file || !files) return;
    if (!m_ownsMemory) Empty();
    if (!TakeHeader(file, filler, keepDefault, elementsFollow)) Empty();
}

/// The sizes come from the file, so a failure to allocate them must not end the application.
bool VectorStorage::TakeHeader(CKivFileHandleBase* file, void* filler, bool keepDefault,
                               bool elementsFollow) {
    const uint64_t size = uint64_t{m_elementSize} + kFieldsSize;
    const auto header = AllocateArray<unsigned char>(size, true);
    if (!header || ReadSome(file, header.get(), size) != size) return false;

    const unsigned char* fields = header.get() + m_elementSize;
    const auto capacity = LoadLittle<uint32_t>(fields + kCapacityAt);
    const auto count = LoadLittle<uint32_t>(fields + kCountAt);
    if (count > capacity || (elementsFollow && static_cast<int64_t>(Bytes(count)) > BytesLeft(file)))
        return false;
    // The stored capacity sizes nothing: a damaged one would ask the heap for gigabytes. The count that
    // elements follow is held to what the file holds.
    if (count != m_capacity && !Reallocate(count, true)) return false;

    if (!keepDefault) std::memcpy(filler, header.get(), m_elementSize);
    m_fastFill = fields[kFastFillAt] != 0;
    SetChunkSize(LoadLittle<uint32_t>(fields + kChunkSizeAt));
    m_private = fields[kPrivateAt] != 0;
    return Resize(count, filler);
}

void VectorStorage::Unflatten(CKivFileHandleBase* file, void* filler) {
    if (FileLength(file) <= 0) return;
    UnflattenHeader(file, filler, false, true);
    if (ReadSome(file, m_data, ByteCount()) != ByteCount()) Empty();
}

}  // namespace kiv
