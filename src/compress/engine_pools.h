/// @file
/// The library's four pools, and how a call borrows from them.
#pragma once

#include "compress/codec/decoder.h"
#include "compress/codec/encoder.h"
#include "compress/compress_globals.h"
#include "compress/resource_mgr.h"
#include "compress/zlib_engines.h"

namespace kiv {

struct EnginePools : KivHeapObject {
    static constexpr uint32_t kMaxCompressing = 2;
    static constexpr uint32_t kMaxExpanding = 6;

    ResourceMgr<Compress, kMaxCompressing> encoders{[] { return new Compress; }};
    ResourceMgr<UnCompress, kMaxExpanding> decoders{[] { return new UnCompress; }};
    ResourceMgr<ZDeflate, kMaxCompressing> deflaters{ZDeflate::Create};
    ResourceMgr<ZInflate, kMaxExpanding> inflaters{ZInflate::Create};
};

/// Holds an engine for a scope, as one visit of the holder, so that the pools outlast it. False when the
/// visit is refused, or there is no pool or no engine.
template <class Pool>
class Lease {
public:
    Lease(CompressGlobals& holder, Pool EnginePools::*pool) : m_visit(holder) {
        if (!m_visit) return;
        if (EnginePools* pools = holder.Pools()) {
            m_pool = &(pools->*pool);
            m_engine = m_pool->Acquire();
        }
    }

    ~Lease() {
        if (m_pool) m_pool->Release(m_engine);
    }

    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    explicit operator bool() const { return m_engine != nullptr; }
    typename Pool::Engine* operator->() const { return m_engine; }

private:
    const StaticDataHolder::Visit m_visit;
    Pool* m_pool = nullptr;
    typename Pool::Engine* m_engine = nullptr;
};

}  // namespace kiv
