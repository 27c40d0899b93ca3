/// @file
/// How the processor describes itself.
#pragma once

#include <cpuid.h>

#include <cstdint>

namespace kiv::os {

struct ProcessorSignature {
    uint32_t version = 0;  ///< Stepping, model, family and their extensions, four bits at a time.
    uint32_t features = 0;
};

inline ProcessorSignature ReadProcessorSignature() {
    ProcessorSignature signature;
    uint32_t unused = 0;
    __get_cpuid(1, &signature.version, &unused, &unused, &signature.features);
    return signature;
}

}  // namespace kiv::os
