/*
 * Recases a name word by word, and appends text to a buffer with "ß" spelled "ss". Both walk a
 * view that `TakeFront` shortens from the front. A name loses the white space at its ends and all
 * words after the tenth; `NameWord` decides the case of the others.
 */
#include "kivbase/text/name_casing.h"

#include "kivbase/text/ascii.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/name_word.h"
#include "kivbase/text/ustring.h"

using kiv::ascii::kWhiteSpace;

namespace {

constexpr int kMaxWords = 10;
constexpr std::string_view kSharpS = "ß";

/// Cuts the first `count` bytes, or all that there are, off `text`.
std::string_view TakeFront(std::string_view& text, size_t count) {
    // `substr` limits the count, so the `npos` of a search that found nothing takes all that is
    // left.
    const std::string_view front = text.substr(0, count);
    text.remove_prefix(front.size());
    return front;
}

void Append(KIVustring& out, std::string_view text) {
    out.append(text.data(), static_cast<int>(text.size()));
}

}  // namespace

KIVustring FixNameCasing(const KIVustring& name) {
    return FixNameCasingEngine(name);
}

KIVustring FixNameCasingEngine(const KIVustring& name) {
    KIVustring result;
    std::string_view rest = name.c_str();
    for (int count = 0; count < kMaxWords; ++count) {
        const std::string_view gap = TakeFront(rest, rest.find_first_not_of(kWhiteSpace));
        if (rest.empty()) break;
        // A gap of blanks alone keeps its width; one with other white space in it becomes a single
        // blank.
        if (count > 0) Append(result, gap.find_first_not_of(' ') == gap.npos ? gap : " ");

        kiv::NameWord word(TakeFront(rest, rest.find_first_of(kWhiteSpace)));
        word.Recase();
        Append(result, word.Text());
    }
    return result;
}

int FilterString(char* out, int outSize, const char* source, int sourceLength) {
    if (!out) return 0;
    const auto used = static_cast<int>(kiv::BoundedText(out, outSize).size());
    // Without a terminator within `outSize` there is no end to append at, and the buffer stays as
    // it is.
    if (used >= outSize) return 0;

    const size_t room = outSize - 1 - used;
    size_t appended = 0;
    // Every byte of the length counts, a zero one too.
    std::string_view rest = source && sourceLength > 0 ? std::string_view(source, sourceLength) : "";
    while (!rest.empty() && appended < room) {
        std::string_view piece = TakeFront(rest, rest.starts_with(kSharpS) ? kSharpS.size() : 1);
        if (piece == kSharpS) piece = "ss";
        // The replacement may be cut: with room for 3 bytes, "Maß" gives "Mas".
        appended += piece.copy(out + used + appended, room - appended);
    }
    out[used + appended] = '\0';
    return static_cast<int>(appended);
}
