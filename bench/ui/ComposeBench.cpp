// A 2048 × 1872 map picture from 64 × 64 atlas blocks: a bottom layer over every cell and two
// overlays, composed and made into a texture through Utils, against a plain scalar loop over
// float arrays of the same size doing the same work; and the resident memory of start-up with
// the two layers reserved.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/Ratio.h"
#include "support/TempFolder.h"
#include "ui/Utils.h"
#include "ui/lua_ui.h"

namespace {

constexpr int kW = 2048, kH = 1872, kBlock = 64;
// Rounded up: 1872 / 64 is 29.25, so there are 30 rows, and the last one starts at 1856 with only
// 16 pixel rows inside the picture.
constexpr int kCellsX = kW / kBlock, kCellsY = (kH + kBlock - 1) / kBlock;

// The overlays cover every second cell and every third column.
bool InFirstOverlay(int x, int y) { return (x + y) % 2 == 0; }
// The unused second parameter gives both tests one signature, so the compose loops can run over
// their addresses.
bool InSecondOverlay(int x, int) { return x % 3 == 0; }

// Utils keeps its source atlas in static members, and the constructor points them at this
// fixture's atlas. A Fixture must therefore stay alive for as long as anything is composed, by
// Utils or by ScalarTarget.
struct Fixture {
  bench_support::TempFolder folder{"ui"};
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<engine::Texture> atlas;

  Fixture() {
    engine::EngineOptions options;
    options.dataPath = (folder.path() / "data").string();
    options.packagePath = (folder.path() / "package").string();
    options.echoLog = false;
    engine = std::make_unique<engine::Engine>(options);
    // 8 × 2 blocks: terrain below, overlays with every alpha above.
    atlas = std::make_shared<engine::Texture>(8 * kBlock, 2 * kBlock);
    for (int y = 0; y < atlas->height(); ++y) {
      for (int x = 0; x < atlas->width(); ++x) {
        // Along a row the alpha grows by 7 modulo 256. As 7 and 256 share no factor, the 512
        // pixels of a row meet each alpha value twice, so both the blending and the opaque case
        // are exercised.
        const uint8_t a = y < kBlock ? uint8_t{255} : static_cast<uint8_t>((x * 7 + y * 3) % 256);
        atlas->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y * 2), static_cast<uint8_t>(x ^ y), a});
      }
    }
    Utils::textureMain = atlas.get();
    Utils::mainWidth = atlas->width();
    Utils::mainHeight = atlas->height();
    Utils::mainColors = atlas->GetPixels();
  }
};

engine::Rect Source(int column, int row) {
  return {static_cast<float>(column * kBlock), static_cast<float>(row * kBlock), kBlock, kBlock};
}
engine::Rect Cell(int x, int y) {
  return {static_cast<float>(x * kBlock), static_cast<float>(y * kBlock), kBlock, kBlock};
}

// The order matters: prepare the size, fill the bottom layer, then for each overlay clear the
// upper layer, copy into it and merge it down, and only then make the texture.
std::shared_ptr<engine::Texture> ComposeWithUtils() {
  Utils::PrepareTarget(kW, kH);
  Utils::SetIsBottomTarget(true);
  // The terrain block shifts by one from row to row: cell (9, 2) takes column 11 % 8 = 3.
  for (int y = 0; y < kCellsY; ++y) {
    for (int x = 0; x < kCellsX; ++x) Utils::CopyPixels(Source((x + y) % 8, 0), Cell(x, y));
  }
  for (auto covered : {&InFirstOverlay, &InSecondOverlay}) {
    // Repeated for each overlay because it clears the upper layer; otherwise the first overlay's
    // pixels would be blended a second time with the second.
    Utils::SetIsBottomTarget(false);
    for (int y = 0; y < kCellsY; ++y) {
      for (int x = 0; x < kCellsX; ++x) {
        if (covered(x, y)) Utils::CopyPixels(Source(x % 8, 1), Cell(x, y));
      }
    }
    Utils::FinishOneTarget();
  }
  return Utils::CreateTargetTexture();
}

// The same work as plain loops: value by value, channel by channel.
struct ScalarTarget {
  // Both layers are members, so they are allocated once, outside the timed loop, and reused by
  // each Compose.
  std::vector<engine::Color> bottom = std::vector<engine::Color>(static_cast<size_t>(kW) * kH);
  std::vector<engine::Color> upper = std::vector<engine::Color>(static_cast<size_t>(kW) * kH);

  void Copy(std::vector<engine::Color>& layer, engine::Rect from, engine::Rect to) {
    const int toX = static_cast<int>(to.x), toY = static_cast<int>(to.y);
    // Clips at the right and bottom edges only. For the last row of cells toY is 1856, so h =
    // min(64, 1872 - 1856) = 16; without this the copy would run past the end of the layer.
    const int w = std::min(static_cast<int>(to.width), kW - toX), h = std::min(static_cast<int>(to.height), kH - toY);
    for (int i = 0; i < h; ++i) {
      for (int j = 0; j < w; ++j) {
        layer[static_cast<size_t>((toY + i) * kW + toX + j)] =
            Utils::mainColors[static_cast<size_t>((static_cast<int>(from.y) + i) * Utils::mainWidth + static_cast<int>(from.x) + j)];
      }
    }
  }
  std::shared_ptr<engine::Texture> Compose() {
    // The terrain covers every pixel, so nothing of the previous Compose shows through and the
    // bottom layer needs no clearing.
    for (int y = 0; y < kCellsY; ++y) {
      for (int x = 0; x < kCellsX; ++x) Copy(bottom, Source((x + y) % 8, 0), Cell(x, y));
    }
    for (auto covered : {&InFirstOverlay, &InSecondOverlay}) {
      // Transparent black has alpha 0, which makes the blend below leave uncovered pixels as they
      // are.
      for (auto& c : upper) c = {0, 0, 0, 0};
      for (int y = 0; y < kCellsY; ++y) {
        for (int x = 0; x < kCellsX; ++x) {
          if (covered(x, y)) Copy(upper, Source(x % 8, 1), Cell(x, y));
        }
      }
      for (size_t i = 0; i < bottom.size(); ++i) {
        const float a = upper[i].a;
        // Below full alpha only the colour channels are mixed: with a = 0.25, a bottom red of 0.8
        // and an upper red of 0.4 give 0.6 + 0.1 = 0.7. The bottom's own alpha stays at the
        // terrain's 1. An opaque pixel replaces the bottom whole.
        if (a < 1) {
          bottom[i].r = (1 - a) * bottom[i].r + a * upper[i].r;
          bottom[i].g = (1 - a) * bottom[i].g + a * upper[i].g;
          bottom[i].b = (1 - a) * bottom[i].b + a * upper[i].b;
        } else {
          bottom[i] = upper[i];
        }
      }
    }
    auto texture = std::make_shared<engine::Texture>(kW, kH, engine::TextureFormat::RGBA32, false);
    std::vector<uint8_t> rgba(bottom.size() * 4);
    for (size_t i = 0; i < bottom.size(); ++i) {
      const engine::Color32 c = engine::Color32::From(bottom[i]);
      rgba[i * 4] = c.r, rgba[i * 4 + 1] = c.g, rgba[i * 4 + 2] = c.b, rgba[i * 4 + 3] = c.a;
    }
    texture->SetRGBA(rgba);
    texture->Apply();
    return texture;
  }
};

void BM_ComposeUtils(benchmark::State& state) {
  Fixture f;
  ScalarTarget reference;
  // Compared once, before timing: the ratio means something only if both ways produce the same
  // picture, byte for byte.
  if (ComposeWithUtils()->GetPixels32() != reference.Compose()->GetPixels32()) {
    state.SkipWithError("Utils and the scalar loops disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ComposeWithUtils());
  // The value is the pixel count of one picture; the flag multiplies it by the iterations and
  // divides by the time. At 10 ms a picture, 3833856 pixels show as about 383M/s.
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(kW) * kH, benchmark::Counter::kIsIterationInvariantRate,
                                                  benchmark::Counter::OneK::kIs1000);
}

void BM_ComposeScalarReference(benchmark::State& state) {
  Fixture f;
  ScalarTarget reference;
  for (auto _ : state) benchmark::DoNotOptimize(reference.Compose());
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(kW) * kH, benchmark::Counter::kIsIterationInvariantRate,
                                                  benchmark::Counter::OneK::kIs1000);
}

// The kernel gives VmRSS in kB, so a line with 51200 kB returns 50. stod skips the blanks before
// the number and stops at the unit. Without such a line the result is -1.
double ResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

// Start-up as the program does it (engine, Lua state with the engine's and Utils's script
// face) with the two layers reserved since static initialisation: how much is resident, and how
// much more one 256 × 256 picture makes resident.
void BM_ResidentMemoryWithLayersReserved(benchmark::State& state) {
  Fixture f;
  script::State lua;
  script::RegisterEngine(lua);
  RegisterLuaUi(lua);
  double startup = 0, picture = 0;
  for (auto _ : state) {
    // Read before PrepareTarget, since memory that is only reserved becomes resident when it is
    // first written. A second iteration would find those pages already resident, hence the single
    // one at registration.
    startup = ResidentMB();
    Utils::PrepareTarget(256, 256);
    Utils::SetIsBottomTarget(false);  // clears 256 × 256 values of the upper layer
    picture = ResidentMB() - startup;
  }
  state.counters["resident_MB"] = startup;
  state.counters["reserved_MB"] = 2.0 * Utils::kLayerCapacity * sizeof(engine::Color) / (1024.0 * 1024.0);
  state.counters["picture_256_MB"] = picture;
  // Printed for comparison only; no check fails when the resident memory exceeds it.
  state.counters["budget_MB"] = 80;
}

}  // namespace

// First, while nothing has written to the layers yet.
BENCHMARK(BM_ResidentMemoryWithLayersReserved)->Iterations(1);
// MinTime(2) adds "/min_time:2.000" to the name, and main looks the result up under exactly that
// name.
BENCHMARK(BM_ComposeUtils)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ComposeScalarReference)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_ComposeUtils/min_time:2.000", "BM_ComposeScalarReference/min_time:2.000",
        "time of Utils / time of the scalar loops; goal <= 0.5"}});
}
