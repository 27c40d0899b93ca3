// The converters, on any bytes and into outputs of any size. The first byte chooses the size.

#include <algorithm>
#include <string>
#include <vector>

#include "kivbase/text/encoding.h"
#include "kivbase/text/iso8859.h"
#include "kivbase/text/utf8_count.h"
#include "support/fuzzer.h"

using kiv::fuzz::Require;

namespace {

// Converts the input as bytes and then as UTF-16 units, into outputs meant to suffice and into
// outputs of a chosen size. Results of the first kind are converted back and compared with the
// source. Of the second kind, the plain UTF-8 and UTF-16 conversions have their answers ignored
// and serve to expose overruns, while the Latin-1 and ISO 8859 ones must still leave terminated
// UTF-8.
void CheckNarrowSource(const char* source, unsigned n, unsigned smallSize) {
    std::vector<KivWChar> wide(n + 1);
    Require(KIVConvertUTF8toUTF16(source, n, wide.data(), wide.size()), "a unit for each byte is enough");
    const std::string text(source, std::find(source, source + n, '\0'));
    const std::basic_string<KivWChar> units(wide.data());
    // A Latin-1 byte from 80 up takes two bytes in UTF-8, hence 2 * n and one for the terminator.
    std::string back(2 * n + 1, '#');
    Require(KIVConvertUTF16toUTF8(units.data(), units.size(), back.data(), back.size()),
            "the result is UTF-16");
    const auto sameValue = [](char byte, KivWChar unit) { return static_cast<uint8_t>(byte) == unit; };
    Require(text == back.c_str() || std::ranges::equal(text, units, sameValue),
            "it is the UTF-8 or the Latin-1 reading");

    std::vector<KivWChar> fewUnits(smallSize);
    KIVConvertUTF8toUTF16(source, n, fewUnits.data(), smallSize);

    std::vector<char> out(smallSize, '#');
    KIVConvertUTF8toLatin1(source, n, out.data(), smallSize);
    // With INT32_MAX as the length, the check relies on a terminator inside the buffer, even in
    // one of size 1.
    Require(IsValidUTF8String(out.data(), INT32_MAX, true), "normalised text is terminated UTF-8");
    KIVConvertToISO8859(source, n, out.data(), smallSize, static_cast<IsoCodePart>(n % 16));
    Require(IsValidUTF8String(out.data(), INT32_MAX, true), "decoded text is terminated UTF-8");
}

void CheckWideSource(const std::vector<KivWChar>& units, unsigned smallSize) {
    // With no units, the size() - 1 below would wrap.
    if (units.empty()) return;
    std::vector<char> few(smallSize);
    KIVConvertUTF16toUTF8(units.data(), units.size(), few.data(), smallSize);

    std::vector<char> exact(GetNumBytesNeededForUTF8(units.data(), static_cast<int>(units.size() - 1)));
    const bool whole = KIVConvertUTF16toUTF8(units.data(), units.size(), exact.data(), exact.size());
    std::vector<KivWChar> back(units.size());
    KIVConvertUTF8toUTF16(exact.data(), exact.size(), back.data(), back.size());
    const auto differs = std::ranges::mismatch(units, back).in1;
    Require(whole == (differs == units.end()), "a complete conversion comes back unchanged");
    // differs may be read only if the conversion was not whole; the check above has then shown
    // that it is not the end. For 0041 D800 0042 it points at D800.
    Require(whole || (*differs >= 0xD800 && *differs <= 0xDFFF), "only a surrogate ends a conversion early");
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Gives 1 to 256, so no output is without room.
    const unsigned smallSize = data[0] + 1;
    CheckNarrowSource(reinterpret_cast<const char*>(data + 1), size - 1, smallSize);

    std::vector<KivWChar> units((size - 1) / sizeof(KivWChar));
    // Copied because data + 1 may be misaligned for KivWChar. An incomplete last unit is dropped:
    // 5 bytes give 2 units.
    std::copy_n(data + 1, units.size() * sizeof(KivWChar), reinterpret_cast<uint8_t*>(units.data()));
    CheckWideSource(units, smallSize);
    return 0;
}
