#pragma once
// A main() for benchmark programs that compare our code with a reference measured in the
// same run: after the usual report it prints, for each pair, how the two compare.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& times() const { return times_; }

 private:
  std::map<std::string, double> times_;
};

struct Pair {
  std::string ours;
  std::string reference;
  std::string meaning;  // what the ratio says, e.g. "time of ours / time of the reference"
};

// Runs the benchmarks and prints "ours / reference = x" for every pair that ran.
inline int RunWithRatios(int argc, char** argv, const std::vector<Pair>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const auto& p : pairs) {
    auto a = reporter.times().find(p.ours), b = reporter.times().find(p.reference);
    if (a == reporter.times().end() || b == reporter.times().end() || b->second == 0) continue;
    std::printf("ratio %-44s %6.2fx  (%s)\n", (p.ours + " / " + p.reference).c_str(), a->second / b->second,
                p.meaning.c_str());
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
