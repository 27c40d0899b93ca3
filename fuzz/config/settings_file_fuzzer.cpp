// Any bytes load as a settings file; every value read can be looked up, and survives a rewrite unchanged.

#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "config/config.h"
#include "support/fuzzer.h"

namespace {

using kiv::fuzz::Require;

/// Each value's type and contents, by its section's path and its name.
using Values = std::map<std::pair<std::string, std::string>, std::pair<uint32_t, std::string>>;

void Collect(const KeyRoot* section, const std::string& parentPath, Values& values) {
    for (; section; section = section->next) {
        const std::string path = parentPath + "\\" + section->name;
        Require(Config_FindRoot(path.c_str()) == section, "a section is found by its path");
        for (const KeyValue* value = section->values; value; value = value->next) {
            Require(section->GetValue(value->name) == value, "a value is found by its name");
            values[{path, std::string(value->name)}] = {
                uint32_t{value->type},
                value->IsText() ? std::string(value->text) : std::to_string(value->integer)};
        }
        Collect(section->child, path, values);
    }
}

Values Reload() {
    SD_Config();
    Values values;
    Collect(Config_SetBranch("fuzz"), "fuzz", values);
    return values;
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream("fuzz.cfg", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Values loaded = Reload();

    // Deleting rewrites the file even when it removes nothing, and no file can hold this name.
    Require(!Config_DeleteKeyVal("fuzz\\S", "\n"), "no name holds a line break");
    Require(Reload() == loaded, "a rewrite keeps every value");

    // The leak checker cannot follow the packed links of a loaded tree, and would take it for lost.
    SD_Config();
    return 0;
}
