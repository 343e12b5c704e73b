// The troop route search against the literal reference (and, for information, a textbook
// A*), on the same request sets in the same run; then the differential run: a million random
// requests that both searches must answer identically.
//
//   bench_map                                      everything
//   bench_map --benchmark_filter=Differential      only the million-request comparison
//   OUTPOST_DIFFERENTIAL_REQUESTS=N bench_map ...  another number of requests
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "LiteralPathFinder.h"
#include "RequestGenerator.h"
#include "TextbookAStar.h"
#include "map/PathSearch.h"
#include "map/TroopPathFinder.h"

namespace {

const TroopPathFinder& Tables() { return reference::FinderTables(); }

struct Job {
  Extra record;
  PathCosts costs;
  std::vector<std::pair<int32_t, int32_t>> targets;
};

// A fixed request set per grid: 64 single-target requests, or 8 requests of 24 targets.
const std::vector<Job>& Jobs(int width, int height, bool list) {
  static std::map<std::tuple<int, int, bool>, std::vector<Job>> sets;
  auto& jobs = sets[{width, height, list}];
  if (!jobs.empty()) return jobs;
  std::mt19937_64 rng(7 + static_cast<uint64_t>(width) * 1000 + list);
  reference::GeneratorShape shape;
  shape.fixedSize = true;
  shape.maxSide = width;
  shape.minSide = height;
  for (int i = 0; i < (list ? 8 : 64); ++i) {
    reference::GeneratedRequest generated = reference::RandomRequest(rng, shape);
    if (list) reference::GiveTargetList(generated, 24, rng);
    Job job;
    job.record.Init(generated.request, generated.width, generated.height);
    job.costs = Tables().CostsFor(job.record.type);
    if (list) {
      for (const Target& t : job.record.target_list) job.targets.emplace_back(t.x, t.y);
    } else {
      job.targets.emplace_back(job.record.tx, job.record.ty);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

template <class Search>
void RunSet(benchmark::State& state, int width, int height, bool list, Search&& search) {
  const auto& jobs = Jobs(width, height, list);
  int64_t searches = 0;
  for (auto _ : state) {
    for (const Job& job : jobs) {
      for (const auto& [tx, ty] : job.targets) {
        benchmark::DoNotOptimize(search(job, tx, ty));
        ++searches;
      }
    }
  }
  // Seconds per search (shown scaled); the ratios below are taken from it.
  state.counters["per_search"] =
      benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(searches);
}

void Fast(benchmark::State& state, int w, int h, bool list) {
  PathSearch search;
  RunSet(state, w, h, list, [&](const Job& j, int32_t tx, int32_t ty) { return search.Find(j.record, j.costs, tx, ty).size(); });
}
void Literal(benchmark::State& state, int w, int h, bool list) {
  reference::LiteralPathFinder literal;
  RunSet(state, w, h, list, [&](const Job& j, int32_t tx, int32_t ty) { return literal.get_path(j.record, tx, ty).size(); });
}
void Textbook(benchmark::State& state, int w, int h, bool list) {
  TextbookAStar astar;
  RunSet(state, w, h, list, [&](const Job& j, int32_t tx, int32_t ty) { return astar.Find(j.record, j.costs, tx, ty); });
}

// The million-request comparison, split over a few threads.
void Differential(benchmark::State& state) {
  const char* env = std::getenv("OUTPOST_DIFFERENTIAL_REQUESTS");
  const long requests = env != nullptr ? std::strtol(env, nullptr, 10) : 1000000;
  const char* jobsEnv = std::getenv("OUTPOST_JOBS");
  const unsigned threads = std::max(1u, jobsEnv != nullptr ? static_cast<unsigned>(std::atoi(jobsEnv))
                                                           : std::min(8u, std::thread::hardware_concurrency()));
  for (auto _ : state) {
    std::atomic<long> mismatches = 0;
    std::mutex report;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        reference::LiteralPathFinder literal;
        PathSearch fast;
        std::mt19937_64 rng(1000003 * (t + 1));
        for (long i = t; i < requests; i += threads) {
          reference::GeneratedRequest generated = reference::RandomRequest(rng);
          Extra record;
          record.Init(generated.request, generated.width, generated.height);
          if (fast.Find(record, Tables().CostsFor(record.type), record.tx, record.ty) ==
              literal.get_path(record, record.tx, record.ty)) {
            continue;
          }
          if (mismatches++ < 10) {
            std::lock_guard lock(report);
            std::fprintf(stderr, "MISMATCH thread %u request %ld: %d x %d from (%d, %d) to (%d, %d), type %d, boat %d, direction %d, max_g %d\n",
                         t, i, record.width, record.height, record.fx, record.fy, record.tx, record.ty, record.type,
                         record.boat, record.direction, record.max_g);
          }
        }
      });
    }
    for (auto& w : workers) w.join();
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["mismatches"] = static_cast<double>(mismatches.load());
    if (mismatches > 0) state.SkipWithError("the fast search and the literal reference disagree");
  }
}

struct Case {
  const char* name;
  int w, h;
  bool list;
};
constexpr Case kCases[] = {{"31x25/single", 31, 25, false},
                           {"31x25/list24", 31, 25, true},
                           {"128x128/single", 128, 128, false},
                           {"128x128/list24", 128, 128, true}};

// Collects the per-search times, to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("per_search");
      if (it != run.counters.end()) times[run.benchmark_name()] = it->second.value * 1e6;
      if (run.error_occurred) failed = true;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("Fast/") + c.name).c_str(), Fast, c.w, c.h, c.list)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("Literal/") + c.name).c_str(), Literal, c.w, c.h, c.list)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Textbook/") + c.name).c_str(), Textbook, c.w, c.h, c.list)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("Differential/million", Differential)->Iterations(1)->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-16s %14s %14s %14s %10s %10s\n", "request set", "fast us", "literal us", "textbook us",
              "lit/fast", "text/fast");
  for (const Case& c : kCases) {
    auto get = [&](const char* kind) {
      auto it = reporter.times.find(std::string(kind) + c.name);
      return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double fast = get("Fast/"), literal = get("Literal/"), textbook = get("Textbook/");
    if (fast <= 0) continue;
    std::printf("%-16s %14.2f %14.2f %14.2f %9.1fx %9.2fx\n", c.name, fast, literal, textbook, literal / fast,
                textbook / fast);
  }
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
