/// @file
/// A host's progress function that keeps what it hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kivbase/messaging/progress_observer.h"

namespace kiv::test {

/// One lives at a time.
class ProgressLog {
public:
    struct Call {
        int code;
        int value;
        std::string text;
    };

    // Function gets no user pointer, so it finds its log through this static. It must not be
    // called while no log lives.
    ProgressLog() { s_current = this; }
    ~ProgressLog() { s_current = nullptr; }

    // Answers a cancel query with 1 only when cancelWhen is set and returns true, and does not
    // record it. Other codes are recorded and answer 0; a reset to 10 and a step of 5 leave
    // position at 15. A null text is kept as an empty one.
    static KivLong Function(int code, int value, const char* text) {
        ProgressLog& log = *s_current;
        if (code == PBMsgQueryCancel) return log.cancelWhen && log.cancelWhen();
        if (code == PBMsgStep) log.position += value;
        if (code == PBMsgResetPosition) log.position = value;
        log.calls.push_back({code, value, text ? text : ""});
        return 0;
    }

    std::vector<int> Values(int code) const { return Column(code, &Call::value); }
    std::vector<std::string> Texts(int code) const { return Column(code, &Call::text); }

    std::vector<Call> calls;  ///< Without the cancel queries.
    int position = 0;
    std::function<bool()> cancelWhen;

private:
    template <class T>
    std::vector<T> Column(int code, T Call::*field) const {
        std::vector<T> column;
        for (const Call& call : calls) {
            if (call.code == code) column.push_back(call.*field);
        }
        return column;
    }

    static inline ProgressLog* s_current = nullptr;
};

}  // namespace kiv::test
