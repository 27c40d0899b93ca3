#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/defaults/default_rows.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

struct Setting {
    std::string section;
    std::string key;
    std::string fullKey;
};

struct IgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

enum Answerer { kLayer, kDefault };

/// A well-used installation: of all integer settings, "product" holds half, "user" a tenth and "user_ro" a
/// fiftieth. The peer is one map of them all.
struct Installation {
    Installation() {
        std::filesystem::create_directories("layers");
        std::ofstream product("layers/product.cfg"), user("layers/user.cfg"), userRo("layers/user_ro.cfg");
        int index = 0;
        for (const defaults::Row& row : defaults::kMainRows) {
            if (row.text) continue;
            const std::string fullKey = row.key;
            const size_t split = fullKey.find('\\');
            const Setting setting{fullKey.substr(0, split), fullKey.substr(split + 1), fullKey};
            const std::string lines = "[" + setting.section + "]\n\"" + setting.key + "\"=1\n";

            ++index;
            if (index % 2 == 0) product << lines;
            if (index % 10 == 0) user << lines;
            if (index % 50 == 4) userRo << lines;
            settings[index % 2 == 0 ? kLayer : kDefault].push_back(setting);
            peer[fullKey] = 1;
        }
    }

    std::vector<Setting> settings[2];
    std::map<std::string, int32_t, IgnoringCase> peer;
};

const Installation& Installed() {
    static const Installation installation;
    return installation;
}

void SettingLookup(benchmark::State& state, Answerer answerer) {
    const std::vector<Setting>& settings = Installed().settings[answerer];
    Config_SetConfigPath("layers/");
    for (auto _ : state) {
        for (const Setting& setting : settings) {
            benchmark::DoNotOptimize(Config_GetIntVal(setting.section.c_str(), setting.key.c_str()));
        }
    }
    Config_Reset();
}

void SettingLookupInMap(benchmark::State& state, Answerer answerer) {
    const Installation& installation = Installed();
    for (auto _ : state) {
        for (const Setting& setting : installation.settings[answerer]) {
            benchmark::DoNotOptimize(installation.peer.find(setting.fullKey)->second);
        }
    }
}

BENCHMARK_CAPTURE(SettingLookup, layer, kLayer);
BENCHMARK_CAPTURE(SettingLookup, default, kDefault);
BENCHMARK_CAPTURE(SettingLookupInMap, layer, kLayer);
BENCHMARK_CAPTURE(SettingLookupInMap, default, kDefault);
const SpeedTarget kFromLayer("Config_GetIntVal, a layer answers / std::map", "SettingLookup/layer",
                             "SettingLookupInMap/layer", 5);
const SpeedTarget kFromDefault("Config_GetIntVal, a default answers / std::map", "SettingLookup/default",
                               "SettingLookupInMap/default", 5);

/// A file of `entries` values, as damage or another writer may leave it: out of order, half of them in one
/// section and half in sections of their own. Answers the rooted section of one of its values.
std::string WriteLargeFile(int64_t entries) {
    std::vector<std::string> sections;
    std::vector<std::string> values;
    for (int64_t index = 0; index < entries / 2; ++index) {
        sections.push_back("[Section" + std::to_string(index) + "]\n\"k\"=1\n");
        values.push_back("\"v" + std::to_string(index) + "\"=" + std::to_string(index) + "\n");
    }
    std::mt19937 random(static_cast<unsigned>(entries));
    std::shuffle(sections.begin(), sections.end(), random);
    std::shuffle(values.begin(), values.end(), random);

    const std::string root = "large" + std::to_string(entries);
    std::filesystem::create_directories("loading");
    std::ofstream file("loading/" + root + ".cfg", std::ios::binary);
    for (const std::string& line : sections) file << line;
    file << "[Values]\n";
    for (const std::string& line : values) file << line;
    return root + "\\Values";
}

void LoadSettings(benchmark::State& state) {
    const std::string section = WriteLargeFile(state.range(0));
    Config_SetConfigPath("loading/");
    for (auto _ : state) {
        SD_Config();
        if (Config_GetIntVal(section.c_str(), "v1") != 1) state.SkipWithError("the file was not read");
    }
    Config_Reset();
}

BENCHMARK(LoadSettings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// n log n gives 12.5, and the larger file no longer fits the processor's second-level cache. Quadratic work
// would take a hundred times as long.
const SpeedTarget kLoading("Loading 100,000 settings in any order, against 10,000", "LoadSettings/100000",
                           "LoadSettings/10000", 20);

}  // namespace
}  // namespace kiv::bench
