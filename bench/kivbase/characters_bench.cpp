/*
 * Compares the library's text routines with those of the C library. One half looks up short keys
 * while ignoring case, with the comparing function passed in so that both sides run the same loop.
 * The other half converts about 4 KB of text from UTF-8 to UTF-16 and back, through a RoundTrip
 * that owns the buffers and checks the result. The targets at the end of each half pair the
 * benchmarks by name.
 */
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <strings.h>

#include <string>
#include <vector>

#include "kivbase/text/encoding.h"
#include "kivbase/text/special_char.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

using Compare = int (*)(const char*, const char*);

const char* const kKeys[] = {"ShowSplash",    "ShowToolbar", "RegionDir", "CurrentRevision",
                             "User Settings", "Directories", "Language",  "DistanceUnits"};

/// Looks each key up in a list, as a settings lookup does: some misses, then a hit.
void CompareKeys(benchmark::State& state, Compare compare) {
    // Copies, so that a key and its match lie at different addresses and must be compared by their
    // characters.
    const std::vector<std::string> stored(std::begin(kKeys), std::end(kKeys));
    // Hides which function this is, so that the calls cannot be inlined or worked out in advance.
    benchmark::DoNotOptimize(compare);
    for (auto _ : state) {
        for (const char* key : kKeys) {
            for (const std::string& candidate : stored) {
                // The first key is found after one comparison and the eighth after eight, so one
                // pass makes 36.
                if (compare(key, candidate.c_str()) == 0) break;
            }
        }
    }
}

/// The worst case: every key matches, and only by folding.
void CompareEqualKeys(benchmark::State& state, Compare compare) {
    std::vector<std::string> upper(std::begin(kKeys), std::end(kKeys));
    for (std::string& key : upper) SpecialChar_toupper(key.data(), static_cast<int>(key.size()), UINT32_MAX);
    benchmark::DoNotOptimize(compare);
    for (auto _ : state) {
        for (size_t i = 0; i < upper.size(); ++i)
            benchmark::DoNotOptimize(compare(kKeys[i], upper[i].c_str()));
    }
}

BENCHMARK_CAPTURE(CompareKeys, ours, SpecialChar_stricmp);
BENCHMARK_CAPTURE(CompareKeys, libc, strcasecmp);
BENCHMARK_CAPTURE(CompareEqualKeys, ours, SpecialChar_stricmp);
BENCHMARK_CAPTURE(CompareEqualKeys, libc, strcasecmp);
const SpeedTarget kLookup("SpecialChar_stricmp, key lookups / strcasecmp", "CompareKeys/ours",
                          "CompareKeys/libc", 3);
const SpeedTarget kEqual("SpecialChar_stricmp, keys equal but for case / strcasecmp", "CompareEqualKeys/ours",
                         "CompareEqualKeys/libc", 3);

constexpr char kLatin[] = "Turn right onto Königstraße, then follow the A8 for 12 km towards München. ";
constexpr char kCyrillic[] = "Поверните направо на Тверскую улицу → через 12 км съезд. ";

struct RoundTrip {
    // Whole sentences are added until there are at least 4096 bytes, so no multi-byte character is
    // cut.
    explicit RoundTrip(const char* sentence) {
        while (text.size() < 4096) text += sentence;
        // No UTF-8 sequence gives more UTF-16 units than it has bytes, so this always has room for
        // the text and a terminator.
        wide.resize(text.size() + 1);
        back.resize(text.size());
    }

    // Called after the timed loop, so it sees what the last iteration left.
    void Verify(benchmark::State& state) const {
        if (back != text) state.SkipWithError("the text did not come back");
    }

    std::string text;
    std::basic_string<KivWChar> wide;
    std::string back;
};

void Utf16RoundTrip(benchmark::State& state, const char* sentence) {
    RoundTrip trip(sentence);
    KIVConvertUTF8toUTF16(trip.text.data(), trip.text.size(), trip.wide.data(), trip.wide.size());
    // The length in units is found once, outside the timing, from the first zero. The sentences
    // contain no zero of their own.
    const size_t units = trip.wide.find(KivWChar{});
    for (auto _ : state) {
        KIVConvertUTF8toUTF16(trip.text.data(), trip.text.size(), trip.wide.data(), trip.wide.size());
        KIVConvertUTF16toUTF8(trip.wide.data(), units, trip.back.data(), trip.back.size());
    }
    trip.Verify(state);
}

/// Answers the bytes written.
size_t Iconv(iconv_t converter, void* from, size_t fromBytes, void* to, size_t toBytes) {
    auto* source = static_cast<char*>(from);
    auto* target = static_cast<char*>(to);
    // iconv moves the pointers and counts down the sizes, which are copies here, so the caller's
    // values stay as they were.
    iconv(converter, &source, &fromBytes, &target, &toBytes);
    return target - static_cast<char*>(to);
}

void Utf16RoundTripIconv(benchmark::State& state, const char* sentence) {
    RoundTrip trip(sentence);
    // Naming the byte order keeps iconv from writing a byte order mark, which would come back as
    // extra text.
    const iconv_t widen = iconv_open("UTF-16LE", "UTF-8");
    const iconv_t narrow = iconv_open("UTF-8", "UTF-16LE");
    for (auto _ : state) {
        const size_t bytes = Iconv(widen, trip.text.data(), trip.text.size(), trip.wide.data(),
                                   trip.wide.size() * sizeof(KivWChar));
        Iconv(narrow, trip.wide.data(), bytes, trip.back.data(), trip.back.size());
    }
    iconv_close(widen);
    iconv_close(narrow);
    trip.Verify(state);
}

BENCHMARK_CAPTURE(Utf16RoundTrip, latin, kLatin);
BENCHMARK_CAPTURE(Utf16RoundTripIconv, latin, kLatin);
BENCHMARK_CAPTURE(Utf16RoundTrip, cyrillic, kCyrillic);
BENCHMARK_CAPTURE(Utf16RoundTripIconv, cyrillic, kCyrillic);
const SpeedTarget kLatinTrip("UTF-8 to UTF-16 and back, Latin / iconv", "Utf16RoundTrip/latin",
                             "Utf16RoundTripIconv/latin", 1);
const SpeedTarget kCyrillicTrip("UTF-8 to UTF-16 and back, Cyrillic / iconv", "Utf16RoundTrip/cyrillic",
                                "Utf16RoundTripIconv/cyrillic", 1);

}  // namespace
}  // namespace kiv::bench
