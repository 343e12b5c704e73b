// A large answer received by the engine's web request, against the same transfer received the
// way a plain libcurl client does it (a std::vector grown by insert in the write callback, the
// multi handle polled once a frame): the longest frame and the peak of heap bytes while it
// arrives. The body comes from an in-process HTTP server on loopback, with and without an
// announced length.
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/WebRequest.h"
#include "HeapPeak.h"
#include "support/Ratio.h"

namespace {

using bench_heap::Current;
using bench_heap::Peak;
using bench_heap::ResetPeak;

constexpr size_t kBodyBytes = size_t{128} << 20;

struct Server {
  httplib::Server http;
  std::string body = std::string(kBodyBytes, 'x');
  int port = 0;
  std::thread thread;

  Server() {
    http.Get("/sized", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(body.size(), "application/octet-stream",
                               [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(body.data() + offset, std::min<size_t>(length, 1 << 16));
                               });
    });
    http.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= body.size()) {
          sink.done();
          return true;
        }
        return sink.write(body.data() + offset, std::min<size_t>(body.size() - offset, 1 << 16));
      });
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

Server& TheServer() {
  static Server server;
  return server;
}

using Clock = std::chrono::steady_clock;

// Runs one transfer per iteration. `receive(frame)` calls `frame(step)` for every frame, which
// times `step`, and returns the count of bytes received; the longest frame and the heap peak
// above what was in use before go into the counters.
template <class Receive>
void Measure(benchmark::State& state, Receive receive) {
  double longest = 0;
  long long baseline = 0;
  size_t received = 0;
  auto frame = [&longest](auto&& step) {
    const auto start = Clock::now();
    step();
    longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
  };
  for (auto _ : state) {
    baseline = Current();
    ResetPeak();
    received = receive(frame);
  }
  state.counters["longest_frame_ms"] = longest * 1000;
  state.counters["peak_MiB"] = static_cast<double>(Peak() - baseline) / (1 << 20);
  if (received != kBodyBytes) state.SkipWithError("the body did not arrive whole");
}

void BM_EngineWebRequest(benchmark::State& state, const char* path) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "outpost_bench_web";
  engine::EngineOptions options;
  options.dataPath = data.string();
  options.packagePath = data.string();
  options.echoLog = false;
  engine::Engine engine(options);
  Measure(state, [&](auto& frame) {
    engine::WebRequest request = engine::WebRequest::Get(TheServer().url(path));
    while (!request.isDone()) frame([&] { engine.loop().Step(0.016); });
    return request.bytes().size();
  });
}

size_t Append(char* data, size_t size, size_t count, void* out) {
  auto& body = *static_cast<std::vector<uint8_t>*>(out);
  body.insert(body.end(), data, data + size * count);
  return size * count;
}

void BM_CurlIntoGrowingVector(benchmark::State& state, const char* path) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Measure(state, [&](auto& frame) {
    std::vector<uint8_t> body;
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    const std::string url = TheServer().url(path);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi, easy);
    for (int running = 1; running > 0;) {
      frame([&] { curl_multi_perform(multi, &running); });
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // the rest of a frame
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return body.size();
  });
}

BENCHMARK_CAPTURE(BM_EngineWebRequest, sized, "/sized")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_CurlIntoGrowingVector, sized, "/sized")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_EngineWebRequest, chunked, "/chunked")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_CurlIntoGrowingVector, chunked, "/chunked")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_EngineWebRequest/sized/iterations:3/real_time", "BM_CurlIntoGrowingVector/sized/iterations:3/real_time",
        "time of the engine's request / the plain client's; compare longest_frame_ms and peak_MiB too"},
       {"BM_EngineWebRequest/chunked/iterations:3/real_time", "BM_CurlIntoGrowingVector/chunked/iterations:3/real_time",
        "time of the engine's request / the plain client's; compare longest_frame_ms and peak_MiB too"}});
}
