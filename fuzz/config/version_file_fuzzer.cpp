// Any bytes are safe in "version.dat": each field is one stripped line, and any product name can be split.

#include <fstream>
#include <string_view>

#include "config/config.h"
#include "support/fuzzer.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kiv::fuzz::Require;
    std::ofstream("version.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    for (const char* tag : {"Product Name:", "Data Version:", "Data Format:", "Grid Data:", "Language:"}) {
        const KIVustring value = Config_GetDataVersionInfo(".", "version.dat", tag, true);
        Require(value.length() + std::string_view(tag).size() <= 255, "a field comes from one line buffer");
        Require(value.find("\n") < 0 && value == value.strip(), "a field is one stripped line");
        Require(value == Config_GetDataVersionInfo(".", "version.dat", tag, false), "the cache agrees");

        const GridVersionString version(value, value);
        const KIVustring rebuilt = version.GetGridDataString();
        Require(rebuilt.length() > 255 || GridVersionString(rebuilt, value).IsSameDataset(version, true),
                "a rebuilt version text names the same data");
    }

    // The leak checker cannot follow the packed links of a loaded tree, and would take it for lost.
    SD_Config();
    return 0;
}
