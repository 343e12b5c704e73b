// A hot update of 500 files / 50 MB by outpost itself, from Debian's nginx on loop-back, against
// `curl --parallel --parallel-max 6` fetching the same files and `xz --format=lzma -d` of each, in
// the same run; and the longest frame of a script doing per-frame work while that update runs,
// against the same script without an update. The frames are not paced (--fixed-dt), so a frame
// lasts what its work takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "ContentBuilder.h"
#include "ScriptPacker.h"
#include "SettingsTemplate.h"
#include "manifest/LocalFile.h"
#include "support/ChildProcess.h"
#include "support/NginxServer.h"
#include "support/FileRates.h"
#include "support/Ratio.h"
#include "support/SampleContent.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 500;
constexpr size_t kFileSize = (50u << 20) / kFiles;

// Checks for an update at start when OUTPOST_UPDATE_URL is set, downloads it, and quits at its
// end; without one it quits after OUTPOST_FRAMES frames. Every frame does the same work, and the
// longest frame from the tenth on is logged at the end.
const char* kMain = R"lua(
local url = os.getenv("OUTPOST_UPDATE_URL")
local quitAt = tonumber(os.getenv("OUTPOST_FRAMES") or "0")
local frames, last, longest = 0, nil, 0
local function finish()
  engine.Log(string.format("bench: %d frames, longest %.3f ms", frames, longest * 1000))
  engine.Application.Quit()
end
function start() if url then FileUpdateMgr.Instance:CheckUpdate(url, "") end end
function update()
  local now = engine.Time.realtimeSinceStartup
  frames = frames + 1
  if last and frames > 10 and now - last > longest then longest = now - last end
  last = now
  local s = 0
  for i = 1, 30000 do s = s + i % 7 end  -- the game's own work of a frame
  if not url and frames >= quitAt then finish() end
end
function onevent(name)
  if name == "EVENT_UPDATE_START" then FileUpdateMgr.Instance:StartUpdate() end
  if name == "EVENT_UPDATE_END" or name == "EVENT_UPDATE_ERROR" then
    engine.Log("bench: " .. name)
    finish()
  end
end
)lua";

struct Fixture {
  bench_support::TempFolder folder{"update-run"};
  const fs::path& dir = folder.path();
  fs::path package = dir / "package";
  fs::path server = dir / "server";
  std::unique_ptr<testing_support::NginxServer> nginx;

  Fixture() {
    const fs::path settings = dir / "settings.json";
    LocalFile::Replace(settings.string(), pack::NewSettings().dump());
    auto build = [&](const fs::path& content, uint32_t version, const fs::path& pkg, const fs::path& srv) {
      pack::BuildOptions o;
      o.source = content;
      o.package = pkg;
      o.server = srv;
      o.version = version;
      o.key = pack::KeyOf(settings);
      pack::BuildContent(o);
    };
    LocalFile::Replace((dir / "v1/main/lua/main.lua").string(), std::string(kMain));
    LocalFile::Replace((dir / "v1/main/lua/config.lua").string(), std::string("return true"));
    build(dir / "v1", 1, package, {});
    fs::copy_file(settings, package / "settings.json", fs::copy_options::overwrite_existing);
    fs::copy(dir / "v1", dir / "v2", fs::copy_options::recursive);
    for (int i = 0; i < kFiles; ++i) {
      LocalFile::Replace((dir / "v2/main/data" / ("f" + std::to_string(i) + ".bin")).string(),
                         bench_support::SampleContent(kFileSize, 5000 + static_cast<uint64_t>(i)));
    }
    build(dir / "v2", 2, {}, server);
    nginx = std::make_unique<testing_support::NginxServer>(server);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

struct RunResult {
  bool ok = false;
  int frames = 0;
  double longestMs = 0;
};

// One run of outpost on a fresh data area; with the update URL or for a number of frames.
RunResult RunGame(const std::string& url, int frames) {
  Fixture& f = Data();
  const fs::path data = f.dir / "data";
  fs::remove_all(data);
  std::map<std::string, std::string> env;
  if (!url.empty()) env["OUTPOST_UPDATE_URL"] = url;
  env["OUTPOST_FRAMES"] = std::to_string(frames);
  testing_support::ChildProcess run({OUTPOST_PATH, "--headless", "--fixed-dt", "0.0166667", "--frames", "1000000",
                                     "--package", f.package.string(), "--data", data.string()},
                                    f.dir / "out.txt", env);
  RunResult r;
  if (run.Wait(std::chrono::seconds(300)) != 0) return r;
  std::ifstream log(data / "log.txt");
  const std::regex line("bench: ([0-9]+) frames, longest ([0-9.]+) ms");
  bool ended = url.empty();
  for (std::string text; std::getline(log, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) {
      r.frames = std::stoi(m[1]);
      r.longestMs = std::stod(m[2]);
    }
    ended |= text.find("bench: EVENT_UPDATE_END") != std::string::npos;
  }
  r.ok = ended && r.frames > 0;
  return r;
}

void Rates(benchmark::State& state) { bench_support::FileRates(state, kFiles, kFiles * kFileSize); }

void BM_OutpostUpdate(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    if (!RunGame(f.nginx->url(), 0).ok) state.SkipWithError("the update did not end");
  }
  Rates(state);
}

void BM_CurlParallelAndXz(benchmark::State& state) {
  Fixture& f = Data();
  const fs::path out = f.dir / "curl";
  std::string config;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "f" + std::to_string(i) + ".vbn";  // what the build made of main/data/fN.bin
    config += "url = \"" + f.nginx->url("/main/data/" + name) + "\"\noutput = \"" + (out / name).string() + "\"\n";
  }
  LocalFile::Replace((f.dir / "curl.config").string(), config);
  const std::string command = "rm -rf " + out.string() + " && mkdir -p " + out.string() +
                              " && curl -s --fail --parallel --parallel-max 6 --config " + (f.dir / "curl.config").string() +
                              " && for p in " + out.string() + "/*.vbn; do xz --format=lzma -dc \"$p\" > \"$p.plain\" || exit 1; done";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl or xz failed");
  }
  Rates(state);
}

// The longest frame with the update running, and of the same script as long without one.
void BM_LongestFrame(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    const RunResult with = RunGame(f.nginx->url(), 0);
    const RunResult without = RunGame("", with.frames);
    if (!with.ok || !without.ok) {
      state.SkipWithError("a run did not end");
      break;
    }
    state.counters["longest_with_update_ms"] = with.longestMs;
    state.counters["longest_without_ms"] = without.longestMs;
    state.counters["added_ms"] = with.longestMs - without.longestMs;
    state.counters["frames"] = with.frames;
  }
}

BENCHMARK(BM_CurlParallelAndXz)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OutpostUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LongestFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_OutpostUpdate/iterations:3/real_time", "BM_CurlParallelAndXz/iterations:3/real_time",
        "time of outpost's update of 500 files / 50 MB / time of curl --parallel-max 6 and xz -d of each; goal <= 1"}});
}
