#include "compress/codec/decoder.h"

#include <cstring>
#include <functional>

#include "compress/codec/block_format.h"
#include "compress/codec/inflater.h"

namespace kiv {
namespace {

constexpr DecodeResult kFailed{kCompDecodeFailed, 0};

bool Overlap(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    const std::less<const uint8_t*> before;
    return before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

DecodeResult MoveStored(std::span<uint8_t> dst, std::span<const uint8_t> payload) {
    if (payload.size() > dst.size()) return kFailed;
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
    HeapArray<uint8_t> aside;
    if (!stream.empty() && Overlap(dst, stream)) {
        aside = AllocateArray<uint8_t>(stream.size(), /*noHandler=*/true);
        if (!aside) return {kCompOutOfMemory, 0};
        std::memcpy(aside.get(), stream.data(), stream.size());
        stream = {aside.get(), stream.size()};
    }
    codec::Inflater inflater(stream, dst);
    if (!inflater.Run(m_tables)) return kFailed;
    return {kCompSuccess, static_cast<uint32_t>(inflater.Written())};
}

}  // namespace kiv
