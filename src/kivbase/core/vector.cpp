#include "kivbase/core/vector.h"

#include <climits>

int CompareByLong(const KivLong* a, const KivLong* b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{*a} - *b, INT_MIN, INT_MAX));
}
