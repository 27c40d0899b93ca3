#include "kivbase/system/time_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "kivbase/os/locale.h"
#include "kivbase/system/calendar.h"
#include "kivbase/system/clock.h"
#include "kivbase/system/time_conversions.h"

using namespace kiv::calendar;

namespace {

using Pieces = std::array<std::string_view, 3>;

/// Takes the next piece off the front of `rest`; empty when there is none.
std::string_view TakePiece(std::string_view& rest, std::string_view separators) {
    rest.remove_prefix(std::min(rest.find_first_not_of(separators), rest.size()));
    const std::string_view piece = rest.substr(0, rest.find_first_of(separators));
    rest.remove_prefix(piece.size());
    return piece;
}

Pieces FirstPieces(const char* text, std::string_view separators) {
    std::string_view rest = text ? text : "";
    Pieces pieces;
    for (std::string_view& piece : pieces) piece = TakePiece(rest, separators);
    return pieces;
}

/// Also ends every piece of the text with a zero, as the standard tokenizer does.
Pieces SplitInPlace(char* text, char separator) {
    const Pieces pieces = FirstPieces(text, {&separator, 1});
    for (bool inPiece = false; text && *text; ++text) {
        const bool atSeparator = *text == separator;
        if (atSeparator && inPiece) *text = '\0';
        inPiece = !atSeparator;
    }
    return pieces;
}

uint32_t NumberOf(std::string_view piece) {
    const std::string_view digits = TakePiece(piece, " \t");
    uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

KIV_SYSTEMTIME GivenOrNow(const KIV_SYSTEMTIME* given) {
    if (given) return *given;
    KIV_SYSTEMTIME now{};
    TIME_GetLocalTime(&now);
    return now;
}

}  // namespace

void TIME_ConvHMSToUTCTime(char* text, KivLong* time) {
    const auto [hour, minute, second] = SplitInPlace(text, ':');
    *time = Pack(NumberOf(hour), NumberOf(minute), NumberOf(second));
}

void TIME_ConvMDYToUTCDate(char* text, KivLong* date) {
    const auto [month, day, year] = SplitInPlace(text, '/');
    *date = Pack(NumberOf(day), NumberOf(month), NumberOf(year) % kYearsPerCentury);
}

void TIME_ConvAMPMToUTC(const char* text, KivLong* time) {
    constexpr uint32_t kNoon = 12;
    const auto [hourText, minute, marker] = FirstPieces(text, ": ");
    uint32_t hour = NumberOf(hourText);
    if (!marker.empty() && hour == kNoon) hour = 0;
    if (marker.starts_with('p') || marker.starts_with('P')) hour += kNoon;
    *time = Pack(hour, NumberOf(minute), 0);
}

void TIME_FileTimeToString(KIV_FILETIME time, char* buffer, int size) {
    if (!buffer || size < 1) return;
    KIV_SYSTEMTIME fields{};
    TIME_FileTimeToSystemTime(&time, &fields);
    std::snprintf(buffer, size, "%02d/%02d/%02d %02d:%02d:%02d GMT", fields.wMonth, fields.wDay, fields.wYear,
                  fields.wHour, fields.wMinute, fields.wSecond);
}

int TIME_GetDateFormat(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME* date, const KivWChar* picture,
                       KivWChar* buffer, int, int size) {
    return kiv::os::FormatDate(locale, flags, GivenOrNow(date), picture, buffer, size);
}

int TIME_GetTimeFormat(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME* time, const KivWChar* picture,
                       KivWChar* buffer, int, int size, bool) {
    return kiv::os::FormatTime(locale, flags, GivenOrNow(time), picture, buffer, size);
}

void TIME_GetSystemLocaleDateString(const KIV_FILETIME&, KIVustring&) {}
