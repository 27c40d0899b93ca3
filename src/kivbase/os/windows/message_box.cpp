#include "kivbase/os/message_box.h"

#include <windows.h>

#include "kivbase/os/seam.h"

namespace kiv::os {

int ShowMessageBox(const KivWChar* text, const KivWChar* caption, uint32_t style) {
    if (Seam* seam = CurrentSeam()) return seam->ShowMessageBox(text, caption, style);
    return MessageBoxW(GetForegroundWindow(), text, caption, style);
}

}  // namespace kiv::os
