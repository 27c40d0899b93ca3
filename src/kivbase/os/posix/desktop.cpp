#include "kivbase/os/desktop.h"

namespace kiv::os {

bool OpenWithShell(const KivWChar*) {
    return false;
}

bool ReadDisplayName(const KivWChar*, std::span<KivWChar>) {
    return false;
}

KivWindowHandle FindTopWindow(const KivWChar*) {
    return nullptr;
}

bool PostClose(KivWindowHandle) {
    return false;
}

std::optional<FileVersion> ReadFileVersion(const KivWChar*) {
    return std::nullopt;
}

}  // namespace kiv::os
