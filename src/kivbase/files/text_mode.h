/// @file
/// Text mode over a stream of raw bytes. It is done here and not by the runtime so that both targets
/// translate alike, and so that positions stay exact in a file whose lines end in a bare LF.
#pragma once

#include "kivbase/os/stream.h"

namespace kiv {

/// Reads CR LF as LF, and stops in front of the end mark, the byte 0x1A.
os::ReadResult ReadText(os::Stream* stream, char* buffer, size_t size);

/// Writes LF as CR LF. The answer counts the caller's bytes.
size_t WriteText(os::Stream* stream, const char* text, size_t size);

/// Removes an end mark that is the file's last byte, since it would hide all text written after it.
/// Leaves the stream at the start.
bool DropFinalEndMark(os::Stream* stream);

}  // namespace kiv
