/// @file
/// Inside the layer, a `Stream` is the runtime's `FILE`.
#pragma once

#include <cstdio>

#include "kivbase/os/stream.h"

namespace kiv::os {

inline std::FILE* AsFile(Stream* stream) {
    return reinterpret_cast<std::FILE*>(stream);
}

inline Stream* AsStream(std::FILE* file) {
    return reinterpret_cast<Stream*>(file);
}

constexpr int RuntimeOrigin(SeekOrigin origin) {
    if (origin == SeekOrigin::Start) return SEEK_SET;
    return origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
}

}  // namespace kiv::os
