/// @file
/// The log lines of `HeaderLoader`. Their wording is fixed, misspellings included.
#pragma once

#include "compress/package/log_text.h"

namespace kiv::xpds {

inline constexpr LogText<> kLogNoHeaderPart{
    eLogLevelError, "CKivPDSHandler::LoadXMLHeader - Unable to set XML header file handle. Returning."};
inline constexpr LogText<> kLogCopyingHeader{
    eLogLevelInfo, "CKivPDSHandler::LoadXMLHeader - Writing out XML header file to disk..."};
inline constexpr LogText<uint32_t, uint32_t> kLogHeaderBytesRead{
    eLogLevelInfo,
    "CKivPDSHandler::LoadXMLHeader - Read %d bytes of the expected %d bytes from source file handle."};
inline constexpr LogText<> kLogNoHeaderBytes{eLogLevelError,
                                             "CKivPDSHandler::LoadXMLHeader - 0 bytes read from the source "
                                             "file handle. Returning read error in hopes of trying again..."};
inline constexpr LogText<uint32_t, uint32_t> kLogHeaderWriteShort{
    eLogLevelError,
    "CKivPDSHandler::LoadXMLHeader - Wrote %d bytes of the expected %d bytes to XML header file handle. "
    "Erasing file and returning a write error in hopes of trying again..."};

inline constexpr LogText<KIVustring> kLogOldHeaderErased{
    eLogLevelInfo,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Found the header file %s on disk already. Erasing to prevent "
    "file download conflicts..."};
inline constexpr LogText<KIVustring> kLogOldHeaderPartFound{
    eLogLevelInfo,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Found partial file %s on disk. Attempting to continue working "
    "on it..."};
inline constexpr LogText<KIVustring> kLogHeaderPartTooLong{
    eLogLevelError,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Length of partial header file %s is too large. Erasing it and "
    "reading it out of the source file instead..."};
inline constexpr LogText<KIVustring> kLogNoRoomForHeader{
    eLogLevelError,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Not enough space at destination path for header file %s. "
    "Returning insufficient memory error."};
inline constexpr LogText<KIVustring> kLogCannotResumeHeaderPart{
    eLogLevelError,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Unable to open partial file %s from disk. Erasing it and "
    "reading it out of the source file instead..."};
inline constexpr LogText<KIVustring> kLogNoOldHeaderPart{
    eLogLevelInfo, "CKivPDSHandler::SetXMLHeaderFileHandle - Didn't find the .part file %s either..."};
inline constexpr LogText<KIVustring> kLogCannotCreateHeaderPart{
    eLogLevelError,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Failed to create the .part file %s. Returning a read error in "
    "hopes that we can try again."};
inline constexpr LogText<KIVustring> kLogHeaderPartCreated{
    eLogLevelInfo,
    "CKivPDSHandler::SetXMLHeaderFileHandle - Created the .part file %s. File handle is now set."};

inline constexpr LogText<> kLogHeaderBudgetUsed{
    eLogLevelInfo,
    "CKivPDSHandler::HandleXMLHeaderFinished - Read all the source bytes we can on this pass."};
inline constexpr LogText<> kLogHeaderPaused{
    eLogLevelInfo, "CKivPDSHandler::HandleXMLHeaderFinished - Unpack paused. Come back later."};
inline constexpr LogText<> kLogHeaderCancelled{
    eLogLevelInfo,
    "CKivPDSHandler::HandleXMLHeaderFinished - Unpack canceled. Resetting unpack members and returning."};
inline constexpr LogText<> kLogHeaderStoppedUnexpectedly{
    eLogLevelInfo,
    "CKivPDSHandler::HandleXMLHeaderFinished - Unexpected error. Erasing the header file from disk and "
    "returning a read error in hopes of trying again..."};
inline constexpr LogText<> kLogCannotNameHeader{
    eLogLevelError,
    "CKivPDSHandler::HandleXMLHeaderFinished - Failed to remove the .part extension from the XML header file "
    "using FileMove. Returning a write error so we can try again..."};
inline constexpr LogText<> kLogHeaderNamed{
    eLogLevelInfo,
    "CKivPDSHandler::HandleXMLHeaderFinished - .part extension successfully removed from XML header file "
    "using FileMove. Attempting to load the PDS list from the disk file..."};
inline constexpr LogText<> kLogHeaderNotStored{
    eLogLevelError,
    "CKivPDSHandler::HandleXMLHeaderFinished - Written XML header file is the wrong length. Erasing and "
    "return read error for a retry..."};

inline constexpr LogText<KIVustring> kLogHeaderWrongSize{
    eLogLevelError,
    "CKivPDSHandler::LoadPDSListFromFile - XPDS header file %s is the wrong size. Erasing in hopes of trying "
    "again..."};
inline constexpr LogText<KIVustring> kLogCannotReadHeader{
    eLogLevelError,
    "CKivPDSHandler::LoadPDSListFromFile - Failed to read in XPDS header file %s from disk. Returning read "
    "error."};
inline constexpr LogText<> kLogBadList{
    eLogLevelError,
    "CKivPDSHandler::LoadPDSListFromFile - Failed to load PDS file list. Returning load list error."};
inline constexpr LogText<KIVustring> kLogNoRoomForFiles{
    eLogLevelError,
    "CKivPDSHandler::LoadPDSListFromFile - Not enough space on drive containing the root directory for data "
    "output of source file %s. Returning insufficient memory error."};

inline constexpr LogText<> kLogNoHeaderNamed{
    eLogLevelInfo, "CKivPDSHandler::CleanupPDSHeader - No header file named for clean up."};
inline constexpr LogText<KIVustring> kLogHeaderErased{
    eLogLevelInfo, "CKivPDSHandler::CleanupPDSHeader - Erased header file named %s."};
inline constexpr LogText<> kLogNoHeaderFound{
    eLogLevelInfo, "CKivPDSHandler::CleanupPDSHeader - No header file found for clean up."};

inline constexpr LogText<> kLogClosingHeader{eLogLevelInfo,
                                             "CKivPDSHandler::ResetUnpackMembers - Closing header."};

}  // namespace kiv::xpds
