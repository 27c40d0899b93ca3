#include "install.h"

#include <algorithm>

#include "compress/pds_handler.h"
#include "kivbase/files/file_io.h"
#include "kivbase/messaging/cb_dialog.h"

namespace {

/// The signature and the header's length: they must be there at the start, and cost no budget.
constexpr uint32_t kPreamble = 15;
constexpr uint32_t kUnlimited = 0xFFFFFFFF;
constexpr int kMaxRetries = 3;

/// The bytes that have arrived beyond `position`, which lies ahead of them when a file was skipped.
/// The last call must have some to spare, or empty files at the package's end would never get their turn.
uint32_t Budget(const Download& download, uint32_t position) {
    return download.IsComplete() ? kUnlimited : download.Received() - std::min(position, download.Received());
}

bool IsWorthRetrying(int result) {
    return result == kPDSReadError || result == kPDSHeaderWriteError || result == kPDSFileWriteError;
}

}  // namespace

int InstallWhileDownloading(Download& download, const char* destination, KivProgressFunction onProgress) {
    while (download.Received() < kPreamble) {
        if (!download.WaitForMore()) return kPDSBudgetUsed;
    }
    const kiv::OpenFile package(FileOpen(download.Path(), kAccessRead));
    CB_Dialog progress(onProgress, -1);
    CKivPDSHandler handler;

    int result = handler.SetupUnpack(package.get(), destination, &progress, Budget(download, kPreamble));
    for (int retries = 0; result == kPDSBudgetUsed || IsWorthRetrying(result);) {
        if (!download.IsComplete()) {
            if (!download.WaitForMore()) return kPDSBudgetUsed;
        } else if (result != kPDSBudgetUsed && ++retries > kMaxRetries) {
            break;  // With every byte here, an error that stays is damage.
        }
        result = handler.ContinueUnpack(Budget(download, FileTell(package.get())));
    }
    return result;
}
