// The update's two hot paths against the standard tools on the same 50 MB in the same run:
// decoding a single-file container (against `xz --format=lzma -dc`) and the MD5 of a
// download (against `md5sum`). The tools run as processes and read the file from disk, so
// every benchmark is timed in real time; our time and the tool's are printed as a ratio at
// the end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bundles/AssetBundleUtility.h"
#include "support/Ratio.h"
#include "support/SampleContent.h"
#include "support/TempFolder.h"
#include "update/LzmaHelper.h"

namespace {

constexpr size_t kSize = 50u << 20;

struct Fixture {
  bench_support::TempFolder folder{"update"};
  const std::filesystem::path& dir = folder.path();
  std::vector<uint8_t> plain;
  std::vector<uint8_t> container;
  std::string plainPath;
  std::string containerPath;

  Fixture() {
    plain = bench_support::SampleContent(kSize);
    container = LzmaHelper::ZipBuffer(plain, 1);
    plainPath = (dir / "plain.bin").string();
    containerPath = (dir / "plain.bin.lzma").string();
    std::ofstream(plainPath, std::ios::binary).write(reinterpret_cast<const char*>(plain.data()),
                                                     static_cast<std::streamsize>(plain.size()));
    std::ofstream(containerPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(container.data()), static_cast<std::streamsize>(container.size()));
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void Run(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}

void BM_UnzipBuffer(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    std::vector<uint8_t> out = LzmaHelper::UnzipBuffer(f.container);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}

void BM_XzDecode(benchmark::State& state) { Run(state, "xz --format=lzma -dc " + Data().containerPath + " > /dev/null"); }

void BM_GetMd5ByBuffer(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(AssetBundleUtility::GetMd5ByBuffer(f.plain));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}

void BM_Md5sum(benchmark::State& state) { Run(state, "md5sum " + Data().plainPath + " > /dev/null"); }

BENCHMARK(BM_UnzipBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_XzDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_GetMd5ByBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

// Speed goal: at least 0.9x the tool's, i.e. a time ratio of at most 1.11.
int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_UnzipBuffer/iterations:5/real_time", "BM_XzDecode/iterations:5/real_time",
        "time of UnzipBuffer / time of xz --format=lzma -dc; goal <= 1.11"},
       {"BM_GetMd5ByBuffer/iterations:10/real_time", "BM_Md5sum/iterations:10/real_time",
        "time of GetMd5ByBuffer / time of md5sum; goal <= 1.11"}});
}
