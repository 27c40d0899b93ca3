/*
 * Splits texts at delimiters into strings, numbers or pointers. CutAtSubstring treats the
 * delimiter as one whole string and keeps empty pieces; it serves the overloads that fill a list
 * or vector from string objects. StoreNumbers treats each unit of its argument as a delimiter of
 * its own, skips empty pieces and fills a plain array. The last overload splits a writable buffer
 * in place.
 */
#include "kivbase/text/tokenize.h"

#include <algorithm>

#include "kivbase/text/number_parse.h"
#include "kivbase/text/text_view.h"

namespace {

/// Calls `take` with each piece between the occurrences of `delimiter`.
template <class T, class Take>
void CutAtSubstring(const TKivString<T>& text, const T* delimiter, Take take) {
    // Cutting stops after 128 pieces, and whatever text is left then is not delivered.
    constexpr int kMaxPieces = 128;
    if (text.empty()) return;

    // The step is at least 1, so `start` moves on even for an empty delimiter.
    const size_t step = std::max<size_t>(kiv::TextView(delimiter).size(), 1);
    size_t start = 0;
    for (int pieces = 0; pieces < kMaxPieces; ++pieces) {
        const int end = text.find(delimiter, static_cast<uint32_t>(start));
        // Without a further delimiter the rest is the last piece. "a,,b" cut at "," gives "a", an
        // empty piece and "b".
        if (end < 0) return take(text.view().substr(start));
        take(text.view().substr(start, end - start));
        start = end + step;
    }
}

template <class T>
void AppendNumbers(const TKivString<T>& text, const T* delimiter, TVector<KivLong>& out) {
    // Empty pieces add a number too, so the entries added correspond to the pieces one to one.
    CutAtSubstring(text, delimiter,
                   [&out](auto piece) { out.Add(kiv::ParseInteger(piece, kiv::kDecimal).ToSigned()); });
}

/// Stores what `read` makes of each run of units that are not among `delimiters`.
template <class T, class Read>
uint32_t StoreNumbers(std::basic_string_view<T> text, const T* delimiters, KivLong* out, uint32_t limit,
                      Read read) {
    const auto set = kiv::TextView(delimiters);
    uint32_t count = 0;
    // A null `out` stores nothing and gives 0. With "," the text "12,,7" stores 12, skips the
    // empty run at index 3, stores 7 and returns 2.
    for (size_t start = 0; out && start < text.size() && count < limit;) {
        // Without a further delimiter the search gives npos, which the minimum turns into the end
        // of the text.
        const size_t end = std::min(text.find_first_of(set, start), text.size());
        if (end > start) out[count++] = read(text.substr(start, end - start));
        start = end + 1;
    }
    return count;
}

template <class T>
bool IsHexadecimal(std::basic_string_view<T> piece) {
    // A lowercase x at any position marks the piece as hexadecimal.
    return piece.find('x') != piece.npos;
}

template <class T>
int32_t ReadShortPiece(std::basic_string_view<T> piece) {
    constexpr size_t kMaxUnits = 31;
    // The cut comes before the test for hexadecimal, so an x after the first 31 units has no
    // effect on the base.
    piece = piece.substr(0, kMaxUnits);
    return kiv::ParseInteger(piece, IsHexadecimal(piece) ? kiv::kHexadecimal : kiv::kDecimal).ToSigned();
}

// Unlike ReadShortPiece, this reads the piece at any length and takes a hexadecimal value from its
// bits, not from its signed reading.
int32_t ReadWholePiece(std::string_view piece) {
    if (IsHexadecimal(piece))
        return static_cast<int32_t>(kiv::ParseInteger(piece, kiv::kHexadecimal).ToBits());
    return kiv::ParseInteger(piece, kiv::kDecimal).ToSigned();
}

}  // namespace

template <class String, class Unit>
void TokenizeString_Internal(const String& text, const Unit* delimiter, ListMgr<String>& out) {
    // A list that only borrows its elements would be left pointing at the pieces made here.
    if (!out.OwnsElements()) return;
    CutAtSubstring(text, delimiter, [&out](typename String::View units) {
        const String piece(units);
        // A piece whose copy came out shorter than its units is dropped, not added in part.
        if (piece.length() == units.size()) out.Add(piece);
    });
}

// The template is defined in a source file, so callers elsewhere can link only against the two
// forms instantiated here.
template void TokenizeString_Internal(const KIVustring&, const char*, ListMgr<KIVustring>&);
template void TokenizeString_Internal(const KIVwstring&, const KivWChar*, ListMgr<KIVwstring>&);

void TokenizeString(const KIVustring& text, const KIVustring& delimiter, ListMgr<KIVustring>& out) {
    TokenizeString_Internal(text, delimiter.c_str(), out);
}

void TokenizeString(const KIVwstring& text, const KIVwstring& delimiter, ListMgr<KIVwstring>& out) {
    TokenizeString_Internal(text, delimiter.wc_str(), out);
}

void TokenizeStringToLongs(const KIVustring& text, const KIVustring& delimiter, TVector<KivLong>& out) {
    AppendNumbers(text, delimiter.c_str(), out);
}

void TokenizeStringToLongs(const KIVwstring& text, const KIVwstring& delimiter, TVector<KivLong>& out) {
    AppendNumbers(text, delimiter.wc_str(), out);
}

uint32_t TokenizeStringToLongs(const KIVustring& text, const char* delimiters, KivLong* out, uint32_t limit) {
    return StoreNumbers(text.view(), delimiters, out, limit, ReadShortPiece<char>);
}

uint32_t TokenizeStringToLongs(const KIVwstring& text, const KivWChar* delimiters, KivLong* out,
                               uint32_t limit) {
    return StoreNumbers(text.view(), delimiters, out, limit, ReadShortPiece<KivWChar>);
}

uint32_t TokenizeStringToLongs(const char* text, const char* delimiters, KivLong* out, uint32_t limit) {
    return StoreNumbers(kiv::TextView(text), delimiters, out, limit, ReadWholePiece);
}

// Overwrites each delimiter in `text` with a terminator and adds pointers into that buffer, so the
// buffer must outlive the use of `out`. Adjacent delimiters give empty pieces. The result counts
// the whole vector, including entries it held before the call.
uint32_t TokenizeString(char* text, int delimiter, TVector<const char*>& out) {
    if (!text || *text == '\0') return out.Count();

    char* piece = text;
    for (char* at = text; *at != '\0'; ++at) {
        if (*at != static_cast<char>(delimiter)) continue;
        *at = '\0';
        out.Add(piece);
        piece = at + 1;
    }
    // The last piece has no delimiter after it and ends at the terminator the text already had.
    out.Add(piece);
    return out.Count();
}
