#include "config/store/rewrite_warning.h"

#include "kivbase/messaging/log_line.h"

namespace kiv {

void RewriteWarning::Failed(const KIVustring& path, const char* reason, uint32_t systemError) {
    if (m_failing) return;
    m_failing = true;
    KIV_LOG(eLogPublisherConfig, eLogLevelWarning,
            "Settings file %s cannot be written: %s (system error %u). Its changes last only for this run.",
            path.c_str(), reason, systemError);
}

}  // namespace kiv
