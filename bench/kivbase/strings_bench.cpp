/*
 * Compares KIVustring with the runtime's snprintf on a log line, and with std::string on building
 * a path. FormatLogLine hands the same arguments to either formatter, and BuildPath is one
 * template for both string types, so each pair does the same work. The targets find their
 * benchmarks by the registered names.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "kivbase/text/wstring.h"
#include "support/speed_target.h"

namespace {

using kiv::bench::SpeedTarget;

constexpr char kLogFormat[] = "%02d/%02d/%04d %02d:%02d:%02d.%03d %u [%s] <%s> \"%s\" @%s(%d)";

template <class Format>
auto FormatLogLine(int tick, Format format) {
    return format(kLogFormat, 12, 26, 2026, 9, 5, 41, tick % 1000, tick, "GENERAL", "INFO",
                  "Unpacked maps\\na\\grid_0412.dat", "pdshandler.cpp", 812);
}

void StringPrintf(benchmark::State& state) {
    // The tick rises before each use, so the text changes from pass to pass: the first one,
    // 1000001, also gives the milliseconds 001.
    int tick = 1000000;
    for (auto _ : state) {
        // The string lives until the end of this statement, so c_str() stays valid, and its
        // destruction is timed too.
        benchmark::DoNotOptimize(
            FormatLogLine(++tick, [](auto... all) { return KIVustring::printf(all...); }).c_str());
    }
}

void RuntimeSnprintf(benchmark::State& state) {
    int tick = 1000000;
    char line[256];
    for (auto _ : state) {
        FormatLogLine(++tick, [&line](auto... all) { return std::snprintf(line, sizeof line, all...); });
        benchmark::DoNotOptimize(line);
    }
}

/// Makes a short string, copies it and appends to the copy, as building a path does.
template <class String>
void BuildPath(benchmark::State& state) {
    const char* folder = "C:\\navaro\\maps\\na\\";
    for (auto _ : state) {
        // Hides the pointer's value from the compiler, so that it can't work out the literal's
        // length beforehand.
        benchmark::DoNotOptimize(folder);
        const String base(folder);
        String path(base);
        path += "grid_0412.dat";
        benchmark::DoNotOptimize(path.c_str());
    }
}

BENCHMARK(StringPrintf);
BENCHMARK(RuntimeSnprintf);
BENCHMARK(BuildPath<KIVustring>)->Name("StringBuildPath");
BENCHMARK(BuildPath<std::string>)->Name("StandardStringBuildPath");

const SpeedTarget g_printf("KIVustring::printf of a log line / snprintf", "StringPrintf", "RuntimeSnprintf",
                           1.5);
const SpeedTarget g_path("building a path in a KIVustring / std::string", "StringBuildPath",
                         "StandardStringBuildPath", SpeedTarget::kNoLimit);

}  // namespace
