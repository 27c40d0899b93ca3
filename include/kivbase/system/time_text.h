/// @file
/// Dates and times as text: parsing into the packed values, and formatting the time records.
#pragma once

#include "kivbase/core/time_records.h"

class KIVustring;

// The parsers read each piece by its leading digits, skip empty pieces and take missing ones as 0. They check
// no range.

/// "7:05:30" gives 70530. The text is split in place: zeros replace the colons that end its pieces.
KIVBASE_API void TIME_ConvHMSToUTCTime(char* text, KivLong* time);

/// "6/17/2011" gives 170611. The text is split in place, at its slashes.
KIVBASE_API void TIME_ConvMDYToUTCDate(char* text, KivLong* date);

/// "1:05 pm" gives 130500. A marker that begins with "p" or "P" is afternoon, any other is morning; without
/// one the hour stays as it is.
KIVBASE_API void TIME_ConvAMPMToUTC(const char* text, KivLong* time);

/// Such as "06/17/2011 14:03:09 GMT", with all fields 0 for a time outside the calendar. Cut to fit, and
/// always terminated.
KIVBASE_API void TIME_FileTimeToString(KIV_FILETIME time, char* buffer, int size);

/// The system's locale formatting into `size` units; a null record is the current local time. Answers the
/// units written, terminator included, or 0.
KIVBASE_API int TIME_GetDateFormat(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME* date,
                                   const KivWChar* picture, KivWChar* buffer, int ignored, int size);
KIVBASE_API int TIME_GetTimeFormat(uint32_t locale, uint32_t flags, const KIV_SYSTEMTIME* time,
                                   const KivWChar* picture, KivWChar* buffer, int ignored, int size,
                                   bool alsoIgnored);

/// Does nothing on this platform.
KIVBASE_API void TIME_GetSystemLocaleDateString(const KIV_FILETIME& time, KIVustring& text);
