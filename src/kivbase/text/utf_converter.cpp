/*
 * Converts between UTF-16 and UTF-8 with one loop for both directions. ConvertRange copies runs of
 * ASCII quickly and takes other characters singly: Read decodes and checks one, Write encodes it
 * if it fits. The source cursor passes a character only once it has been written, so a caller can
 * continue from there with more source or more room. The counting form uses Read without writing,
 * and ToUtf8 and ToUtf16 apply the loop to whole buffers.
 */
#include "kivbase/text/utf_converter.h"

#include <algorithm>

#include "kivbase/core/little_endian.h"
#include "kivbase/text/ascii.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/unicode.h"

namespace kiv {
namespace {

/// One character read from a source. `value` and `length` hold only when the result is `Done`.
struct Reading {
    ConversionResult result;
    char32_t value = 0;
    int length = 0;
};

// Needs at least one unit before `end`. A high surrogate in last place is cut, not illegal, as its
// partner may come with the next range. The pair 0xD83D 0xDE00 joins to (0x3D << 10) + 0x200 +
// 0x10000 = 0x1F600.
inline Reading Read(const KivWChar* source, const KivWChar* end) {
    const char32_t unit = *source;
    if (!utf16::IsSurrogate(unit)) return {ConversionResult::Done, unit, 1};
    if (utf16::IsLow(unit)) return {ConversionResult::Illegal};
    if (end - source < 2) return {ConversionResult::SourceCut};
    if (!utf16::IsLow(source[1])) return {ConversionResult::Illegal};
    return {ConversionResult::Done, utf16::Join(unit, source[1]), 2};
}

/// Reads a sequence whose lead byte announces `kLength` bytes.
template <int kLength>
Reading ReadSequence(const char* source, const char* end) {
    // The length is tested before the bytes, so a sequence that is too short counts as cut even if
    // a byte already present is no continuation.
    if (end - source < kLength) return {ConversionResult::SourceCut};
    for (int i = 1; i < kLength; ++i) {
        if (!utf8::IsContinuation(source[i])) return {ConversionResult::Illegal};
    }
    const char32_t value = utf8::Decode(source, kLength);
    // Rejects values written in more bytes than they need: 0xC0 0x80 decodes to 0, which takes one
    // byte and not two. Three bytes could also spell a surrogate, and four a value above the last
    // code point, hence the further tests.
    const bool shortest = utf8::EncodedLength(value) == kLength;
    if (!shortest || utf16::IsSurrogate(value) || value > utf16::kLastCodePoint)
        return {ConversionResult::Illegal};
    return {ConversionResult::Done, value, kLength};
}

/// A byte that leads nothing is illegal, but the leads of the retired five- and six-byte forms count as cut
/// while the range is too short for those.
ConversionResult JudgeStrayByte(const char* source, const char* end) {
    constexpr uint8_t kFirstSixByteLead = 0xFC;
    if (utf8::IsContinuation(*source)) return ConversionResult::Illegal;
    // Leads of one to four bytes never arrive here, so what remains is 0xF8 and above. With four
    // bytes left, 0xF8 counts as cut; with five it is illegal.
    const int announced = static_cast<uint8_t>(*source) < kFirstSixByteLead ? 5 : 6;
    return end - source < announced ? ConversionResult::SourceCut : ConversionResult::Illegal;
}

Reading Read(const char* source, const char* end) {
    switch (utf8::LeadLength(*source)) {
        case 1: return {ConversionResult::Done, static_cast<char32_t>(*source), 1};
        case 2: return ReadSequence<2>(source, end);
        case 3: return ReadSequence<3>(source, end);
        case 4: return ReadSequence<4>(source, end);
        default: return {JudgeStrayByte(source, end)};
    }
}

/// Copies the run of ASCII at `source` as far as it fits: eight source bytes at a time, then singly.
template <class From, class To>
void CopyAscii(const From*& source, const From* sourceEnd, To*& target, const To* targetEnd) {
    // A batch is eight units of UTF-8 or four of UTF-16.
    constexpr ptrdiff_t kBatch = sizeof(uint64_t) / sizeof(From);
    // The mask has every bit from bit 7 up set in each unit, so a zero result means that the whole
    // batch is ASCII.
    constexpr uint64_t kBeyondAscii = sizeof(From) == 1 ? 0x8080808080808080 : 0xFF80FF80FF80FF80;

    // An ASCII character takes one unit in both encodings, so a single stop covers the source and
    // the target.
    const From* const stop = source + std::min(sourceEnd - source, targetEnd - target);
    while (stop - source >= kBatch && (LoadLittle<uint64_t>(source) & kBeyondAscii) == 0) {
        From batch[kBatch];  // a copy that the target cannot overlap, so that the loop becomes vector code
        std::memcpy(batch, source, sizeof batch);
        for (ptrdiff_t i = 0; i < kBatch; ++i) target[i] = static_cast<To>(batch[i] & (ascii::kLimit - 1));
        source += kBatch;
        target += kBatch;
    }
    // Finishes the units that do not fill a batch, and those before the first unit that is not
    // ASCII.
    while (source < stop && ascii::IsAscii(*source))
        *target++ = static_cast<To>(*source++ & (ascii::kLimit - 1));
}

bool Write(char32_t value, char*& target, const char* end) {
    // Nothing is written and `target` stays put when the bytes do not all fit, so the character
    // can be tried again with more room.
    if (end - target < utf8::EncodedLength(value)) return false;
    target = utf8::Encode(value, target);
    return true;
}

bool Write(char32_t value, KivWChar*& target, const KivWChar* end) {
    const bool paired = value >= utf16::kFirstPaired;
    // The room for both surrogates is checked before the first is written, so a pair is never
    // split.
    if (end - target < (paired ? 2 : 1)) return false;
    if (paired) *target++ = utf16::HighOf(value);
    *target++ = paired ? utf16::LowOf(value) : static_cast<KivWChar>(value);
    return true;
}

template <class From, class To>
ConversionResult ConvertRange(const From** sourceCursor, const From* sourceEnd, To** targetCursor,
                              const To* targetEnd) {
    const From* source = *sourceCursor;
    To* target = *targetCursor;
    ConversionResult result = ConversionResult::Done;
    while (source < sourceEnd) {
        // The test for room keeps the loop from hanging: with a full target CopyAscii would copy
        // nothing and `continue` would repeat forever. An ASCII unit without room goes on to Write
        // instead, which leads to `TargetFull`. With room, CopyAscii takes at least one unit.
        if (ascii::IsAscii(*source) && target < targetEnd) {
            CopyAscii(source, sourceEnd, target, targetEnd);
            continue;
        }
        const Reading next = Read(source, sourceEnd);
        result = next.result;
        // Write is tried only after a good reading, so a cut or illegal character is reported as
        // such even when the target is full.
        if (result == ConversionResult::Done && !Write(next.value, target, targetEnd)) {
            result = ConversionResult::TargetFull;
        }
        // Leaving before the advance keeps the cursor on the character that stopped the
        // conversion.
        if (result != ConversionResult::Done) break;
        source += next.length;
    }
    *sourceCursor = source;
    *targetCursor = target;
    // An empty source range gives `Done`.
    return result;
}

/// Whether the bytes from `source` to `end` are UTF-8, judged as the converter would take them.
bool IsStrictUtf8(const char* source, const char* end) {
    while (source < end) {
        const Reading next = Read(source, end);
        if (next.result != ConversionResult::Done) return false;
        source += next.length;
    }
    return true;
}

}  // namespace

ConversionResult ConvertUTF16RangeToUTF8(const KivWChar** sourceCursor, const KivWChar* sourceEnd,
                                         char** targetCursor, char* targetEnd) {
    return ConvertRange(sourceCursor, sourceEnd, targetCursor, targetEnd);
}

// The source cursor moves here as well, so a caller that converts afterwards must start from a
// saved copy.
ConversionResult ConvertUTF16RangeToUTF8(const KivWChar** sourceCursor, const KivWChar* sourceEnd,
                                         uint32_t* byteCount) {
    *byteCount = 0;
    while (*sourceCursor < sourceEnd) {
        const Reading next = Read(*sourceCursor, sourceEnd);
        // On a stop, `*byteCount` holds the bytes for the characters before the offending one.
        if (next.result != ConversionResult::Done) return next.result;
        *byteCount += utf8::EncodedLength(next.value);
        *sourceCursor += next.length;
    }
    return ConversionResult::Done;
}

ConversionResult ConvertUTF8RangeToUTF16(const char** sourceCursor, const char* sourceEnd,
                                         KivWChar** targetCursor, KivWChar* targetEnd) {
    return ConvertRange(sourceCursor, sourceEnd, targetCursor, targetEnd);
}

Converted ToUtf8(std::basic_string_view<KivWChar> utf16, std::span<char> out) {
    const KivWChar* source = utf16.data();
    char* target = out.data();
    const ConversionResult result =
        ConvertUTF16RangeToUTF8(&source, source + utf16.size(), &target, target + out.size());
    // The length covers what was written before any stop, so it is meaningful for each result.
    return {static_cast<size_t>(target - out.data()), result};
}

Converted ToUtf16(std::string_view utf8, std::span<KivWChar> out) {
    const char* source = utf8.data();
    const char* const end = source + utf8.size();
    KivWChar* target = out.data();
    const ConversionResult result = ConvertUTF8RangeToUTF16(&source, end, &target, target + out.size());
    // The bytes beyond the room decide too, so that the reading does not depend on the room.
    if (result == ConversionResult::Done ||
        (result == ConversionResult::TargetFull && IsStrictUtf8(source, end))) {
        // With `TargetFull` the units written so far are kept, since the rest has proved to be
        // valid UTF-8 too.
        return {static_cast<size_t>(target - out.data()), result};
    }

    // Starts over from the first byte and overwrites what the attempt at UTF-8 left in `out`. A
    // sequence cut off at the end leads here as well: the bytes 0x61 0xE9 become the units 0x61
    // and 0xE9.
    const std::string_view latin1 = BoundedText(utf8.data(), std::ssize(utf8));
    const size_t length = std::min(latin1.size(), out.size());
    // The step through uint8_t matters where char is signed: 0xE9 would otherwise widen to 0xFFE9.
    std::transform(latin1.data(), latin1.data() + length, out.data(),
                   [](char byte) { return static_cast<uint8_t>(byte); });
    // Each byte gives one unit, so comparing the lengths tells whether the room sufficed.
    return {length, length == latin1.size() ? ConversionResult::Done : ConversionResult::TargetFull};
}

}  // namespace kiv
