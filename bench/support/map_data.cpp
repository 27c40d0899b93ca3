/*
 * Makes sample bytes of three kinds: binary records, a grid of floats and JSON lines. Each
 * function appends pieces until it has at least the size asked for and then cuts off the rest, so
 * the result has exactly that size and may end inside a piece. No state is kept between calls.
 */
#include "support/map_data.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>

namespace kiv::bench {
namespace {

const char* const kNames[] = {"Main Street", "Station Road", "Mill Lane", "Ring Road", "High Street"};

}  // namespace

std::string MapData(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    for (uint32_t record[4] = {}; bytes.size() < size;) {
        record[0] += 1;
        // Steps run from -256 to 255. The sum is unsigned and wraps: a draw of 100 adds -156, and
        // a position below zero is stored as its two's complement.
        record[1] += random() % 512 - 256;
        record[2] += random() % 512 - 256;
        record[3] = random() % 4;
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
        // About one record in four is followed by a name without a length or terminator, so the
        // records after it can lose their 16-byte alignment.
        if (random() % 4 == 0) bytes += kNames[random() % std::size(kNames)];
    }
    return bytes.substr(0, size);
}

std::string ProjectionGrid(size_t size, unsigned seed) {
    constexpr size_t kColumns = 721;
    constexpr double kThousandths = 1000;
    std::string bytes;
    // A node takes 16 bytes, so size / 16 nodes fill a sample. With a size of 1600, seed 1 starts
    // at node 100, right where seed 0 stopped.
    for (size_t node = seed * size / 16; bytes.size() < size; ++node) {
        const double x = static_cast<double>(node % kColumns) / kColumns;
        const double y = static_cast<double>(node / kColumns) / kColumns;
        const float values[] = {
            static_cast<float>(1.2 * std::sin(3.1 * x) + 0.4 * std::cos(7.3 * y) +
                               0.05 * std::sin(41 * x * y)),
            static_cast<float>(-2.5 * std::cos(2.3 * y) + 0.7 * std::sin(5.9 * x + y)),
            static_cast<float>(std::round((0.02 + 0.01 * std::sin(9 * x)) * kThousandths) / kThousandths),
            static_cast<float>(std::round((0.03 + 0.01 * std::cos(8 * y)) * kThousandths) / kThousandths),
        };
        bytes.append(reinterpret_cast<const char*>(values), sizeof values);
    }
    return bytes.substr(0, size);
}

std::string PlacesAsJson(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> latitude(49.9, 58.7);
    std::uniform_real_distribution<double> longitude(-8.2, 1.8);
    std::string bytes = "[\n";
    for (unsigned id = 1; bytes.size() < size; ++id) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "{\"id\":%u,\"lat\":%.6f,\"lon\":%.6f,\"class\":%u,\"name\":\"%s\",\"oneway\":%s},\n",
                      id, latitude(random), longitude(random), static_cast<unsigned>(random() % 6),
                      kNames[random() % std::size(kNames)], random() % 3 == 0 ? "true" : "false");
        bytes += line;
    }
    return bytes.substr(0, size);
}

}  // namespace kiv::bench
