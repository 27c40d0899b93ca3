/// @file
/// The system's message box.
#pragma once

#include "kivbase/core/types.h"

namespace kiv::os {

/// Shows a box owned by the foreground window and gives the number of the button that closed it. Takes no
/// heap memory. Linux prints the message to the standard error stream and answers "OK".
int ShowMessageBox(const KivWChar* text, const KivWChar* caption, uint32_t style);

}  // namespace kiv::os
