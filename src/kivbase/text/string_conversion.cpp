/*
 * Converts between UTF-8 and UTF-16, either into a string or into a caller's buffer. The string
 * functions convert into scratch space and assign at the end, so a failure on the way leaves the
 * target alone. The buffer functions write directly and reserve the last unit for the terminator.
 */
#include "kivbase/text/string_conversion.h"

#include <algorithm>

#include "kivbase/text/scratch_buffer.h"
#include "kivbase/text/text_view.h"
#include "kivbase/text/utf_converter.h"
#include "kivbase/text/wstring.h"

namespace kiv {
namespace {

/// A unit takes at most three bytes: the four of a surrogate pair stand for two units.
constexpr size_t kMaxBytesPerUnit = 3;

}  // namespace

bool AssignUtf8Form(TKivString<char>& out, TKivString<KivWChar>::View utf16, size_t padding) {
    if (utf16.empty() || utf16.front() == 0) return out.assign(std::string_view());

    // 100 units with a padding of 2 ask for 302 bytes, unless the length limit is lower.
    const size_t room = std::min<size_t>(utf16.size() * kMaxBytesPerUnit + padding, kKivMaxStringLength);
    const ScratchBuffer<char> scratch(room);
    if (!scratch.Data()) return false;

    const auto [length, result] = ToUtf8(utf16, {scratch.Data(), room});
    if (result != ConversionResult::Done) padding = 0;
    // `length` cannot exceed `room`, so the subtraction does not wrap.
    if (result == ConversionResult::TargetFull || padding > room - length) return false;
    std::fill_n(scratch.Data() + length, padding, '\0');
    return out.assign(std::string_view(scratch.Data(), length + padding));
}

bool AssignUtf16Form(TKivString<KivWChar>& out, std::string_view utf8) {
    // One unit per byte is enough: a sequence of up to three bytes gives one unit, one of four
    // gives two.
    const size_t room = std::min<size_t>(utf8.size(), kKivMaxStringLength);
    const ScratchBuffer<KivWChar> scratch(room);
    if (!scratch.Data()) return false;

    const auto [length, result] = ToUtf16(utf8, {scratch.Data(), room});
    return result == ConversionResult::Done && out.assign(KIVwstring::View(scratch.Data(), length));
}

}  // namespace kiv

int WideToNarrowCopy(char* out, const KivWChar* in, uint32_t n) {
    if (!out || n == 0) return 0;
    auto [length, result] = kiv::ToUtf8(kiv::TextView(in), {out, n - 1});
    // All or nothing: a full buffer or a lone surrogate gives the empty string.
    if (result != kiv::ConversionResult::Done) length = 0;
    out[length] = '\0';
    return static_cast<int>(length);
}

// Unlike `WideToNarrowCopy`, this keeps what was converted before the buffer was full.
uint32_t NarrowToWideCopy(KivWChar* out, const char* in, uint32_t n) {
    if (!out || n == 0) return 0;
    const size_t length = kiv::ToUtf16(kiv::TextView(in), {out, n - 1}).length;
    out[length] = 0;
    return static_cast<uint32_t>(length);
}
