#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace bench_support {

// Bytes and files per second of a benchmark whose every iteration handles `files` files of
// `bytes` bytes in all.
inline void FileRates(benchmark::State& state, size_t files, size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["files/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(files), benchmark::Counter::kIsRate);
}

}  // namespace bench_support
