// Runs the benchmarks, then prints one table of the speed targets. Each figure is the best of its
// repetitions, which is the one least disturbed by the rest of the machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/speed_target.h"

namespace kiv::bench {
namespace {

struct Row {
    std::string title;
    std::string ours;
    std::string peer;
    double limit;
    std::string counter;
};

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

std::string FormatFigure(double value, bool isTime) {
    const char* unit = "";
    if (isTime) {
        for (const char* larger : {" ns", " us", " ms", " s"}) {
            if (*unit) value /= 1000;
            unit = larger;
            if (value < 999.5) break;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, value < 999.5 ? "%.3g%s" : "%.0f%s", value, unit);
    return text;
}

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                m_failed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                Record(run);
            } else if (run.aggregate_name == "median") {
                ConsoleReporter::ReportRuns({run});
            }
        }
    }

    void PrintTable() const {
        std::printf("\n| target | ours | peer | ratio | limit | met |\n|---|--:|--:|--:|--:|---|\n");
        for (const Row& row : Rows()) PrintRow(row);
    }

    bool Failed() const { return m_failed; }

private:
    using Key = std::pair<std::string, std::string>;  // benchmark and counter; no counter is the time

    void Record(const Run& run) {
        std::string name = run.run_name.function_name;
        for (const std::string& part : {run.run_name.args, run.run_name.threads}) {
            if (!part.empty()) name += "/" + part;
        }
        KeepLeast({name, ""}, run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations));
        for (const auto& [counter, value] : run.counters) KeepLeast({name, counter}, value);
    }

    void KeepLeast(const Key& key, double value) {
        double& least = m_figures.try_emplace(key, value).first->second;
        least = std::min(least, value);
    }

    void PrintRow(const Row& row) const {
        const auto ours = m_figures.find({row.ours, row.counter});
        const auto peer = m_figures.find({row.peer, row.counter});
        if (ours == m_figures.end() || peer == m_figures.end()) return;  // filtered out of this run

        const double ratio = ours->second / peer->second;
        std::printf("| %s | %s | %s | %.3f | ", row.title.c_str(),
                    FormatFigure(ours->second, row.counter.empty()).c_str(),
                    FormatFigure(peer->second, row.counter.empty()).c_str(), ratio);
        if (row.limit == SpeedTarget::kNoLimit) {
            std::printf("| |\n");
        } else {
            std::printf("%.3g | %s |\n", row.limit, ratio <= row.limit ? "yes" : "NO");
        }
    }

    std::map<Key, double> m_figures;
    bool m_failed = false;
};

}  // namespace

SpeedTarget::SpeedTarget(const char* title, const char* ours, const char* peer, double limit,
                         const char* counter) {
    Rows().push_back({title, ours, peer, limit, counter ? counter : ""});
}

}  // namespace kiv::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kiv::bench::TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    return reporter.Failed() ? 1 : 0;
}
