/// @file
/// The holder of `compress`, which owns its pools of engines.
#pragma once

#include "compress/export.h"
#include "kivbase/core/holder.h"

namespace kiv {
struct EnginePools;
}

/// Set up by the first call that needs an engine. No call may be under way when it is torn down.
class COMPRESS_API CompressGlobals : public StaticDataHolder {
public:
    CompressGlobals() = default;
    ~CompressGlobals() override;

    const char* Name() override;

    /// `kivbase`, then `config`.
    void AddDependencies() override;

    bool Initialize() override;
    bool Teardown() override;

    /// As `Comp_Compress`.
    uint32_t CompressBlock(unsigned char* dst, uint32_t dstCap, const unsigned char* src, uint32_t srcLen);

    /// For the library's own use. Sets the holder up; null after teardown, or if there was no memory.
    kiv::EnginePools* Pools();

private:
    kiv::EnginePools* m_pools = nullptr;
};

/// The one holder, without setting it up. Never null.
extern "C" COMPRESS_API CompressGlobals* GetCompressGlobals();
