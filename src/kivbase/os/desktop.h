/// @file
/// The Windows shell, windows and version resources. Linux has none of them: there every call fails.
#pragma once

#include <optional>
#include <span>

#include "kivbase/core/native_handles.h"
#include "kivbase/core/types.h"

namespace kiv::os {

/// Opens a document, an address or a program, and shows no dialog when that fails.
bool OpenWithShell(const KivWChar* target);

/// The terminated name under which the shell shows a path, such as "maps on 'server' (M:)".
bool ReadDisplayName(const KivWChar* path, std::span<KivWChar> name);

/// A top-level window of that class, or null.
KivWindowHandle FindTopWindow(const KivWChar* className);

/// Asks a window to close, without waiting for it.
bool PostClose(KivWindowHandle window);

struct FileVersion {
    uint16_t major;
    uint16_t minor;
    uint16_t build;
    uint16_t revision;
};

std::optional<FileVersion> ReadFileVersion(const KivWChar* path);

}  // namespace kiv::os
