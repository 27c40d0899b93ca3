// Takes libFuzzer's place in the ordinary builds: feeds each file of a folder to the fuzzer.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzzer.h"
#include "support/seam.h"

int main(int argc, char** argv) {
    kiv::fuzz::Require(argc == 2, "one argument names the folder of cases");
    kiv::test::InstallTestSeam();

    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::printf("%s\n", entry.path().filename().string().c_str());
        std::fflush(stdout);
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> input(std::istreambuf_iterator<char>(file), {});
        input.shrink_to_fit();  // so that the address sanitizer sees a read past the end
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++replayed;
    }
    kiv::fuzz::Require(replayed > 0, "the folder holds a case");
    return 0;
}
