/// @file
/// The log lines of `Unpacker` and `RenamePartFile`. Their wording is fixed, misspellings included.
#pragma once

#include "compress/package/log_text.h"

namespace kiv::xpds {

inline constexpr LogText<> kLogSetupBegins{
    eLogLevelInfo, "CKivPDSHandler::SetupUnpack - Beginning unpack by resetting unpack members..."};
// Setup picks this line for a null handle and the next one for a handle whose length is zero or
// less. Both end in kPDSNoSource, and by then the previous unpack has already been reset.
inline constexpr LogText<> kLogNoSourceToSetUp{
    eLogLevelError, "CKivPDSHandler::SetupUnpack - No source file to unpack. Returning."};
inline constexpr LogText<> kLogEmptySource{
    eLogLevelError, "CKivPDSHandler::SetupUnpack - Zero length source file. Returning."};
// Follows the line in which IsPDSValid gives the exact reason, so a bad signature leaves two
// errors in the log.
inline constexpr LogText<> kLogInvalidSource{eLogLevelError,
                                             "CKivPDSHandler::SetupUnpack - Invalid source file. Returning."};
// Takes the count read, then the count wanted: a package that ends two bytes after its signature
// logs 2 and 4.
inline constexpr LogText<uint32_t, uint32_t> kLogHeaderLengthShort{
    eLogLevelError,
    "CKivPDSHandler::SetupUnpack - %d bytes of header length integer read instead of expected %d bytes. "
    "Resetting unpack members and returning."};
// Logged once the length field is stored. The header text itself is loaded later, by RunStages,
// after kLogHeaderNeeded.
inline constexpr LogText<> kLogSetupLoadsHeader{eLogLevelInfo,
                                                "CKivPDSHandler::SetupUnpack - Loading XML header..."};
inline constexpr LogText<> kLogSetupComplete{
    eLogLevelInfo, "CKivPDSHandler::SetupUnpack - Setup for unpack complete. Unpacking..."};

// The one failure of IsPDSValid that does not reset the members.
inline constexpr LogText<> kLogNoSourceToCheck{eLogLevelError,
                                               "CKivPDSHandler::IsPDSValid - No source file. Returning."};
inline constexpr LogText<> kLogSignatureMatches{
    eLogLevelInfo, "CKivPDSHandler::IsPDSValid - PDS signature matches correctly."};
// Takes the path from the source handle, so it must be logged before Abandon, whose reset drops
// that handle.
inline constexpr LogText<KIVustring> kLogSignatureDiffers{
    eLogLevelError,
    "CKivPDSHandler::IsPDSValid() - Invalid PDS File - %s - header signature mismatch. Restting unpack "
    "members and returning."};
inline constexpr LogText<uint32_t, uint32_t> kLogSignatureShort{
    eLogLevelError,
    "CKivPDSHandler::IsPDSValid - %d PDS signature bytes read instead of expected %d bytes. Resetting unpack "
    "members and returning."};

// Also logged when a handle is present but the state is Idle, as after IsPDSFileValid has tested a
// file without a set-up.
inline constexpr LogText<> kLogNoSourceToContinue{
    eLogLevelError, "CKivPDSHandler::ContinueUnpack - No source file. Returning."};
// Repeated by each call that still finds the entry list empty, so a header that needs several
// budgets can log it several times.
inline constexpr LogText<> kLogHeaderNeeded{
    eLogLevelInfo, "CKivPDSHandler::ContinueUnpack - XML header requires loading. Attempting to load it..."};
// Comes after the last rename. The state is Finished from then on, so further calls of
// ContinueUnpack succeed without logging it again.
inline constexpr LogText<> kLogUnpackComplete{eLogLevelInfo,
                                              "CKivPDSHandler::ContinueUnpack - Unpack of files in the PDS "
                                              "file list complete. Cleaning up PDS header..."};

inline constexpr LogText<KIVustring, KIVustring> kLogCannotCreateFolder{
    eLogLevelError, "CKivPDSHandler::RenamePartFile - Unable to create directory %s for file %s."};
inline constexpr LogText<KIVustring, KIVustring> kLogCannotMove{
    eLogLevelError, "CKivPDSHandler::RenamePartFile - Unable to FileMove %s for file %s."};

inline constexpr LogText<> kLogCleaningUp{eLogLevelInfo,
                                          "CKivPDSHandler::CleanupPDSFiles - Cleaning up PDS files..."};
// Counts the entries still in the list. Those that RenameParts has given their final names have
// left it and are not counted.
inline constexpr LogText<uint32_t> kLogFilesToClean{
    eLogLevelInfo, "CKivPDSHandler::CleanupPDSFiles - Checking for %d files to clean up..."};
// Gives the final name even when it was the part file that was erased.
inline constexpr LogText<KIVustring> kLogFileErased{eLogLevelInfo,
                                                    "CKivPDSHandler::CleanupPDSFiles - Erased %s."};
// Also logged when memory ran out while the names were being built, so it does not prove that the
// file is absent.
inline constexpr LogText<KIVustring> kLogNothingToErase{
    eLogLevelInfo, "CKivPDSHandler::CleanupPDSFiles - %s not found for erase."};
// Only announces the step: ResetUnpackMembers empties the list after CleanupPDSFiles returns.
inline constexpr LogText<> kLogCleanupDropsList{eLogLevelInfo,
                                                "CKivPDSHandler::CleanupPDSFiles - Flushing PDS file list."};

inline constexpr LogText<> kLogResetting{eLogLevelInfo,
                                         "CKivPDSHandler::ResetUnpackMembers - Resetting unpack members."};
// Chosen when the reset is asked to clean up, as after a cancelled unpack. The other choice,
// kLogResetDropsList, leaves the files on the disk.
inline constexpr LogText<> kLogResetCleansUp{eLogLevelInfo,
                                             "CKivPDSHandler::ResetUnpackMembers - Cleaning up PDS files."};
inline constexpr LogText<> kLogResetDropsList{eLogLevelInfo,
                                              "CKivPDSHandler::ResetUnpackMembers - Flushing PDS file list."};
inline constexpr LogText<> kLogForgettingSource{
    eLogLevelInfo, "CKivPDSHandler::ResetUnpackMembers - Nulling out source file handle."};

}  // namespace kiv::xpds
