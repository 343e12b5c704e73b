/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared counter
 * per allocation; frees are not counted.
 */
#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace bench_alloc {
std::atomic<long long>& Count() {
  // Made on first use, so allocations during the start-up of other globals find it ready.
  static std::atomic<long long> count{0};
  return count;
}
}  // namespace bench_alloc

void* operator new(std::size_t size) {
  bench_alloc::Count().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
