#include "kivbase/os/heap.h"

#include <cstdlib>

namespace kiv::os {

void* HeapTake(size_t size) {
    return std::malloc(size);
}

void* HeapRetake(void* block, size_t size) {
    return std::realloc(block, size);
}

void HeapGiveBack(void* block) {
    std::free(block);
}

}  // namespace kiv::os
