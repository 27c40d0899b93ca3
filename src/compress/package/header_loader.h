/// @file
/// The first stage of an unpack: copying the header to the save folder, and listing its entries.
#pragma once

#include "compress/package/part_file.h"
#include "compress/package/unpack_context.h"

namespace kiv::xpds {

/// The results are those of pds_results.h.
class HeaderLoader {
public:
    explicit HeaderLoader(UnpackContext& context) : m_context(context) {}

    /// Goes on with the header as far as the budget allows, and fills the empty list once it is whole.
    int LoadXMLHeader(uint32_t& budget, EntryList& entries);

    /// Erases the header file or, when there is none, its part.
    void CleanupPDSHeader();

    void ClosePart();

    /// Forgets the package.
    void Reset();

    /// Empty until the header is first needed.
    const KIVustring& FileName() const { return m_fileName; }

private:
    const KIVustring& GetXMLHeaderFilename();
    int SetXMLHeaderFileHandle();
    bool ResumePart(const KIVustring& path);
    int CopyPiece(uint32_t& budget);
    int HandleXMLHeaderStopped(Wish wish);
    int HandleXMLHeaderFinished(EntryList& entries);
    int LoadPDSListFromFile(EntryList& entries);
    int CheckNames(EntryList& entries);
    int CheckRoomFor(const EntryList& entries) const;

    /// Discards the part, so that the next call starts the header again. Answers `result`.
    int StartOver(int result);

    uint32_t Remaining() const { return m_context.headerLength - static_cast<uint32_t>(m_part.Length()); }

    UnpackContext& m_context;
    KIVustring m_fileName;
    PartFile m_part;
};

}  // namespace kiv::xpds
