/// @file
/// A host whose user interface is ready, so that a fatal message returns to its caller.
#pragma once

#include <string>
#include <vector>

#include "kivbase/core/util_globals.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/text/ustring.h"

namespace kiv::test {

/// The message-screen producer for a scope. It keeps what it was asked to show.
class ScopedProducer : public MessageScreenProducer {
public:
    static constexpr int kAnswer = 7;

    struct Screen {
        uint32_t flags;
        std::string text;
        std::string caption;

        bool operator==(const Screen&) const = default;
    };

    ScopedProducer() {
        GetKIVUtilGlobals()->SetMessageScreenProducer(this);
        GetKIVUtilGlobals()->SetUIReady(true);
    }

    /// Must run before a teardown, which would free the producer.
    ~ScopedProducer() {
        GetKIVUtilGlobals()->SetUIReady(false);
        GetKIVUtilGlobals()->SetMessageScreenProducer(nullptr);
        int code = 0;
        os::TakePostedQuit(code);
    }

    int ProduceScreen(uint32_t flags, const KIVustring& text, const KIVustring& caption) override {
        screens.push_back({flags, text.c_str(), caption.c_str()});
        return kAnswer;
    }

    std::vector<Screen> screens;
};

}  // namespace kiv::test
