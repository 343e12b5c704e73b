// GetAsset of an asset in a 10 MB scrambled archive, cold (read, unscramble, open, load, and
// close again), against reading the same file and copying its bytes, in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bundles/AssetBundleMgr.h"
#include "engine/Archive.h"
#include "engine/Engine.h"
#include "engine/TextAsset.h"
#include "common/DESEncrypt.h"
#include "manifest/LocalFile.h"
#include "support/Ratio.h"
#include "support/SampleContent.h"
#include "support/TempFolder.h"

namespace {

// 10u << 20 is 10,485,760 bytes, the size of the asset's content before the archive writer adds
// anything.
constexpr size_t kSize = 10u << 20;
const DESEncrypt::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// dir refers into folder, so folder must stay declared before it. Members are destroyed in reverse
// order, so the engine goes before the folder it was given paths in.
struct Fixture {
  bench_support::TempFolder folder{"bundles"};
  const std::filesystem::path& dir = folder.path();
  std::unique_ptr<engine::Engine> engine;
  std::string file;

  Fixture() {
    engine::EngineOptions options;
    options.dataPath = (dir / "data").string();
    options.packagePath = (dir / "package").string();
    options.echoLog = false;
    engine = std::make_unique<engine::Engine>(options);
    engine::ArchiveWriter writer;
    writer.Add("big", engine::AssetKind::Text, bench_support::SampleContent(kSize));
    std::vector<uint8_t> bytes = writer.Finish();
    // Apply changes the finished archive in place, and Init gets the same key. With two different
    // keys the loader could not undo the scrambling.
    DESEncrypt::Apply(bytes.data(), bytes.size(), kKey);
    DESEncrypt::Init(kKey);
    file = (dir / "data/File/pvp/big.vbn").string();
    LocalFile::Replace(file, bytes);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_GetAssetCold(benchmark::State& state) {
  // Called for its effect: the first call starts the engine and writes the archive, and it must
  // come before the loop so that neither is timed.
  Data();
  for (auto _ : state) {
    auto* asset = dynamic_cast<engine::TextAsset*>(AssetBundleMgr::GetAsset("big", "big", "pvp"));
    // The cast gives null for an asset of another type as well as for none.
    if (asset == nullptr || asset->bytes().size() != kSize) state.SkipWithError("the asset did not load");
    benchmark::DoNotOptimize(asset);
    AssetBundleMgr::UnLoadAssetBundle("big", "pvp");  // outside main/: closes, so the next is cold
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}

void BM_ReadAndCopy(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    // Both buffers are allocated inside the timed loop, so the yardstick includes that cost.
    std::vector<uint8_t> read = LocalFile::Read(f.file);
    std::vector<uint8_t> copy(read.begin(), read.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kSize));
}

// MinTime and UseRealTime become part of the run's name, as in
// "BM_ReadAndCopy/min_time:1.000/real_time". Changing either here means changing the names in main
// too.
BENCHMARK(BM_ReadAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GetAssetCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_GetAssetCold/min_time:1.000/real_time", "BM_ReadAndCopy/min_time:1.000/real_time",
        "time of a cold GetAsset of a 10 MB archive / time of reading and copying its file; goal <= 1.3"}});
}
