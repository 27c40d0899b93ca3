/// @file
/// Sample map data, made up: the benchmarks' stand-in for grid and database files.
#pragma once

#include <cstddef>
#include <string>

namespace kiv::bench {

/// Records of a road network: a rising number, a wandering position, a class and a name. The same `seed`
/// gives the same bytes.
std::string MapData(size_t size, unsigned seed);

/// A grid of a map projection's corrections: for each node two smooth shifts and two coarse accuracies,
/// as 32-bit floating point. Few of its bytes repeat, which makes it the hardest kind for a codec. Each
/// `seed` gives another stretch of the same grid.
std::string ProjectionGrid(size_t size, unsigned seed);

/// Places of a region as JSON objects, one to a line.
std::string PlacesAsJson(size_t size, unsigned seed);

}  // namespace kiv::bench
