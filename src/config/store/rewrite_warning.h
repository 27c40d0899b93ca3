/// @file
/// The warning that a settings file cannot be written.
#pragma once

#include <cstdint>

#include "kivbase/text/ustring.h"

namespace kiv {

/// A change whose file cannot be rewritten, in a folder that another user owns or on a full disk, lasts only
/// for this run, and nothing else would say so. This logs that once for each run of failed rewrites: after a
/// rewrite that succeeds, the next failure warns again. Call it with the settings lock held.
class RewriteWarning {
public:
    /// `reason` says what the disk refused; `systemError` is the system's code for it.
    void Failed(const KIVustring& path, const char* reason, uint32_t systemError);
    void Succeeded() { m_failing = false; }

private:
    bool m_failing = false;
};

}  // namespace kiv
