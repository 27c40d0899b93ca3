// The processor is asked through the compiler, the same way on both targets.
#include "kivbase/os/processor.h"

#include "kivbase/os/seam.h"

namespace kiv::os {

bool HasWideShifts() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("bmi2") != 0;
    }();
    const Seam* seam = CurrentSeam();
    return has && !(seam && seam->HidesProcessorExtensions());
}

}  // namespace kiv::os
