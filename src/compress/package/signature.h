/// @file
/// What the XPDS and the legacy package have in common.
#pragma once

#include <array>
#include <cstdint>

namespace kiv {

inline constexpr uint32_t kSignatureSize = 11;
using Signature = std::array<uint8_t, kSignatureSize>;

/// Opens an XPDS package, and also a legacy package in its stored form.
inline constexpr Signature kPackageSignature = {0xCF, 0xAE, 0x99, 0xE4, 0x01, 0x20,
                                                0xB0, 0xCE, 0x16, 0x16, 0x88};

/// File handles measure and seek with signed 32-bit numbers.
inline constexpr uint64_t kMaxPackageSize = INT32_MAX;

/// The most that is read of a package between two looks at the progress handle.
inline constexpr uint32_t kTransferSize = 0x20000;

}  // namespace kiv
