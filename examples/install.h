/// @file
/// Unpacking a package while it downloads: the part of this example to copy.
#pragma once

#include <cstdint>

#include "kivbase/messaging/progress_observer.h"

/// What the installer needs of the host's downloader.
class Download {
public:
    virtual ~Download() = default;

    /// The growing file, and how many bytes of it are there.
    virtual const char* Path() const = 0;
    virtual uint32_t Received() const = 0;
    virtual bool IsComplete() const = 0;

    /// Returns when more has arrived. False when nothing more will, for now or for good.
    virtual bool WaitForMore() = 0;
};

/// Answers a code of compress/pds_results.h. `kPDSBudgetUsed` means that the download broke off: call again
/// when it runs, in this process or a later one.
int InstallWhileDownloading(Download& download, const char* destination, KivProgressFunction onProgress);
