#include "support/map_data.h"

#include <cstdint>
#include <iterator>
#include <random>

namespace kiv::bench {

std::string MapData(size_t size, unsigned seed) {
    static const char* const kNames[] = {"Main Street", "Station Road", "Mill Lane", "Ring Road",
                                         "High Street"};
    std::mt19937 random(seed);
    std::string bytes;
    for (uint32_t record[4] = {}; bytes.size() < size;) {
        record[0] += 1;
        record[1] += random() % 512 - 256;
        record[2] += random() % 512 - 256;
        record[3] = random() % 4;
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
        if (random() % 4 == 0) bytes += kNames[random() % std::size(kNames)];
    }
    return bytes.substr(0, size);
}

}  // namespace kiv::bench
