/// @file
/// Dying at each change of the disk in turn, as at a power cut or a kill, to see what is left.
#pragma once

#include <functional>

namespace kiv::test {

/// Runs `work` in a child process that dies at one change of the disk (an open, write, flush, close, create,
/// move or erase), for each such change in turn, and then calls `check` in this process, for each row of
/// `rows`: every row sees every cut. `restore` brings back the disk that `work` starts from, and `work` must
/// succeed when nothing cuts it. Call it from a test body: each child runs the test anew up to here.
void CutEverywhere(const std::function<bool()>& work, const std::function<void()>& restore, size_t rows,
                   const std::function<void(size_t row)>& check);

}  // namespace kiv::test
