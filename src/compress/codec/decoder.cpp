/*
 * Reads the 16-bit method at the front of a block and either copies the payload out or inflates
 * it. A block inside the destination works on both paths: `memmove` allows the overlap, and the
 * inflater reads through a `SafeSource`.
 */
#include "compress/codec/decoder.h"

#include <cstring>

#include "compress/codec/block_format.h"
#include "compress/codec/inflater.h"
#include "compress/codec/safe_source.h"

namespace kiv {
namespace {

constexpr DecodeResult kFailed{kCompDecodeFailed, 0};

DecodeResult MoveStored(std::span<uint8_t> dst, std::span<const uint8_t> payload) {
    if (payload.size() > dst.size()) return kFailed;
    // Even a move of zero bytes must not be given a null pointer, which an empty `dst` may hold,
    // so an empty payload skips the call.
    if (!payload.empty()) std::memmove(dst.data(), payload.data(), payload.size());
    return {kCompSuccess, static_cast<uint32_t>(payload.size())};
}

}  // namespace

DecodeResult UnCompress::Decode(std::span<uint8_t> dst, std::span<const uint8_t> block) {
    if (block.size() < kBlockHeadSize) return kFailed;
    const std::span<const uint8_t> payload = block.subspan(kBlockHeadSize);
    switch (LoadLittle<uint16_t>(block.data())) {
        case kBlockMethodStored: return MoveStored(dst, payload);
        case kBlockMethodDeflate: return Inflate(dst, payload);
        default: return kFailed;
    }
}

DecodeResult UnCompress::Inflate(std::span<uint8_t> dst, std::span<const uint8_t> stream) {
    const codec::SafeSource source(stream, dst);
    if (!source) return {kCompOutOfMemory, 0};
    codec::Inflater inflater(source.Bytes(), dst);
    if (!inflater.Run(m_tables)) return kFailed;
    return {kCompSuccess, static_cast<uint32_t>(inflater.Written())};
}

}  // namespace kiv
