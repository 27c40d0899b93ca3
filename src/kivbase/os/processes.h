/// @file
/// Starting other processes.
#pragma once

namespace kiv::os {

/// Starts the program that is the first word of a UTF-8 command line, without a shell and without waiting. It
/// gets our environment and current folder but none of our open files. Quoting is Windows' on both targets.
bool StartProcess(const char* commandLine);

}  // namespace kiv::os
