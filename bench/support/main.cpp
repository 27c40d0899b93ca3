// Runs the benchmarks one speed target at a time, and prints each target's row as soon as it is measured,
// then the whole table of them. Each figure is the best of its repetitions, which is the one least disturbed
// by the rest of the machine; the repetitions of a target's two benchmarks run interleaved, so that both meet
// the same load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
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

    /// The machine is described once, not before each target's run.
    bool ReportContext(const Context& context) override {
        if (m_described) return true;
        m_described = true;
        return ConsoleReporter::ReportContext(context);
    }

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

    /// Prints the row, unless a figure of it was filtered out of this run.
    void PrintRow(const Row& row) const {
        const auto ours = m_figures.find({row.ours, row.counter});
        const auto peer = m_figures.find({row.peer, row.counter});
        if (ours == m_figures.end() || peer == m_figures.end()) return;

        const double ratio = ours->second / peer->second;
        std::printf("| %s | %s | %s | %.3f | ", row.title.c_str(),
                    FormatFigure(ours->second, row.counter.empty()).c_str(),
                    FormatFigure(peer->second, row.counter.empty()).c_str(), ratio);
        if (row.limit == SpeedTarget::kNoLimit) {
            std::printf("| |\n");
        } else {
            std::printf("%.3g | %s |\n", row.limit, ratio <= row.limit ? "yes" : "NO");
        }
        std::fflush(stdout);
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

    std::map<Key, double> m_figures;
    bool m_failed = false;
    bool m_described = false;
};

void ListBenchmarks(const char* program, bool list) {
    std::string flag = std::string("--benchmark_list_tests=") + (list ? "true" : "false");
    int argc = 2;
    char* argv[] = {const_cast<char*>(program), flag.data(), nullptr};
    benchmark::Initialize(&argc, argv);
}

/// The full names of the benchmarks that the program's filter takes, in their order.
std::vector<std::string> FilteredBenchmarks(const char* program) {
    std::ostringstream listing;
    benchmark::ConsoleReporter lister;
    lister.SetOutputStream(&listing);
    ListBenchmarks(program, true);
    benchmark::RunSpecifiedBenchmarks(&lister);
    ListBenchmarks(program, false);
    std::vector<std::string> names;
    std::istringstream lines(listing.str());
    for (std::string name; std::getline(lines, name);) names.push_back(name);
    return names;
}

/// `name` is the benchmark that a row calls `shortName`, or a variant of it.
bool IsNamed(const std::string& name, const std::string& shortName) {
    return name.starts_with(shortName) && (name.size() == shortName.size() || name[shortName.size()] == '/');
}

/// A filter that takes exactly the named benchmarks.
std::string ExactFilter(const std::vector<std::string>& names) {
    std::string filter = "^(";
    for (const std::string& name : names) {
        if (&name != &names.front()) filter += '|';
        for (const char c : name) {
            if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos) filter += '\\';
            filter += c;
        }
    }
    return filter + ")$";
}

/// Runs the benchmarks of each row that are still to run, together, and prints the row; then those of no row.
void RunRowByRow(const char* program, TargetReporter& reporter) {
    std::vector<std::string> left = FilteredBenchmarks(program);
    const auto runThose = [&](const auto& belongs) {
        std::vector<std::string> group;
        for (auto name = left.begin(); name != left.end();) {
            if (belongs(*name)) {
                group.push_back(*name);
                name = left.erase(name);
            } else {
                ++name;
            }
        }
        if (!group.empty()) benchmark::RunSpecifiedBenchmarks(&reporter, ExactFilter(group));
    };
    for (const Row& row : Rows()) {
        runThose([&](const std::string& name) { return IsNamed(name, row.ours) || IsNamed(name, row.peer); });
        reporter.PrintRow(row);
    }
    runThose([](const std::string&) { return true; });
}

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
    kiv::bench::RunRowByRow(argv[0], reporter);
    reporter.PrintTable();
    return reporter.Failed() ? 1 : 0;
}
