/// @file
/// A few megabytes of each kind of data that packages carry, so that a table of the codec shows its worst
/// kind. Made up where the kind is, else read from files that the system's own packages install.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kiv::bench {

using Bytes = std::vector<uint8_t>;

struct Sample {
    const char* name;   ///< For benchmark names: one word.
    const char* title;  ///< For the table's rows.
    Bytes (*load)(size_t size);
};

/// Each `load` answers at most `size` bytes, which are the same from run to run on one machine, and none
/// when its files are missing.
std::span<const Sample> Samples();

}  // namespace kiv::bench
