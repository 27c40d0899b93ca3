// How `EntryUnpacker` moves an entry's bytes from the package to its part.

#include "compress/archive/stored_block.h"
#include "compress/package/entry_log.h"
#include "compress/package/entry_unpacker.h"
#include "compress/pds_results.h"

namespace kiv::xpds {

/// One step, with budget and bytes of the entry left.
int EntryUnpacker::UnpackBytes(const PackedFileInfo& entry, uint32_t& budget) {
    if (!entry.compressed) return CopyRawBytes(entry, budget);
    if (!m_chunks.record) {
        const int result = ReadChunkRecord(entry, budget);
        if (result != kGoesOn || budget == 0) return result;
    }
    return GatherChunk(entry, budget);
}

int EntryUnpacker::CopyRawBytes(const PackedFileInfo& entry, uint32_t& budget) {
    const std::span<const uint8_t> piece = m_context.ReadPiece(std::min(Remaining(entry), budget));
    const auto count = static_cast<uint32_t>(piece.size());
    if (count == 0) {
        kLogNoRawBytes();
        return kPDSReadError;
    }
    const uint32_t before = Consumed(entry);
    if (!m_part.Append(piece)) {
        kLogRawWriteShort(Consumed(entry) - std::min(before, Consumed(entry)), count);
        SeekSource(entry);
        return kPDSFileWriteError;
    }
    budget -= count;
    m_context.Advance(count);
    return kGoesOn;
}

/// A record is read whole or not at all, and its lengths must fit in what is left of the entry.
int EntryUnpacker::ReadChunkRecord(const PackedFileInfo& entry, uint32_t& budget) {
    constexpr uint32_t kSize = PackedChunkInfo::kStoredSize;
    if (Remaining(entry) < kSize) return CompressionReadWriteError(entry);
    if (budget < kSize) return kPDSBudgetUsed;

    PackedChunkInfo::Stored stored;
    if (const size_t count = m_context.source.Read(stored).size(); count < kSize) {
        (count == 0 ? kLogNoChunkRecord : kLogChunkRecordShort)();
        return CompressionReadWriteError(entry);
    }
    PackedChunkInfo record;
    if (!record.Load(stored) || record.compressedLength > Remaining(entry) - kSize ||
        record.rawLength > entry.size - m_part.Length()) {
        kLogBadChunkRecord();
        return CompressionReadWriteError(entry);
    }
    m_chunks.record = record;
    m_chunks.block.CutTo(0);
    m_chunks.consumed += kSize;
    budget -= kSize;
    m_context.Advance(kSize);
    return kGoesOn;
}

/// The block's buffer grows as its bytes arrive, so a false length costs no memory.
int EntryUnpacker::GatherChunk(const PackedFileInfo& entry, uint32_t& budget) {
    const PackedChunkInfo record = *m_chunks.record;
    ByteBuffer& block = m_chunks.block;
    const uint32_t gathered = block.Size();
    const uint32_t wanted = std::min({record.compressedLength - gathered, budget, kTransferSize});
    if (!block.Resize(gathered + wanted)) return CompressionReadWriteError(entry);

    const auto count = static_cast<uint32_t>(m_context.source.Read(block.Bytes().subspan(gathered)).size());
    if (count == 0) {
        kLogNoBlockBytes();
        block.CutTo(gathered);
        return kPDSReadError;
    }
    if (count < wanted) {
        kLogBlockShort(count, wanted);
        return CompressionReadWriteError(entry);
    }
    if (block.Size() == record.compressedLength) {
        if (!WriteChunk(record.rawLength)) return CompressionReadWriteError(entry);
        m_chunks.record.reset();
    }
    m_chunks.consumed += count;
    budget -= count;
    m_context.Advance(count);
    return kGoesOn;
}

bool EntryUnpacker::WriteChunk(uint32_t rawLength) {
    if (!DecodeExactly(m_context.transfer, rawLength, m_chunks.block.Bytes())) {
        kLogBadBlock();
        return false;
    }
    if (m_part.Append(m_context.transfer.Bytes())) return true;
    kLogChunkWriteShort(0, rawLength);
    return false;
}

/// Gives up all that was done of a compressed entry. Hosts expect this code for a failed write too.
int EntryUnpacker::CompressionReadWriteError(const PackedFileInfo& entry) {
    kLogStartingCompressedOver();
    StartOver(entry);
    return kPDSReadError;
}

}  // namespace kiv::xpds
