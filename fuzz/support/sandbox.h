/// @file
/// A folder for the fuzzers whose input names files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/fuzzer.h"

namespace kiv::fuzz {

/// Starts empty, with the input in a file. The output folder lies so deep that a name which climbs out of it
/// is likely to land where `Finish` looks.
class Sandbox {
public:
    static constexpr char kInput[] = "sandbox/input";
    static constexpr char kOutput[] = "sandbox/1/2/out";

    /// The bytes of each file, by its path.
    using Files = std::map<std::filesystem::path, std::string>;

    explicit Sandbox(const std::string& input) {
        std::filesystem::remove_all(kTop);
        std::filesystem::create_directories(kOutput);
        std::ofstream(kInput, std::ios::binary) << input;
    }

    bool HasInput() const { return std::filesystem::exists(kInput); }

    /// What was written, all of which must be in the output folder.
    Files Finish() const {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kTop)) {
            if (!entry.is_regular_file() || entry.path() == kInput) continue;
            Require(*entry.path().lexically_relative(kOutput).begin() != "..",
                    "nothing leaves the output folder");
            std::ifstream file(entry.path(), std::ios::binary);
            files[entry.path()].assign(std::istreambuf_iterator<char>(file), {});
        }
        return files;
    }

private:
    static constexpr char kTop[] = "sandbox";
};

}  // namespace kiv::fuzz
