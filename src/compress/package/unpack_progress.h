/// @file
/// What the user sees of an unpack, and what the user asks of it.
#pragma once

#include "kivbase/messaging/cb_dialog.h"
#include "kivbase/text/ustring.h"

namespace kiv::xpds {

struct ProgressTexts {
    KIVustring paused;
    KIVustring cancelled;
    KIVustring timeRemaining;  ///< With "##" for the hours and "##" for the minutes.

    /// A text that the host does not answer is empty.
    static ProgressTexts AskHost();
};

enum class Wish { Run, Pause, Cancel };

/// One step is one byte of the package. `readTime` is `PackageSource::ReadTime`.
class UnpackProgress {
public:
    explicit UnpackProgress(const ProgressTexts& texts) : m_texts(texts) {}

    /// Joins the host's handle, which may be null.
    void Begin(CB_Dialog* host, int32_t packageLength);

    /// The host hears nothing more.
    void End();

    void Advance(uint32_t bytes, uint64_t readTime);
    void SetBack(uint32_t position, uint64_t readTime);

    /// Asks the host's function and looks at the handle. A pause goes before a cancel.
    Wish Ask() const;

    /// Puts the text of a pause or a cancel on both lines.
    void ShowStop(Wish wish);

private:
    void UpdateProgress(uint64_t readTime);
    KIVustring TimeLine(uint64_t readTime) const;
    KIVustring SizeLine() const;

    ProgressTexts m_texts;
    CB_Dialog m_dialog;
};

}  // namespace kiv::xpds
