#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Console output, plus one line per pair "ours vs reference" with the ratio of their rates,
// both measured in this run. A pair is named by the benchmark names with the same argument.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string ours, reference, counter;  // counter: "bytes_per_second" or "items_per_second"
  };
  explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      for (const auto& [name, counter] : run.counters) rates_[run.benchmark_name()][name] = counter.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratios (ours / reference, same run):\n");
    for (const auto& [name, counters] : rates_) {
      if (name.find("_stddev") != std::string::npos || name.find("_cv") != std::string::npos) continue;
      for (const Pair& p : pairs_) {
        if (name.rfind(p.ours, 0) != 0) continue;
        std::string suffix = name.substr(p.ours.size());
        auto ref = rates_.find(p.reference + suffix);
        if (ref == rates_.end()) continue;
        double a = counters.count(p.counter) ? counters.at(p.counter) : 0;
        double b = ref->second.count(p.counter) ? ref->second.at(p.counter) : 0;
        if (b > 0) std::printf("  %s%s: %.3fx %s\n", p.ours.c_str(), suffix.c_str(), a / b, p.reference.c_str());
      }
    }
  }

 private:
  std::vector<Pair> pairs_;
  std::map<std::string, std::map<std::string, double>> rates_;
};
