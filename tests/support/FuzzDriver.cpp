// Runs a libFuzzer target without libFuzzer: a fixed, seeded stream of inputs (random bytes,
// then mutations of earlier inputs and of any seed files given), so the sanitizer build of the
// tests exercises every fuzz target on each run. Usage: fuzz_x [iterations] [seed files...]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  std::vector<std::vector<uint8_t>> pool;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    pool.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::mt19937_64 rng(20261223);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % (n == 0 ? 1 : n)); };
  for (long i = 0; i < iterations; ++i) {
    std::vector<uint8_t> input;
    if (!pool.empty() && rng() % 3 != 0) {
      input = pool[pick(pool.size())];
      size_t edits = 1 + pick(8);
      for (size_t e = 0; e < edits; ++e) {
        switch (rng() % 4) {
          case 0: if (!input.empty()) input[pick(input.size())] = static_cast<uint8_t>(rng()); break;
          case 1: input.insert(input.begin() + static_cast<long>(pick(input.size() + 1)), static_cast<uint8_t>(rng())); break;
          case 2: if (!input.empty()) input.erase(input.begin() + static_cast<long>(pick(input.size()))); break;
          default: input.resize(pick(input.size() + 1)); break;
        }
      }
    } else {
      // Sizes mostly small, sometimes a few kilobytes.
      size_t size = rng() % 8 == 0 ? pick(8192) : pick(96);
      input.resize(size);
      for (auto& b : input) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 4 : rng());
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
    if (pool.size() < 256) pool.push_back(input);
  }
  std::printf("%ld inputs run\n", iterations);
  return 0;
}
