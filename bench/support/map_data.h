/// @file
/// Sample map data, made up: the benchmarks' stand-in for grid and database files.
#pragma once

#include <cstddef>
#include <string>

namespace kiv::bench {

/// Records of a road network: a rising number, a wandering position, a class and a name. The same `seed`
/// gives the same bytes.
std::string MapData(size_t size, unsigned seed);

}  // namespace kiv::bench
