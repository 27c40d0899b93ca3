/// @file
/// Unpacking a package while it downloads: the part of this example to copy.
#pragma once

#include <cstdint>

#include "kivbase/messaging/cb_dialog.h"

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

/// Blocks until the unpack ends, so call it on a worker thread; another thread may pause `progress`.
/// Answers a code of compress/pds_results.h. After `kPDSBudgetUsed` (the download broke off) and after
/// `kPDSNoSpace`, keep the package and call again, in this process or a later one.
int InstallWhileDownloading(Download& download, const char* destination, CB_Dialog& progress);
