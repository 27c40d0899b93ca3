// The processor is asked through the compiler, the same way on both targets.
#include "kivbase/os/processor.h"

#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

bool SeamHidesExtensions() {
    const Seam* seam = CurrentSeam();
    return seam && seam->HidesProcessorExtensions();
}

}  // namespace

bool HasWideShifts() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("bmi2") != 0;
    }();
    return has && !SeamHidesExtensions();
}

bool HasCarrylessMultiply() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") != 0;
    }();
    return has && !SeamHidesExtensions();
}

}  // namespace kiv::os
