/// @file
/// The log lines of `EntryUnpacker`. Their wording is fixed, misspellings included.
#pragma once

#include "compress/package/log_text.h"

namespace kiv::xpds {

inline constexpr LogText<KIVustring> kLogNoEntryPart{
    eLogLevelInfo, "CKivPDSHandler::UnpackFile - Unable to set file handle for PDS file %s. Returning."};

inline constexpr LogText<KIVustring> kLogVerifyingInstalled{
    eLogLevelInfo, "CKivPDSHandler::SetUnpackFileHandle - %s exists. Verifying authenticity..."};
inline constexpr LogText<KIVustring> kLogCannotReadInstalled{
    eLogLevelError,
    "CKivPDSHandler::SetUnpackFileHandle - Unabled to open %s. Returning read error in hopes of trying "
    "again."};
inline constexpr LogText<KIVustring> kLogAlreadyInstalled{
    eLogLevelInfo,
    "CKivPDSHandler::SetUnpackFileHandle - %s is the right size and passes a CRC check. File unpack "
    "completed."};
inline constexpr LogText<KIVustring> kLogInstalledDiffers{
    eLogLevelInfo,
    "CKivPDSHandler::SetUnpackFileHandle - %s's file size or were wrong. Erasing so we can start it over."};
inline constexpr LogText<KIVustring> kLogPartFound{
    eLogLevelInfo, "CKivPDSHandler::SetUnpackFileHandle - %s was found. Resuming work on it..."};
inline constexpr LogText<KIVustring> kLogCannotResumePart{
    eLogLevelError,
    "CKivPDSHandler::SetUnpackFileHandle - Unable to open %s. Returning a read error in hopes of trying "
    "again..."};
inline constexpr LogText<KIVustring> kLogPartTooLong{eLogLevelError,
                                                     "CKivPDSHandler::SetUnpackFileHandle - %s's file size "
                                                     "did not make sense.  Erasing so we can start it over."};
inline constexpr LogText<KIVustring> kLogNoRoomForRest{
    eLogLevelError,
    "CKivPDSHandler::SetUnpackFileHandle - Not enough space at destination path for the remainder of file "
    "%s. Returning insufficient memory error."};
inline constexpr LogText<KIVustring> kLogCannotResumeCompressed{
    eLogLevelError,
    "CKivPDSHandler::SetUnpackFileHandle - %s is a compressed file. Can't resume compressed files. Erasing "
    "so we can start it over."};
inline constexpr LogText<KIVustring> kLogCreatingPart{
    eLogLevelInfo, "CKivPDSHandler::SetUnpackFileHandle - Creating %s on disk..."};
inline constexpr LogText<KIVustring> kLogNoRoomForFile{
    eLogLevelError,
    "CKivPDSHandler::SetUnpackFileHandle - Not enough space at destination path for file %s. Returning "
    "insufficient memory error."};

inline constexpr LogText<> kLogNoChunkRecord{
    eLogLevelError,
    "CKivPDSHandler::UnpackBytes - 0 bytes read from source file handle while trying to get compression "
    "info. Returning read error in hopes of trying again..."};
inline constexpr LogText<> kLogChunkRecordShort{
    eLogLevelError,
    "CKivPDSHandler::UnpackBytes - Improper number of bytes read into compression chunk info struct."};
inline constexpr LogText<> kLogBadChunkRecord{
    eLogLevelError, "CKivPDSHandler::UnpackBytes - Compression chunk info is invalid."};
inline constexpr LogText<> kLogNoBlockBytes{
    eLogLevelError,
    "CKivPDSHandler::UnpackBytes - 0 bytes read from source file handle while trying to read compressed "
    "data. Returning read error in hopes of trying again...?"};
inline constexpr LogText<uint32_t, uint32_t> kLogBlockShort{
    eLogLevelError,
    "CKivPDSHandler::UnpackBytes - %d bytes of compressed data read instead of %d expected bytes."};
inline constexpr LogText<> kLogBadBlock{eLogLevelError,
                                        "CKivPDSHandler::UnpackBytes - Decompression failed."};
inline constexpr LogText<uint32_t, uint32_t> kLogChunkWriteShort{
    eLogLevelError,
    "CKivPDSHandler::UnpackBytes - Wrote %d bytes of the expected %d bytes read. Erroring out..."};
inline constexpr LogText<> kLogNoRawBytes{eLogLevelError,
                                          "CKivPDSHandler::UnpackBytes - 0 bytes read from source file. "
                                          "Returning read error in hopes of trying again..."};
inline constexpr LogText<uint32_t, uint32_t> kLogRawWriteShort{
    eLogLevelError,
    "CKivPDSHandler::UnpackBytes - Wrote %d bytes of the %d bytes read from source file. Returning write "
    "error in hopes of trying again..."};

inline constexpr LogText<> kLogStartingCompressedOver{
    eLogLevelError,
    "CKivPDSHandler::CompressionReadWriteError - Compression read/write errors are tricky. Erasing file so "
    "we can try it again."};

inline constexpr LogText<> kLogWrongSize{
    eLogLevelError,
    "CKivPDSHandler::HandleUnpackFileFinished - File size mismatch. Erasing file and returning write error "
    "in hopes of trying again..."};
inline constexpr LogText<> kLogCannotCheckPart{
    eLogLevelError,
    "CKivPDSHandler::HandleUnpackFileFinished - Unable to open destination file for CRC check. Returning "
    "read error in hopes of trying again..."};
inline constexpr LogText<> kLogWrongChecksum{eLogLevelError,
                                             "CKivPDSHandler::HandleUnpackFileFinished - CRC check failed. "
                                             "Returning write error in hopes of trying again..."};
inline constexpr LogText<> kLogEntryPaused{
    eLogLevelError, "CKivPDSHandler::HandleUnpackFileFinished - Unpack paused. Returning."};
inline constexpr LogText<> kLogEntryCancelled{
    eLogLevelError,
    "CKivPDSHandler::HandleUnpackFileFinished - Unpack canceled. Resetting unpack members and returning."};

inline constexpr LogText<> kLogClosingPart{eLogLevelInfo,
                                           "CKivPDSHandler::ResetUnpackMembers - Closing destination file."};

}  // namespace kiv::xpds
