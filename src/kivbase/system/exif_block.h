/// @file
/// The Exif side of the JPEG reader: the walk over the TIFF directories of one block.
#pragma once

#include <span>

#include "kivbase/system/jpeg_exif.h"

namespace kiv {

/// Adds to `info` what an APP1 section says; `section` is what follows its two length bytes, so it is shorter
/// than 64 KB. False when it is no Exif block or its first directory is broken.
bool ParseExif(JpegExifInfo& info, std::span<const uint8_t> section);

}  // namespace kiv
