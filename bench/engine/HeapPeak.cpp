/*
 * Replaces the global operator new and delete with malloc and free, and keeps two atomic counters:
 * the bytes in use and their highest value since ResetPeak. The array and sized forms forward to
 * the plain ones, so a block is counted once.
 */
#include "HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};
}  // namespace

namespace bench_heap {
long long Current() { return g_current.load(); }
long long Peak() { return g_peak.load(); }
void ResetPeak() { g_peak = g_current.load(); }
}  // namespace bench_heap

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // Counts what malloc really gave, which can exceed the request. Delete gets the same figure from
  // the pointer alone.
  const auto bytes = static_cast<long long>(malloc_usable_size(p));
  const long long now = g_current.fetch_add(bytes) + bytes;
  // A failed exchange reloads peak, so the loop ends once now is stored or another thread has
  // stored at least as much.
  for (long long peak = g_peak.load(); now > peak && !g_peak.compare_exchange_weak(peak, now);) {
  }
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_current.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
