/*
 * Copies a text without the ASCII units that are neither letters nor digits, blanks and controls
 * included. `Sanitize` does it for both widths, and `PieceLength` tells it how many units belong
 * together. Units outside ASCII are kept, except for stray UTF-8 bytes.
 */
#include "kivbase/text/sanitize.h"

#include "kivbase/text/ascii.h"
#include "kivbase/text/sanitized_copy.h"
#include "kivbase/text/unicode.h"
#include "kivbase/text/ustring.h"
#include "kivbase/text/wstring.h"

namespace {

constexpr int kMaxResultUnits = 255;

/// The units that are kept or dropped together; 0 for a stray byte.
int PieceLength(const char* text, int room) {
    return static_cast<int>(kiv::utf8::CharLength(text, room));
}

// Never 0, so no wide unit is dropped as a stray one.
int PieceLength(const KivWChar*, int) {
    return 1;
}

template <class Unit>
int Sanitize(Unit* out, int outSize, const Unit* source, int sourceLength) {
    if (!out || outSize < 1) return 0;
    int written = 0;
    // A zero unit is dropped as any control is: the walk covers the whole length.
    for (int read = 0; source && read < sourceLength;) {
        const Unit first = source[read];
        const int length = PieceLength(source + read, sourceLength - read);
        if (length == 0 || (kiv::ascii::IsAscii(first) && !kiv::ascii::IsAlnum(first))) {
            ++read;
            continue;
        }
        // One unit is kept for the terminator: with `outSize` 3, "aä" gives "a", since 2 >= 3 - 1.
        // Stopping here, not skipping, keeps a shorter character further on from slipping in.
        if (length >= outSize - written) break;
        for (int i = 0; i < length; ++i) out[written++] = source[read++];
    }
    out[written] = 0;
    return written;
}

}  // namespace

int SanitizeString(char* out, int outSize, const char* source, int sourceLength) {
    return Sanitize(out, outSize, source, sourceLength);
}

int SanitizeString(KivWChar* out, int outSize, const KivWChar* source, int sourceLength) {
    return Sanitize(out, outSize, source, sourceLength);
}

KIVustring SanitizeString(const KIVustring& text) {
    // Only a pointer goes in, so a zero inside the string ends it, while the buffer overloads walk
    // past zeros.
    return KIVustring(kiv::SanitizedCopy<char, kMaxResultUnits>(text.c_str()).Text());
}

KIVwstring SanitizeString(const KIVwstring& text) {
    return KIVwstring(kiv::SanitizedCopy<KivWChar, kMaxResultUnits>(text.wc_str()).Text());
}
