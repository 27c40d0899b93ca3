/// @file
/// The constants of the legacy package. See docs/formats/legacy_package.md.
#pragma once

#include "compress/package/signature.h"

namespace kiv::legacy {

inline constexpr Signature kStoredSignature = kPackageSignature;

inline constexpr Signature kCompressedSignature = [] {
    Signature inverted = kStoredSignature;
    for (uint8_t& byte : inverted) byte = static_cast<uint8_t>(~byte);
    return inverted;
}();

/// The signature again, and the total.
inline constexpr uint32_t kTrailerSize = kSignatureSize + sizeof(uint32_t);
inline constexpr uint32_t kEmptyPackageSize = kSignatureSize + kTrailerSize;

/// Of a package, and of a file of one, while it is written.
inline constexpr char kUnfinishedSuffix[] = ".part";

/// The lengths of the name and of the file.
inline constexpr uint32_t kRecordFieldsSize = 2 * sizeof(uint32_t);

}  // namespace kiv::legacy
