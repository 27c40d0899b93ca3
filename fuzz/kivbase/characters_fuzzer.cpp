// The compares, counts, filters and checks, on any bytes: two texts with a line feed between them. Every
// text lies in a block of exactly its size, so that a read beyond a terminator or a length is caught.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kivbase/text/format_check.h"
#include "kivbase/text/index_order.h"
#include "kivbase/text/name_casing.h"
#include "kivbase/text/sanitize.h"
#include "kivbase/text/special_char.h"
#include "kivbase/text/string_compare.h"
#include "kivbase/text/text_search.h"
#include "kivbase/text/utf8_count.h"
#include "kivbase/text/wstring.h"
#include "support/fuzzer.h"

using kiv::fuzz::Require;

namespace {

// Requires relations between the library's own results, with std::strcmp as the one outside
// yardstick. The entry point cuts the input at its first zero byte, so that a length and a
// terminator mark the same end, and splits the rest at the first line feed. CheckCompares gets
// both texts; CheckFilters works on the first and takes only its output size from the second. What
// Bare() answers has no terminator and must go with a length.
struct Text {
    explicit Text(const std::string& text)
        : bare(text.begin(), text.end()),
          terminated(text.c_str(), text.c_str() + text.size() + 1),
          length(static_cast<int>(text.size())) {}

    const char* Bare() const { return bare.data(); }
    const char* CStr() const { return terminated.data(); }

    std::vector<char> bare;
    std::vector<char> terminated;
    int length;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

void CheckCompares(const Text& a, const Text& b) {
    Require(Sign(SpecialChar_strcmp(a.CStr(), b.CStr())) == Sign(std::strcmp(a.CStr(), b.CStr())),
            "bytes order as bytes");
    for (const auto compare : {SpecialChar_stricmp, SpecialChar_stricmp2, SpecialChar_stricmpSanitize}) {
        // Whole values are compared, not only signs. For two equal texts the value must equal its
        // own negative, so it must be 0.
        Require(compare(a.CStr(), b.CStr()) == -compare(b.CStr(), a.CStr()), "a compare is antisymmetric");
    }
    for (const auto compare : {StringCompare, StringCompare2}) {
        Require(compare(a.Bare(), a.length, b.Bare(), b.length) ==
                    -compare(b.Bare(), b.length, a.Bare(), a.length),
                "a compare by length is antisymmetric");
    }
    for (const bool flag : {false, true}) {
        // Both sides hold the same bytes in two separate blocks, so equal pointers cannot bring
        // about the 0.
        Require(ZipcodeCompare(a.Bare(), a.length, a.CStr(), a.length, flag, true) == 0,
                "a code equals itself");
        StringCompareTypeAhead(a.Bare(), a.length, b.Bare(), b.length, b.length, flag);
    }
    const char* found = custom_strnistr(a.Bare(), b.CStr(), a.length);
    // With 5 bytes searched for a text of 2, a match may start at index 3 at the latest.
    Require(!found || found + b.length <= a.Bare() + a.length, "a match lies within the limit");

    const KIVwstring wideA(a.CStr());
    const KIVwstring wideB(b.CStr());
    Require(SpecialChar_wcsicmp(wideA.wc_str(), wideB.wc_str()) ==
                SpecialChar_stricmp(wideA.c_str(), wideB.c_str()),
            "wide texts compare as their UTF-8 forms");
}

void CheckFilters(const Text& text, int outSize) {
    Require(StrCharCount(text.Bare(), text.length) <= text.length, "no more characters than bytes");
    Require(StrBytesForChars(text.CStr(), text.length) <= text.length, "characters end at the terminator");

    Text upper = text;
    SpecialChar_toupper(upper.bare.data(), upper.length, UINT32_MAX);
    // The terminator comes only after the call, which has to keep to the length; the compare below
    // needs it.
    upper.bare.push_back('\0');
    Require(SpecialChar_stricmp(upper.Bare(), text.CStr()) == 0, "upper-casing changes only case");

    std::vector<char> out(outSize);
    SpecialChar_AnglicizeRouteNum(out.data(), outSize, text.Bare(), text.length);
    // Measured before FilterString appends to the same buffer: after 3 bytes and 2 more, the count
    // must be 5.
    const int plainLength = StrByteCount(out.data());
    Require(plainLength <= text.length, "anglicising never lengthens");
    const int appended = FilterString(out.data(), outSize, text.Bare(), text.length);
    Require(plainLength + appended == StrByteCount(out.data()), "the filter counts what it appends");
    const int kept = SanitizeString(out.data(), outSize, text.Bare(), text.length);
    Require(kept == StrByteCount(out.data()), "sanitising counts what it keeps");

    const KIVustring name(text.CStr());
    Require(FixNameCasing(name).length() <= name.length(), "recasing never lengthens");
    Require(!Verify_EmailFormat(name) || !(Verify_HostnameFormat(name) || Verify_IPAddressFormat(name)),
            "an e-mail address is no host");
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(data, std::find(data, data + size, 0));
    // Without a line feed, find answers npos, and npos + 1 would wrap to 0 and make b the whole
    // input. With the clamp, "ab" splits at 2 and b is empty; "ab\ncd" also splits at 2, and b
    // starts at 3.
    const size_t split = std::min(input.find('\n'), input.size());
    const Text a(input.substr(0, split));
    const Text b(input.substr(std::min(split + 1, input.size())));
    CheckCompares(a, b);
    // At least 1, so the output has room for a terminator even when b is empty.
    CheckFilters(a, b.length + 1);
    return 0;
}
