/// @file
/// The package that is being unpacked, which may still be growing.
#pragma once

#include <span>

#include "kivbase/files/file_handle.h"

namespace kiv::xpds {

/// Borrows the host's handle. Never hands out bytes from another place than the one asked for.
class PackageSource {
public:
    /// Null when there is no source.
    CKivFileHandleBase* Handle() const { return m_handle; }

    /// Goes on with another handle, from where that stands.
    void SetHandle(CKivFileHandleBase* handle) {
        m_handle = handle;
        m_inPlace = true;
    }

    /// If the place cannot be reached, nothing is read until one can.
    void MoveTo(uint64_t position);

    /// Answers the beginning of `buffer` that was filled.
    std::span<uint8_t> Read(std::span<uint8_t> buffer);

    /// Milliseconds spent in `Read`. Waiting for a download between calls does not count.
    uint64_t ReadTime() const { return m_readTime; }

private:
    CKivFileHandleBase* m_handle = nullptr;
    bool m_inPlace = true;
    uint64_t m_readTime = 0;
};

}  // namespace kiv::xpds
