// The stand-in locale's dates and times, written by pictures such as "dddd, d MMM yyyy" and "h:mm tt".

#include <algorithm>

#include "kivbase/os/clock.h"
#include "kivbase/os/locale.h"
#include "kivbase/os/posix/locale_output.h"

namespace kiv::os {
namespace {

using Text = std::u16string_view;

constexpr uint32_t kLongDate = 2;
constexpr uint32_t kHoursOnly = 1;
constexpr uint32_t kNoSeconds = 2;

constexpr Text kWeekdays[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                              u"Thursday", u"Friday", u"Saturday"};
constexpr Text kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                            u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr size_t kShortName = 3;
constexpr unsigned kHalfDay = 12;
constexpr unsigned kCentury = 100;

void PutNumber(LocaleOutput& output, unsigned value, bool twoDigits) {
    constexpr unsigned kBase = 10;
    if (value >= kBase || twoDigits) PutNumber(output, value / kBase, false);
    output.Put(static_cast<KivWChar>(u'0' + value % kBase));
}

void PutNumberOrName(LocaleOutput& output, size_t letters, unsigned number, Text name) {
    if (letters < kShortName) return PutNumber(output, number, letters > 1);
    output.Put(letters == kShortName ? name.substr(0, kShortName) : name);
}

/// `run` is one letter of the picture with its repeats.
void PutDateField(LocaleOutput& output, Text run, const KIV_SYSTEMTIME& date) {
    const size_t letters = run.size();
    switch (run.front()) {
        case u'd': return PutNumberOrName(output, letters, date.wDay, kWeekdays[date.wDayOfWeek]);
        case u'M': return PutNumberOrName(output, letters, date.wMonth, kMonths[date.wMonth - 1]);
        case u'y': return PutNumber(output, letters > 2 ? date.wYear : date.wYear % kCentury, letters > 1);
        default: return output.Put(run);
    }
}

void PutTimeField(LocaleOutput& output, Text run, const KIV_SYSTEMTIME& time) {
    const bool twoDigits = run.size() > 1;
    switch (run.front()) {
        case u'h': return PutNumber(output, (time.wHour + kHalfDay - 1) % kHalfDay + 1, twoDigits);
        case u'H': return PutNumber(output, time.wHour, twoDigits);
        case u'm': return PutNumber(output, time.wMinute, twoDigits);
        case u's': return PutNumber(output, time.wSecond, twoDigits);
        case u't': return output.Put(Text{time.wHour < kHalfDay ? u"AM" : u"PM"}.substr(0, run.size()));
        default: return output.Put(run);
    }
}

int Expand(Text picture, const KIV_SYSTEMTIME& given, decltype(PutDateField)* putField, LocaleOutput output) {
    const auto fileTime = FromCalendar(given);
    const auto fields = fileTime ? ToCalendar(*fileTime) : std::nullopt;  // Checked, and with its weekday.
    if (!fields) return 0;

    bool quoted = false;
    while (!picture.empty()) {
        const Text run = picture.substr(0, picture.find_first_not_of(picture.front()));
        picture.remove_prefix(run.size());
        if (run.front() == u'\'') {
            output.Put(run.substr(0, run.size() / 2));
            quoted = quoted != (run.size() % 2 == 1);
        } else if (quoted) {
            output.Put(run);
        } else {
            putField(output, run, *fields);
        }
    }
    return output.Finish();
}

Text OwnTimePicture(uint32_t flags) {
    if (flags & kHoursOnly) return u"h tt";
    return flags & kNoSeconds ? u"h:mm tt" : u"h:mm:ss tt";
}

}  // namespace

int FormatDate(uint32_t, uint32_t flags, const KIV_SYSTEMTIME& date, const KivWChar* picture, KivWChar* out,
               int size) {
    const Text own = flags & kLongDate ? u"dddd, MMMM d, yyyy" : u"M/d/yyyy";
    const KIV_SYSTEMTIME midnight{date.wYear, date.wMonth, 0, date.wDay, 0, 0, 0, 0};
    return Expand(picture ? picture : own, midnight, PutDateField, {out, size});
}

int FormatTime(uint32_t, uint32_t flags, const KIV_SYSTEMTIME& time, const KivWChar* picture, KivWChar* out,
               int size) {
    constexpr uint16_t kAnyYear = 2000;
    const KIV_SYSTEMTIME onAnyDay{kAnyYear, 1, 0, 1, time.wHour, time.wMinute, time.wSecond, 0};
    return Expand(picture ? picture : OwnTimePicture(flags), onAnyDay, PutTimeField, {out, size});
}

}  // namespace kiv::os
