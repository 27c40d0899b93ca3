#include "kivbase/os/message_box.h"

#include <cstdio>

#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

constexpr int kOkButton = 1;

/// Units beyond ASCII are written as escapes, which any terminal can show.
void Print(const KivWChar* text, const char* ending) {
    constexpr KivWChar kAsciiEnd = 0x80;
    for (; *text; ++text) std::fprintf(stderr, *text < kAsciiEnd ? "%c" : "\\u%04X", unsigned{*text});
    std::fputs(ending, stderr);
}

}  // namespace

int ShowMessageBox(const KivWChar* text, const KivWChar* caption, uint32_t style) {
    if (Seam* seam = CurrentSeam()) return seam->ShowMessageBox(text, caption, style);
    Print(caption, ": ");
    Print(text, "\n");
    return kOkButton;
}

}  // namespace kiv::os
