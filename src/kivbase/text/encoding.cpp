#include "kivbase/text/encoding.h"

#include <cstring>

#include "kivbase/core/heap.h"
#include "kivbase/text/bounded_text.h"
#include "kivbase/text/utf_converter.h"

namespace {

/// Terminates the output if it has room left. True when the whole source was converted.
template <class Unit>
bool Finish(kiv::Converted converted, Unit* out, size_t outSize) {
    if (converted.length < outSize) out[converted.length] = 0;
    return converted.result == kiv::ConversionResult::Done;
}

/// The terminated UTF-16 form of at most `n` bytes of UTF-8 or Latin-1; null when there is no memory.
kiv::HeapArray<KivWChar> WideCopy(const char* source, unsigned n) {
    constexpr unsigned kMaxUnits = UINT32_MAX / sizeof(KivWChar);
    if (n >= kMaxUnits) return nullptr;
    const auto length = static_cast<unsigned>(kiv::BoundedText(source, n).size());
    auto copy = kiv::AllocateArray<KivWChar>(length + 1);
    if (copy) KIVConvertUTF8toUTF16(source, length, copy.get(), length + 1);
    return copy;
}

bool Narrow(const KivWChar* text, char* out, unsigned outSize) {
    return KIVConvertUTF16toUTF8(text, static_cast<unsigned>(kiv::BoundedText(text).size()), out, outSize);
}

}  // namespace

bool KIVConvertUTF8toUTF16(const char* source, unsigned n, KivWChar* out, unsigned outSize) {
    if (!out || outSize == 0) return false;
    return Finish(kiv::ToUtf16({source, source ? n : 0}, {out, outSize}), out, outSize);
}

bool KIVConvertUTF16toUTF8(const KivWChar* source, unsigned n, char* out, unsigned outSize) {
    if (!out || outSize == 0) return false;
    return Finish(kiv::ToUtf8({source, source ? n : 0}, {out, outSize}), out, outSize);
}

bool KIVConvertLatin1toUTF8(const char* source, unsigned n, char* out, unsigned outSize) {
    const auto wide = WideCopy(source, n);
    return wide && Narrow(wide.get(), out, outSize);
}

bool KIVConvertUTF8toLatin1(const char* source, unsigned n, char* out, unsigned outSize) {
    const auto wide = WideCopy(source, n);
    if (out && outSize > 0) {
        std::memset(out, 0, outSize);
        Narrow(wide.get(), out, outSize - 1);
    }
    return wide != nullptr;
}

int GetNumBytesNeededForUTF8(const KivWChar* text, int n) {
    if (!text) return 0;
    const size_t length = n < 0 ? kiv::BoundedText(text).size() : static_cast<size_t>(n);
    uint32_t bytes = 0;
    kiv::ConvertUTF16RangeToUTF8(&text, text + length + 1, &bytes);
    return static_cast<int>(bytes);
}
