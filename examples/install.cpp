#include "install.h"

#include <algorithm>

#include "compress/pds_handler.h"
#include "kivbase/files/file_io.h"

namespace {

/// The signature and the header's length: they must be there at the start, and cost no budget.
constexpr uint32_t kPreamble = 15;
constexpr uint32_t kUnlimited = 0xFFFFFFFF;

/// The bytes that have arrived beyond `position`, which lies ahead of them when a file was skipped; none when
/// the position is unknown (-1). The last call must have some to spare, or empty files at the package's end
/// would never get their turn.
uint32_t Budget(const Download& download, int32_t position) {
    if (download.IsComplete()) return kUnlimited;
    const int64_t ahead = int64_t{download.Received()} - position;
    return position < 0 || ahead < 0 ? 0 : static_cast<uint32_t>(ahead);
}

/// False when the download has broken off. It may come to its end at any moment, also just before the wait.
bool AwaitBytes(Download& download) {
    return download.IsComplete() || download.WaitForMore() || download.IsComplete();
}

/// Tells damage, which stays in one place, from passing errors, which do not add up over a long package.
class RetryLimit {
public:
    bool AllowsAnotherAt(int32_t position) {
        if (position > m_furthest) m_retries = 0;
        m_furthest = std::max(m_furthest, position);
        return ++m_retries <= kMaxRetries;
    }

private:
    static constexpr int kMaxRetries = 3;

    int32_t m_furthest = 0;
    int m_retries = 0;
};

/// `kPDSNoSource` is also the answer when the package could not be opened or measured just then.
bool IsWorthRetrying(int result) {
    return result == kPDSNoSource || result == kPDSReadError || result == kPDSBadHeader ||
           result == kPDSHeaderWriteError || result == kPDSFileWriteError;
}

}  // namespace

int InstallWhileDownloading(Download& download, const char* destination, CB_Dialog& progress) {
    while (download.Received() < kPreamble && !download.IsComplete()) {
        if (!AwaitBytes(download)) return kPDSBudgetUsed;
    }
    kiv::OpenFile package;
    CKivPDSHandler handler;
    const auto unpackSome = [&] {
        if (handler.CanContinueUnpack())
            return handler.ContinueUnpack(Budget(download, FileTell(package.get())));
        package.reset(FileOpen(download.Path(), kAccessRead));  // At first, and after a failed set-up.
        return handler.SetupUnpack(package.get(), destination, &progress, Budget(download, kPreamble));
    };

    for (RetryLimit limit;;) {
        const bool growing = !download.IsComplete();
        const int result = unpackSome();
        if (result == kPDSPaused) {
            // Sleeps through the pause. The handler sees a cancel only once that is over.
            if (!progress.CanRun(kKivWaitForever)) progress.Unpause();
        } else if (result == kPDSBudgetUsed || (result == kPDSReadError && growing)) {
            // Skipping what is on the disk costs no budget, so a read can run ahead of the download.
            if (!AwaitBytes(download)) return kPDSBudgetUsed;
        } else if (!IsWorthRetrying(result) || !limit.AllowsAnotherAt(FileTell(package.get()))) {
            return result;
        }
    }
}
