// How much memory decoding takes, measured at the allocator: this program replaces the global
// operator new and delete to keep the peak of live bytes, so it is a test program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include "update/LzmaFixtures.h"
#include "support/TestEngine.h"
#include "update/LzmaHelper.h"
#include "update/LzmaStream.h"

namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

// Each block carries its size in front of it, so delete knows what it frees.
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
  void* raw = std::malloc(n + kHeader);
  if (raw == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(raw) = n;
  const size_t live = g_live += n;
  size_t peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(raw) + kHeader;
}

void Free(void* p) {
  if (p == nullptr) return;
  void* raw = static_cast<char*>(p) - kHeader;
  g_live -= *static_cast<size_t*>(raw);
  std::free(raw);
}
}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }

namespace {

using namespace lzma_fixtures;

// The peak of live bytes above what was live before `run`.
template <class Run>
size_t PeakOf(Run run) {
  const size_t before = g_live.load();
  g_peak = before;
  run();
  return g_peak.load() - before;
}

constexpr size_t kMiB = size_t{1} << 20;

TEST(LzmaMemory, ATinyContainerCostsWhatItHoldsNotWhatItAnnounces) {
  // 40 bytes or so that announce 2^30 bytes of content and hold a few hundred.
  std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes(Sample(300)));
  for (size_t i = 0; i < 8; ++i) container[5 + i] = i == 3 ? 0x40 : 0;
  const size_t peak = PeakOf([&] { EXPECT_THROW(LzmaHelper::UnzipBuffer(container), std::runtime_error); });
  EXPECT_LT(peak, kMiB) << "a container's announced size is no reason to allocate it";

  std::vector<uint8_t> pack = PackProps();
  std::vector<uint8_t> entry = PackEntry("/big", Sample(300));
  for (size_t i = 0; i < 8; ++i) entry[i] = i == 3 ? 0x40 : 0;
  pack.insert(pack.end(), entry.begin(), entry.end());
  testing_support::TempDir dir;
  std::istringstream in(Text(pack));
  const size_t packPeak = PeakOf([&] { EXPECT_THROW(LzmaHelper::UnzipMemory(in, dir.str()), std::runtime_error); });
  EXPECT_LT(packPeak, kMiB) << "an initial-pack entry likewise";
}

TEST(LzmaMemory, AStreamWithoutASizeStopsAtTheLimitWithoutADoublingBuffer) {
  // An unknown size and far more content than the limit allows.
  const size_t limit = 8 * kMiB;
  std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes(std::string(3 * limit, 'z')));
  for (size_t i = 0; i < 8; ++i) container[5 + i] = 0xFF;
  const size_t peak = PeakOf([&] { EXPECT_THROW(LzmaHelper::UnzipBuffer(container, false, limit), std::runtime_error); });
  EXPECT_LT(peak, limit + limit / 4);
}

TEST(LzmaMemory, RealContentCostsItselfAndOneCopy) {
  const size_t size = 17 * kMiB;  // just above a power of two, where a doubling buffer is worst
  const std::vector<uint8_t> container = LzmaHelper::ZipBuffer(Bytes(std::string(size, 'q')));
  std::vector<uint8_t> out;
  const size_t peak = PeakOf([&] { out = LzmaHelper::UnzipBuffer(container); });
  EXPECT_EQ(out.size(), size);
  EXPECT_LT(peak, 2 * size + 16 * kMiB);
}

}  // namespace
