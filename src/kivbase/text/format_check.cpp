#include "kivbase/text/format_check.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "kivbase/text/ascii.h"
#include "kivbase/text/ustring.h"

namespace ascii = kiv::ascii;

namespace {

using Text = std::string_view;

constexpr size_t kMaxEmailBytes = 320;
constexpr size_t kMaxLocalPartBytes = 64;
constexpr size_t kMaxHostBytes = 255;
constexpr size_t kMaxLabelBytes = 63;
constexpr size_t kMaxAddressBytes = 39;
constexpr size_t kMaxDecimalGroupBytes = 3;
constexpr size_t kMaxHexGroupBytes = 4;
constexpr int kMaxOctet = 255;
constexpr int kIPv4Groups = 4;
constexpr int kMaxIPv6Groups = 8;

constexpr Text kOnlyInQuotes = " ,\\@()[]<>:;";
constexpr Text kPhoneSigns = " +-()xX";
constexpr Text kHexPrefix = "0x";
constexpr Text kDoubleColon = "::";

template <class Part>
bool Contains(Text text, Part part) {
    return text.find(part) != Text::npos;
}

template <class Test>
bool AllOf(Text text, Test test) {
    return std::all_of(text.begin(), text.end(), test);
}

bool HasLength(Text text, size_t maxBytes) {
    return !text.empty() && text.size() <= maxBytes;
}

bool HasAtAnEnd(Text text, char c) {
    return text.starts_with(c) || text.ends_with(c);
}

/// The number of groups between the separators; none when one of them, empty ones included, is not `valid`.
std::optional<int> CountGroups(Text text, char separator, bool (*valid)(Text)) {
    for (int count = 1;; ++count) {
        const size_t end = text.find(separator);
        if (!valid(text.substr(0, end))) return std::nullopt;
        if (end == Text::npos) return count;
        text.remove_prefix(end + 1);
    }
}

bool IsLocalPart(Text text) {
    if (!HasLength(text, kMaxLocalPartBytes) || HasAtAnEnd(text, '.') || Contains(text, "..")) return false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && Contains(kOnlyInQuotes, c)) return false;
    }
    return !quoted;
}

bool IsLabel(Text label) {
    return HasLength(label, kMaxLabelBytes) && !HasAtAnEnd(label, '-') &&
           AllOf(label, [](char c) { return ascii::IsAlnum(c) || c == '-'; });
}

bool IsHostname(Text text) {
    return HasLength(text, kMaxHostBytes) && CountGroups(text, '.', IsLabel) >= 2;
}

bool IsOctet(Text group) {
    if (!HasLength(group, kMaxDecimalGroupBytes)) return false;
    const bool negative = group.starts_with('-');
    if (negative || group.starts_with('+')) group.remove_prefix(1);
    if (group.empty() || !AllOf(group, ascii::IsDigit)) return false;
    int value = 0;
    std::from_chars(group.data(), group.data() + group.size(), value);
    return value <= (negative ? 0 : kMaxOctet);
}

bool IsIPv4(Text text) {
    return CountGroups(text, '.', IsOctet) == kIPv4Groups;
}

bool IsHexGroup(Text group) {
    if (!HasLength(group, kMaxHexGroupBytes)) return false;
    if (group.starts_with(kHexPrefix)) group.remove_prefix(kHexPrefix.size());
    return !group.empty() && AllOf(group, ascii::IsHexDigit);
}

bool IsIPv6Group(Text group) {
    return IsHexGroup(group) || IsIPv4(group);
}

/// The groups on one side of a double colon, where there may be none.
std::optional<int> CountIPv6Groups(Text side) {
    return side.empty() ? 0 : CountGroups(side, ':', IsIPv6Group);
}

bool IsIPv6(Text text) {
    if (text.find('.') < text.rfind(':')) return false;  // only the last group may be dotted
    const size_t gap = text.find(kDoubleColon);
    const bool hasGap = gap != Text::npos;
    const auto before = CountIPv6Groups(text.substr(0, gap));
    const auto after = CountIPv6Groups(hasGap ? text.substr(gap + kDoubleColon.size()) : Text());
    return before && after && *before + (hasGap ? 1 : 0) + *after <= kMaxIPv6Groups;
}

bool IsIPAddress(Text text) {
    return HasLength(text, kMaxAddressBytes) && (Contains(text, ':') ? IsIPv6(text) : IsIPv4(text));
}

bool IsDomain(Text text) {
    if (!text.starts_with('[')) return IsHostname(text);
    return text.ends_with(']') && IsIPAddress(text.substr(1, text.size() - 2));
}

}  // namespace

bool Verify_EmailFormat(const KIVustring& address) {
    const Text text = address.view();
    const size_t at = text.rfind('@');
    return HasLength(text, kMaxEmailBytes) && at != Text::npos && IsLocalPart(text.substr(0, at)) &&
           IsDomain(text.substr(at + 1));
}

bool Verify_EmailLocalPartFormat(const KIVustring& localPart) {
    return IsLocalPart(localPart.view());
}

bool Verify_HostnameFormat(const KIVustring& host) {
    return IsHostname(host.view());
}

bool Verify_IPAddressFormat(const KIVustring& address) {
    return IsIPAddress(address.view());
}

bool Verify_PhoneNumFormat(const KIVustring& number) {
    const Text text = number.view();
    return !text.empty() && AllOf(text, [](char c) { return ascii::IsDigit(c) || Contains(kPhoneSigns, c); });
}
