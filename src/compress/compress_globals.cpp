#include "compress/compress_globals.h"

#include <utility>

#include "compress/codec/block_format.h"
#include "compress/engine_pools.h"
#include "config/config_globals.h"
#include "kivbase/core/immortal.h"
#include "kivbase/core/util_globals.h"
#include "kivbase/os/library_end.h"

namespace {

// The holder itself is never destroyed, so that a late caller finds it torn down and not gone. An unload
// tears it down; the process's exit only closes it, since a host thread may still be inside.
void CloseAtExit() {
    GetCompressGlobals()->CloseForExit();
}

void TearDownAtUnload() {
    GetCompressGlobals()->TryTeardown();
}

const bool g_endArranged = (kiv::os::OnLibraryEnd(CloseAtExit, TearDownAtUnload), true);

}  // namespace

CompressGlobals* GetCompressGlobals() {
    static kiv::Immortal<CompressGlobals> holder;
    return &*holder;
}

CompressGlobals::~CompressGlobals() {
    TryTeardown();
}

const char* CompressGlobals::Name() {
    return "Compress";
}

void CompressGlobals::AddDependencies() {
    AddDependency(GetKIVUtilGlobals());
    AddDependency(GetConfigGlobals());
}

bool CompressGlobals::Initialize() {
    m_pools = new kiv::EnginePools;
    return true;
}

bool CompressGlobals::Teardown() {
    delete std::exchange(m_pools, nullptr);
    return true;
}

kiv::EnginePools* CompressGlobals::Pools() {
    Setup();
    return m_pools;
}

uint32_t CompressGlobals::CompressBlock(unsigned char* dst, uint32_t dstCap, const unsigned char* src,
                                        uint32_t srcLen) {
    Setup();
    if (dstCap <= kiv::kBlockHeadSize) return 0;
    const kiv::Lease encoder(*this, &kiv::EnginePools::encoders);
    return encoder ? encoder->Encode(dst, dstCap, src, srcLen) : kCompNoMemoryToEncode;
}
