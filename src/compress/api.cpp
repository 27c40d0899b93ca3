#include "compress/codec/block_codec.h"
#include "compress/codec/block_format.h"
#include "compress/compression.h"
#include "compress/engine_pools.h"

namespace kiv {

uint32_t EncodeBlock(std::span<uint8_t> dst, std::span<const uint8_t> src) {
    std::fill_n(dst.begin(), std::min<size_t>(dst.size(), kBlockHeadSize), 0);
    const uint32_t length = Comp_Compress(dst.data(), static_cast<uint32_t>(dst.size()), src.data(),
                                          static_cast<uint32_t>(src.size()));
    return length == kCompNoMemoryToEncode ? 0 : length;  // no block is that short
}

DecodeResult DecodeBlock(std::span<uint8_t> dst, std::span<const uint8_t> block) {
    const Lease decoder(*GetCompressGlobals(), &EnginePools::decoders);
    return decoder ? decoder->Decode(dst, block) : DecodeResult{kCompOutOfMemory, 0};
}

}  // namespace kiv

uint32_t Comp_Compress(unsigned char* dst, uint32_t dstCap, const unsigned char* src, uint32_t srcLen) {
    return GetCompressGlobals()->CompressBlock(dst, dstCap, src, srcLen);
}

int Comp_UnCompress(unsigned char* dst, uint32_t dstLen, const unsigned char* src, uint32_t srcLen, bool) {
    return kiv::DecodeBlock({dst, dstLen}, {src, srcLen}).code;
}

int Comp_ZDeflate(CKivFileHandleBase* out, CKivFileHandleBase* in, int level) {
    const kiv::Lease deflater(*GetCompressGlobals(), &kiv::EnginePools::deflaters);
    return deflater ? deflater->DeflateFile(out, in, level) : kCompZOutOfMemory;
}

int Comp_ZInflate(CKivFileHandleBase* out, CKivFileHandleBase* in) {
    const kiv::Lease inflater(*GetCompressGlobals(), &kiv::EnginePools::inflaters);
    return inflater ? inflater->InflateFile(out, in) : kCompZOutOfMemory;
}
