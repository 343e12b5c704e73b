#pragma once
#include <atomic>
#include <cstddef>

// Counts every global allocation of the program, so a benchmark can report how many heap
// allocations one payload costs in steady state.
namespace bench_alloc {
std::atomic<long long>& Count();
}
