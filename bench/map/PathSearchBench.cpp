// The troop route search against its yardsticks, on the same request sets in the same run:
// the literal reference search, the same search over a plain rendering of the open-list sort
// (PlainOpenList), and for information a textbook A*. Then the differential run: a million
// requests that the fast search and the literal reference must answer identically.
//
//   bench_map                                      everything
//   bench_map --benchmark_filter=Differential      only the million-request comparison
//   bench_map --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//                                                  the ratios from the median of five runs,
//                                                  the searches taking turns
//   OUTPOST_DIFFERENTIAL_REQUESTS=N bench_map ...  another number of requests
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "LiteralPathFinder.h"
#include "PlainOpenList.h"
#include "RequestGenerator.h"
#include "TextbookAStar.h"
#include "map/PathSearch.h"
#include "map/TroopPathFinder.h"

namespace {

const TroopPathFinder& Tables() { return reference::FinderTables(); }

// One request made ready before timing: its record, the costs for its type, and the targets that
// are searched one after another.
struct Job {
  Extra record;
  PathCosts costs;
  std::vector<std::pair<int32_t, int32_t>> targets;
};

struct RequestSet {
  const char* name;
  int w, h;
  bool list;
  bool uniform;
};
constexpr RequestSet kSets[] = {
    {"random/31x25/single", 31, 25, false, false},    {"random/31x25/list24", 31, 25, true, false},
    {"random/128x128/single", 128, 128, false, false}, {"random/128x128/list24", 128, 128, true, false},
    {"uniform/31x25/single", 31, 25, false, true},    {"uniform/31x25/list24", 31, 25, true, true},
    {"uniform/128x128/single", 128, 128, false, true}, {"uniform/128x128/list24", 128, 128, true, true},
};

// A fixed request set per row: 64 single-target requests, or 8 requests of 24 targets.
const std::vector<Job>& Jobs(const RequestSet& set) {
  // Each set is built on first use and kept for the whole run, so the searches compared on a row
  // get the same jobs. Inserting into a std::map leaves references to its other values valid, so
  // earlier results of Jobs still hold.
  static std::map<std::tuple<int, int, bool, bool>, std::vector<Job>> sets;
  auto& jobs = sets[{set.w, set.h, set.list, set.uniform}];
  if (!jobs.empty()) return jobs;
  // A fixed seed per set makes the requests repeat from run to run. For width 31 it is 31007 for
  // random terrain with single targets, 31008 with lists, and 31508 for uniform terrain with
  // lists.
  std::mt19937_64 rng(7 + static_cast<uint64_t>(set.w) * 1000 + set.list + (set.uniform ? 500 : 0));
  reference::GeneratorShape shape;
  shape.fixedSize = true;
  // With fixedSize set, the width goes in as maxSide and the height as minSide.
  shape.maxSide = set.w;
  shape.minSide = set.h;
  shape.uniformTerrain = set.uniform;
  for (int i = 0; i < (set.list ? 8 : 64); ++i) {
    reference::GeneratedRequest generated = reference::RandomRequest(rng, shape);
    if (set.list) reference::GiveTargetList(generated, 24, rng);
    Job job;
    job.record.Init(generated.request, generated.width, generated.height);
    // Looked up here so that the timed searches which take costs do not pay for it.
    job.costs = Tables().CostsFor(job.record.type);
    if (set.list) {
      for (const Target& t : job.record.target_list) job.targets.emplace_back(t.x, t.y);
    } else {
      job.targets.emplace_back(job.record.tx, job.record.ty);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// Times one search over a whole set: an iteration runs every target of every job, which is 64
// searches for a single-target set and 8 * 24 = 192 for a list set. The count of searches, not of
// iterations, goes into the counters, so rows of both kinds compare.
template <class Search>
void RunSet(benchmark::State& state, const RequestSet& set, Search&& search) {
  const auto& jobs = Jobs(set);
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

// Open is the only difference between the Fast and PlainSort rows. The search object lives outside
// the timed loop and is used again for each request.
template <class Open>
void Exact(benchmark::State& state, const RequestSet& set) {
  BasicPathSearch<Open> search;
  RunSet(state, set, [&](const Job& j, int32_t tx, int32_t ty) { return search.Find(j.record, j.costs, tx, ty).size(); });
}
// The reference takes the record alone, so unlike the other searches it gets no costs from the
// job.
void Literal(benchmark::State& state, const RequestSet& set) {
  reference::LiteralPathFinder literal;
  RunSet(state, set, [&](const Job& j, int32_t tx, int32_t ty) { return literal.get_path(j.record, tx, ty).size(); });
}
void Textbook(benchmark::State& state, const RequestSet& set) {
  TextbookAStar astar;
  RunSet(state, set, [&](const Job& j, int32_t tx, int32_t ty) { return astar.Find(j.record, j.costs, tx, ty); });
}

// The million-request comparison, split over a few threads: the mixed requests of the
// generator, then a quarter as many again on uniform terrain, on grids of up to 128 x 128.
void Differential(benchmark::State& state) {
  const char* env = std::getenv("OUTPOST_DIFFERENTIAL_REQUESTS");
  const long requests = env != nullptr ? std::strtol(env, nullptr, 10) : 1000000;
  // The uniform requests come on top: 1,000,000 mixed ones bring 250,000 more, 1,250,000 in all.
  const long uniform = requests / 4;
  const char* jobsEnv = std::getenv("OUTPOST_JOBS");
  // OUTPOST_JOBS is not held to the cap of 8. hardware_concurrency may return 0 when it cannot
  // tell, and max lifts that to 1.
  const unsigned threads = std::max(1u, jobsEnv != nullptr ? static_cast<unsigned>(std::atoi(jobsEnv))
                                                           : std::min(8u, std::thread::hardware_concurrency()));
  reference::GeneratorShape uniformShape;
  uniformShape.maxSide = 128;
  uniformShape.uniformTerrain = true;
  for (auto _ : state) {
    std::atomic<long> mismatches = 0;
    std::mutex report;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      // t is captured by value because the loop goes on changing it while the threads run. The
      // rest can be captured by reference, since the threads are joined before those variables go
      // away.
      workers.emplace_back([&, t] {
        // Each thread has its own two searches, so no search object is used by two threads at
        // once.
        reference::LiteralPathFinder literal;
        PathSearch fast;
        auto compare = [&](std::mt19937_64& rng, const reference::GeneratorShape& shape, const char* kind, long i) {
          reference::GeneratedRequest generated = reference::RandomRequest(rng, shape);
          Extra record;
          record.Init(generated.request, generated.width, generated.height);
          // Compares the whole routes, not just their lengths.
          if (fast.Find(record, Tables().CostsFor(record.type), record.tx, record.ty) ==
              literal.get_path(record, record.tx, record.ty)) {
            return;
          }
          // The increment hands each old value to one thread only, so at most ten mismatches are
          // printed while all are counted.
          if (mismatches++ < 10) {
            std::lock_guard lock(report);
            std::fprintf(stderr, "MISMATCH thread %u %s request %ld: %d x %d from (%d, %d) to (%d, %d), type %d, boat %d, direction %d, max_g %d\n",
                         t, kind, i, record.width, record.height, record.fx, record.fy, record.tx, record.ty,
                         record.type, record.boat, record.direction, record.max_g);
          }
        };
        // Seeds depend on the thread number alone: 1000003 for thread 0, 2000006 for thread 1. The
        // same number of threads therefore repeats the same requests, and another number gives a
        // different selection.
        std::mt19937_64 rng(1000003 * (t + 1));
        // The threads take turns through the numbers: with 8 threads, thread 3 does 3, 11, 19 and
        // so on, so each number is done once. The number only labels a request in the report; its
        // content comes from the generator's state.
        for (long i = t; i < requests; i += threads) compare(rng, {}, "mixed", i);
        std::mt19937_64 uniformRng(2000003 * (t + 1));
        for (long i = t; i < uniform; i += threads) compare(uniformRng, uniformShape, "uniform", i);
      });
    }
    // All threads must have ended before the total is read.
    for (auto& w : workers) w.join();
    state.counters["requests"] = static_cast<double>(requests + uniform);
    state.counters["uniform"] = static_cast<double>(uniform);
    state.counters["mismatches"] = static_cast<double>(mismatches.load());
    // The error also sets failed in RatioReporter, which makes the program exit with 1.
    if (mismatches > 0) state.SkipWithError("the fast search and the literal reference disagree");
  }
}

// Collects the per-search times of every run, to print the ratios of the medians after the
// table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) failed = true;
      // Skips the mean, median and similar rows that the library adds for repetitions, so that
      // Median works on single runs only.
      if (run.run_type != Run::RT_Iteration) continue;
      auto it = run.counters.find("per_search");
      // The key is the registered name, the same text that main puts together for its lookups. The
      // counter is in seconds, so 0.000025 is kept as 25 microseconds.
      if (it != run.counters.end()) times[run.run_name.function_name].push_back(it->second.value * 1e6);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Works on a copy, because nth_element reorders its input. For an even count it takes the upper
  // of the two middle values: 1, 2, 3, 4 gives 3. A name that never ran gives 0.
  double Median(const std::string& name) const {
    auto it = times.find(name);
    if (it == times.end() || it->second.empty()) return 0;
    std::vector<double> v = it->second;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> times;
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  for (const RequestSet& s : kSets) {
    // The names must stay kind plus set name, since the table at the end looks them up that way.
    // The unit only affects the library's own table; the ratios come from per_search.
    benchmark::RegisterBenchmark((std::string("Fast/") + s.name).c_str(), Exact<OpenList>, s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("PlainSort/") + s.name).c_str(), Exact<PlainOpenList>, s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("Literal/") + s.name).c_str(), Literal, s)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Textbook/") + s.name).c_str(), Textbook, s)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("Differential/million", Differential)->Iterations(1)->Unit(benchmark::kSecond);
  // Takes the library's own flags out of argv, and must come before the run for a filter or
  // repetitions to count.
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nmicroseconds per search (the median of the runs), and how many times faster the fast search is\n");
  std::printf("%-24s %10s %10s %10s %10s %11s %11s %11s\n", "request set", "fast", "plain sort", "literal", "textbook",
              "vs plain", "vs literal", "vs textbook");
  for (const RequestSet& s : kSets) {
    auto get = [&](const char* kind) { return reporter.Median(std::string(kind) + s.name); };
    const double fast = get("Fast/"), plain = get("PlainSort/"), literal = get("Literal/"), textbook = get("Textbook/");
    // A set whose fast search was filtered out has no row, which also keeps the divisions below
    // from dividing by zero. Another search that was left out shows as 0.00.
    if (fast <= 0) continue;
    std::printf("%-24s %10.2f %10.2f %10.2f %10.2f %10.2fx %10.2fx %10.2fx\n", s.name, fast, plain, literal, textbook,
                plain / fast, literal / fast, textbook / fast);
  }
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
