// Any bytes as a string: converted, recased, cut into pieces, read as a number and read from a file.

#include <bit>
#include <cmath>
#include <string>

#include "kivbase/files/file_io.h"
#include "kivbase/text/tokenize.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;

// Checks the string classes against the standard library and against themselves. The input, cut to
// half the length limit, becomes one text that ends at the first zero byte and goes through four
// checks. CheckStoredForm gets the same bytes with their zeros, as a file read by the narrow and
// then the wide class.
void CheckTwin(const KIVustring& text) {
    const KIVwstring& wide = text.wString();
    const auto sameValue = [](char byte, KivWChar unit) { return static_cast<uint8_t>(byte) == unit; };
    // The byte E9 alone is not UTF-8. As Latin-1 its unit is 00E9, which goes back as C3 A9, so
    // only the second alternative holds.
    Require(wide.uString() == text || std::ranges::equal(text.view(), wide.view(), sameValue),
            "the twin is the text read as UTF-8 or as Latin-1");
}

void CheckCase(const KIVustring& text) {
    for (const KIVustring& recased :
         {KIVustring(text.to_lower_ret()), KIVustring(text.cap_all_words_ret())}) {
        // Measured up to the terminator, so a zero written inside the text fails too.
        Require(std::string_view(recased.c_str()).size() == text.length(), "recasing keeps the length");
    }
    if (text.empty()) return;
    Require(text.findi(text.c_str()) == 0 && text.rfind(text.c_str(), true) == 0 && text.ends_with(text),
            "a text is found in itself");
}

void CheckPieces(const KIVustring& text) {
    const KIVustring delimiter = text.substr(static_cast<int>(text.length()) / 2, 1);
    ListMgr<KIVustring> pieces;
    TokenizeString(text, delimiter, pieces);
    KIVustring joined;
    // Empty pieces must be kept: "a,,b" has the delimiter "," and must give "a", "" and "b",
    // joined to "a,,b,".
    for (const KIVustring* piece : pieces) joined += *piece + delimiter;
    const KIVustring whole = text + delimiter;
    Require(pieces.Count() < 128 ? joined == whole : whole.starts_with(joined),
            "the pieces make up the text");
}

void CheckNumbers(const KIVustring& text) {
    for (const int radix : {0, 10, 16}) {
        const long long expected = std::strtoll(text.c_str(), nullptr, radix);
        // Clamped from a 64-bit result, so the expected value does not hang on the width of long:
        // 4294967296 must give 2147483647.
        Require(text.to_long(radix) == std::clamp<long long>(expected, INT32_MIN, INT32_MAX),
                "to_long is strtol");
    }
    const double ours = text.to_float();
    const double expected = std::strtod(text.c_str(), nullptr);
    // Comparing bits tells -0.0 from 0.0, which == does not. For a NaN any other NaN will do.
    Require(std::isnan(expected) ? std::isnan(ours)
                                 : std::bit_cast<uint64_t>(ours) == std::bit_cast<uint64_t>(expected),
            "to_float is strtod");
}

template <class String>
void CheckStoredForm(std::string_view bytes) {
    const kiv::OpenFile file(FileOpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kAccessRead));
    String text;
    text.UnflattenMe(file.get());
    const std::string_view units(reinterpret_cast<const char*>(text.view().data()),
                                 text.length() * sizeof(typename String::Unit));
    // An empty text passes first, since substr would throw on fewer than 2 bytes. Three wide units
    // are compared with bytes 2 to 7.
    Require(text.empty() || bytes.substr(sizeof(uint16_t)).starts_with(units), "only stored units are read");
    Require(text.view().data()[text.length()] == 0, "the text is terminated");
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kLongest = kKivMaxStringLength / 2;
    const std::string bytes(reinterpret_cast<const char*>(data), std::min(size, kLongest));
    const KIVustring text(bytes.c_str());
    CheckTwin(text);
    CheckCase(text);
    CheckPieces(text);
    CheckNumbers(text);
    CheckStoredForm<KIVustring>(bytes);
    CheckStoredForm<KIVwstring>(bytes);
    return 0;
}
