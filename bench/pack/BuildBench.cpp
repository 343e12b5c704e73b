// outpost-pack build of a generated tree of 500 files, 50 MB, against `xz --format=lzma` of
// the same files run one after another, in the same run. The build uses every core.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ContentBuilder.h"
#include "manifest/LocalFile.h"
#include "support/FileRates.h"
#include "support/Ratio.h"
#include "support/SampleContent.h"
#include "support/TempFolder.h"

namespace {

constexpr size_t kFiles = 500;
// Integer division gives 52428800 / 500 = 104857 bytes a file, so the tree is 300 bytes short of
// 50 MiB; Rates multiplies this rounded size, so it counts the bytes really there.
constexpr size_t kFileSize = (50u << 20) / kFiles;

struct Fixture {
  bench_support::TempFolder folder{"pack"};
  const std::filesystem::path& dir = folder.path();
  Fixture() {
    for (size_t i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "main/data/f%03zu.bin", i);
      // A seed per file keeps the contents different from each other, yet the same in each run.
      LocalFile::Replace((dir / "content" / name).string(), bench_support::SampleContent(kFileSize, 1000 + i));
    }
  }
};

// Built on the first call and shared by both benchmarks, which call it before their timed loops;
// the folder goes at program exit.
Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void Rates(benchmark::State& state) { bench_support::FileRates(state, kFiles, kFiles * kFileSize); }

void BM_Build(benchmark::State& state) {
  Fixture& f = Data();
  pack::BuildOptions o;
  o.source = f.dir / "content";
  o.server = f.dir / "server";
  o.version = 1;
  o.key.fill(7);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(o.server);  // nothing to take over: every file is compressed
    state.ResumeTiming();
    const pack::BuildSummary s = pack::BuildContent(o);
    // Any count but 503 marks the run as failed, so a build that skipped files can't pass for a
    // fast one.
    if (s.changed != kFiles + 3) state.SkipWithError("not every file was built");
  }
  Rates(state);
}

void BM_XzOneAfterAnother(benchmark::State& state) {
  Fixture& f = Data();
  const std::string out = (f.dir / "xz").string();
  // Without `|| exit 1` the loop's status would be that of the last file alone, and an earlier xz
  // failure would go unnoticed.
  const std::string command = "mkdir -p " + out + " && for p in " + (f.dir / "content/main/data").string() +
                              "/*.bin; do xz --format=lzma -6 -c \"$p\" > " + out + "/$(basename \"$p\").lzma || exit 1; done";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("xz failed");
  }
  Rates(state);
}

// Wall time is needed because the work runs in child processes here and on several cores in
// BM_Build. Iterations and UseRealTime also become part of the benchmark's name, which main
// repeats letter for letter; a mismatch drops the ratio without a message.
BENCHMARK(BM_XzOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_Build/iterations:2/real_time", "BM_XzOneAfterAnother/iterations:2/real_time",
        "time of outpost-pack build / time of xz --format=lzma file after file; goal < 1"}});
}
