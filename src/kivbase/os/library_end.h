/// @file
/// How each library ends: closed when the process exits, torn down when the library is unloaded.
///
/// The definition is compiled into each library rather than exported by kivbase, because an ending belongs
/// to the library that is ending: on Windows it is that DLL's own entry point that tells the two apart.
#pragma once

namespace kiv::os {

/// Arranges that `atExit` runs when the process exits and `atUnload` when this library is unloaded before
/// that. Call it once, from a static initialiser of the library.
///
/// When `atExit` runs on Windows the system has already killed every other thread, wherever it was; the
/// library's runtime is then not shut down at all, since its heap and locks may be left mid-change. On Linux
/// the other threads still run, and the runtime's exit handlers follow as usual.
void OnLibraryEnd(void (*atExit)(), void (*atUnload)());

}  // namespace kiv::os
