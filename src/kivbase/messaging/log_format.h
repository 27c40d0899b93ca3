/// @file
/// The line that stands for a record in a log file; see docs/formats/log.md.
#pragma once

#include <string_view>

#include "kivbase/messaging/log_data_holder.h"

namespace kiv {

class LogFileLine {
public:
    /// `holder` must be unpacked.
    explicit LogFileLine(const LogDataHolder& holder);

    /// With its CR LF.
    std::string_view Text() const { return {m_text, m_length}; }

private:
    void Put(std::string_view text);
    void PutNumber(int64_t value, size_t width = 0, char fill = ' ');
    void PutTime(const KIV_SYSTEMTIME& time);
    void PutName(char open, std::string_view name, char close);
    void PutLocation(std::string_view sourceFile, int32_t line);

    /// Pads or cuts the line to `length`.
    void EndField(size_t length);

    /// The fixed fields take about 100 characters and a record's strings at most 512, so all of it fits.
    char m_text[1024];
    size_t m_length = 0;
};

}  // namespace kiv
