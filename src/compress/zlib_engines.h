/// @file
/// The engines that compress and expand whole files as zlib streams. Each serves one call at a time, and is
/// fit for the next however the last one ended.
#pragma once

#include <zlib.h>

#include "compress/compression.h"
#include "kivbase/core/heap.h"

namespace kiv {

class ZDeflate : public KivHeapObject {
public:
    /// Null when there is no memory.
    static ZDeflate* Create();
    ~ZDeflate();
    ZDeflate(const ZDeflate&) = delete;
    ZDeflate& operator=(const ZDeflate&) = delete;

    /// As `Comp_ZDeflate`.
    int DeflateFile(CKivFileHandleBase* out, CKivFileHandleBase* in, int level);

private:
    ZDeflate() = default;

    z_stream m_stream{};
};

class ZInflate : public KivHeapObject {
public:
    /// Null when there is no memory.
    static ZInflate* Create();
    ~ZInflate();
    ZInflate(const ZInflate&) = delete;
    ZInflate& operator=(const ZInflate&) = delete;

    /// As `Comp_ZInflate`.
    int InflateFile(CKivFileHandleBase* out, CKivFileHandleBase* in);

private:
    ZInflate() = default;

    z_stream m_stream{};
};

}  // namespace kiv
