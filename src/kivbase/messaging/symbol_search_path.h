/// @file
/// Where the debug-help library is to look for symbols.
#pragma once

#include <span>

namespace kiv {

/// Fills `path` with `given` (unless empty), the application's and the system's folders, and the symbol
/// server, each followed by ";". A piece that does not fit is left out.
void BuildSymbolSearchPath(const char* given, std::span<char> path);

}  // namespace kiv
