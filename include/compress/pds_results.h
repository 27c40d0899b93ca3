/// @file
/// What unpacking an XPDS package answers, and what the caller does next.
#pragma once

/// Every file is complete, checked and named.
inline constexpr int kPDSDone = 1;

/// Cancelled through the progress handle: as after `CKivPDSHandler::ResetUnpackMembers(true)`.
inline constexpr int kPDSCancelled = 0;

// Nothing is lost. Continue when more bytes have arrived, the pause is over, or room has been made.
inline constexpr int kPDSBudgetUsed = 2;
inline constexpr int kPDSPaused = 3;
inline constexpr int kPDSNoSpace = -8;

// Continue later: at most the header or the file in hand is read again. A damaged package answers the same
// each time, so limit the tries.

/// Bytes are missing or damaged, a part cannot be opened, or a compressed file cannot be written. When it is
/// the package's first 15 bytes that are missing, the handler is idle: rewind, and set it up again.
inline constexpr int kPDSReadError = -3;
/// The header does not parse, lists no file, or lists a refused path. The next call reads it afresh, which
/// helps when it was resumed from the leftover of another package or of a power cut.
inline constexpr int kPDSBadHeader = -4;
inline constexpr int kPDSHeaderWriteError = -5;
/// A file cannot be written or named, or has the wrong size or checksum.
inline constexpr int kPDSFileWriteError = -6;

// There is no point in continuing.
inline constexpr int kPDSNoSource = -1;  ///< No package, an empty one, or no set-up.
inline constexpr int kPDSBadSignature = -2;
