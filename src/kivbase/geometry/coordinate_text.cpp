/*
 * Reads typed positions into coordinate units and writes them back as degrees with a hemisphere
 * letter. Text is split at the first separator, `Component` reduces each half to a number and a
 * letter, and the letters or decimal points decide which half is the latitude before
 * `ReadPosition` converts the pair. Wide text is converted to UTF-8 first and then takes the same
 * path. Outputs are written only when both halves are acceptable.
 */
#include "kivbase/geometry/coordinate_text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/rounding.h"
#include "kivbase/text/ascii.h"
#include "kivbase/text/number_parse.h"
#include "kivbase/text/text_view.h"
#include "kivbase/text/utf_converter.h"

using namespace kiv::geometry;

namespace {

constexpr std::string_view kSeparators = ";&,";
constexpr std::string_view kIgnored = "'\" \xB0";
constexpr std::string_view kUtf8DegreeSign = "\xC2\xB0";
constexpr size_t kMaxComponentBytes = 127;
constexpr size_t kMaxConvertedBytes = 255;

constexpr size_t kShortestPacked = 6;
constexpr size_t kLongestPacked = 8;
constexpr size_t kFieldDigits = 2;
constexpr double kMinutesPerDegree = 60;
constexpr double kSecondsPerDegree = 3600;

/// One half of a typed position: a number, and perhaps a hemisphere letter.
class Component {
public:
    explicit Component(std::string_view text) {
        for (text = text.substr(0, kMaxComponentBytes); !text.empty(); text.remove_prefix(1)) {
            // Only the first byte goes here; the second is 0xB0, the single-byte degree sign,
            // which `kIgnored` then skips. Both encodings thus work.
            if (text.starts_with(kUtf8DegreeSign)) text.remove_prefix(1);
            const char c = text.front();
            if (kIgnored.find(c) != std::string_view::npos) continue;
            // The first other character ends the number and is kept as the letter, whatever it is,
            // so in "40.5N 12" the 12 is dropped.
            if (!kiv::ascii::IsDigit(c) && c != '.' && c != '-' && c != '+') {
                m_letter = kiv::ascii::ToUpper(c);
                break;
            }
            // Cannot overrun, because the text was cut to the array's size.
            m_number[m_length++] = c;
        }
    }

    bool IsLatitude() const { return m_letter == 'N' || m_letter == 'S'; }
    bool IsLongitude() const { return m_letter == 'E' || m_letter == 'W'; }
    bool HasDigit() const { return std::ranges::any_of(Number(), kiv::ascii::IsDigit); }
    bool HasPoint() const { return Number().find('.') != std::string_view::npos; }
    bool IsPlainDecimal() const { return HasPoint() && !IsLatitude() && !IsLongitude(); }
    bool MayBePacked() const {
        return !HasPoint() && m_length >= kShortestPacked && m_length <= kLongestPacked;
    }

    /// In coordinate units, not yet truncated.
    double Value(bool packed) const {
        const double degrees = packed ? PackedDegrees() : kiv::ParseFloat(Number());
        return (m_letter == 'S' || m_letter == 'W' ? -degrees : degrees) * kCoordsPerDegree;
    }

private:
    std::string_view Number() const { return {m_number.data(), m_length}; }

    // Fields are counted from the right, and the degrees take whatever is left: "0735930" splits
    // into 073, 59 and 30, which gives 73 + 59/60 + 30/3600 = 73.991667.
    double PackedDegrees() const {
        const auto field = [this](size_t start, size_t digits) {
            return kiv::ParseInteger(Number().substr(start, digits), kiv::kDecimal).ToSigned();
        };
        const size_t secondsAt = m_length - kFieldDigits;
        const size_t minutesAt = secondsAt - kFieldDigits;
        return field(0, minutesAt) + (field(secondsAt, kFieldDigits) / kSecondsPerDegree +
                                      field(minutesAt, kFieldDigits) / kMinutesPerDegree);
    }

    std::array<char, kMaxComponentBytes> m_number{};
    size_t m_length = 0;
    char m_letter = 0;
};

bool ReadPosition(const Component& latitude, const Component& longitude, KivLong& x, KivLong& y) {
    if (!latitude.HasDigit() || !longitude.HasDigit()) return false;
    // Both halves must have a packed length, or both are read as plain degrees.
    const bool packed = latitude.MayBePacked() && longitude.MayBePacked();
    const double east = longitude.Value(packed);
    const double north = latitude.Value(packed);
    // Both are checked before either output is written.
    if (!FitsCoordinate(east) || !FitsCoordinate(north)) return false;
    x = Truncate(east);
    y = Truncate(north);
    return true;
}

KIVustring FormatCoordinate(int32_t value, char positive, char negative) {
    // The letter carries the sign: -33868800 as a latitude becomes "33.868800S", and 0 takes the
    // positive letter.
    return KIVustring::printf("%0.6f%c", std::abs(CoordsToDegrees(value)), value < 0 ? negative : positive);
}

}  // namespace

bool IsStrLatLong(const char* text, KivLong* x, KivLong* y) {
    const std::string_view whole = kiv::TextView(text);
    const size_t separator = whole.find_first_of(kSeparators);
    if (separator == std::string_view::npos || !x || !y) return false;

    const Component first(whole.substr(0, separator));
    const Component second(whole.substr(separator + 1));
    if (first.IsLongitude() && second.IsLatitude()) return ReadPosition(second, first, *x, *y);
    const bool lettered = first.IsLatitude() && second.IsLongitude();
    // Without letters the latitude comes first, and both halves need a decimal point:
    // "40.5,-73.25" is accepted, "40,-73" is not.
    const bool plain = first.IsPlainDecimal() && second.IsPlainDecimal();
    return (lettered || plain) && ReadPosition(first, second, *x, *y);
}

bool IsStrLatLongW(const KivWChar* text, KivLong* x, KivLong* y) {
    const auto wide = kiv::TextView(text);
    std::array<char, kMaxConvertedBytes + 1> utf8{};
    const KivWChar* source = wide.data();
    char* target = utf8.data();
    // The end passed here leaves room for the terminator.
    kiv::ConvertUTF16RangeToUTF8(&source, source + wide.size(), &target, target + kMaxConvertedBytes);
    *target = '\0';
    return IsStrLatLong(utf8.data(), x, y);
}

KIVustring ConvertLat(int32_t latitude) {
    return FormatCoordinate(latitude, 'N', 'S');
}

KIVustring ConvertLon(int32_t longitude) {
    return FormatCoordinate(longitude, 'E', 'W');
}

KIVustring ConvertLatLon(const KivPoint& p, const char* separator) {
    return ConvertLat(p.y) + separator + ConvertLon(p.x);
}
