// Any bytes as a typed position, and as a grid reference.

#include <cstdlib>
#include <optional>
#include <string>

#include "kivbase/geometry/coordinate_text.h"
#include "kivbase/geometry/national_grid.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;

// Reads each input as a position and as a grid reference, and requires that related readings agree
// and that results lie in range. The calls that can refuse go through Read, which starts the
// outputs at this marker, so that a refusal that changed them shows. Zero bytes stay in the text,
// but the calls get c_str(), which ends at the first one.
constexpr KivPoint kUntouched(-123, 456);

/// Short enough that no text made from it is cut.
constexpr size_t kShortText = 60;

template <class Reader>
std::optional<KivPoint> Read(Reader reader) {
    KivPoint p = kUntouched;
    if (reader(&p.x, &p.y)) return p;
    Require(p == kUntouched, "a refusal leaves the outputs alone");
    return std::nullopt;
}

std::optional<KivPoint> ReadPosition(const std::string& text) {
    return Read([&](KivLong* x, KivLong* y) { return IsStrLatLong(text.c_str(), x, y); });
}

void CheckPosition(const std::string& text) {
    const std::optional<KivPoint> position = ReadPosition(text);
    if (position) {
        const std::optional<KivPoint> again = ReadPosition(ConvertLatLon(*position, ", ").c_str());
        // Widened before the subtraction, so that it runs in 64 bits and coordinates far apart do
        // not overflow.
        Require(again && std::abs(int64_t{again->x} - position->x) <= 1 &&
                    std::abs(int64_t{again->y} - position->y) <= 1,
                "a written position reads back, but for truncation");
    }

    std::basic_string<KivWChar> latin1;
    for (const unsigned char byte : text) latin1 += byte;
    const auto wide = Read([&](KivLong* x, KivLong* y) { return IsStrLatLongW(latin1.c_str(), x, y); });
    // In UTF-8, C2 B0 is one degree sign, but latin1 holds two units for it, so the two readings
    // may differ. The wide reader has already run on the texts that leave here.
    if (text.size() > kShortText || text.find('\xC2') != std::string::npos) return;
    Require(wide == position, "wide text reads like narrow text");

    std::string spaced;
    for (const char c : text) spaced += {c, ' '};
    Require(ReadPosition(spaced) == position, "spaces change nothing");
}

void CheckGridReference(const std::string& text) {
    double easting = 0;
    double northing = 0;
    OSGBSquareToFullEN(text.c_str(), &easting, &northing);
    // Outputs left at 0 pass. A NaN fails, since its comparisons are false.
    Require(easting >= 0 && easting < 1e6 && northing >= 0 && northing < 1.5e6, "a square is on the grid");

    // An odd byte goes to the north half: 5 bytes give 2 and 3.
    const std::string east = text.substr(0, text.size() / 2);
    const std::string north = text.substr(text.size() / 2);
    const auto p =
        Read([&](KivLong* x, KivLong* y) { return StrEN_to_LatLon(east.c_str(), north.c_str(), x, y); });
    Require(!p || (p->x > -12'000'000 && p->x < 9'000'000 && p->y > 48'000'000 && p->y < 59'000'000),
            "a grid position is near Britain");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(data, data + size);
    CheckPosition(text);
    CheckGridReference(text);
    return 0;
}
