#include "map/OpenList.h"

#include <algorithm>
#include <utility>

#include "map/ItemComparer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The comparer's order on keys: a ranks before b when its f is greater.
bool RanksBefore(int32_t a, int32_t b) { return ItemComparer::Compare(a, b) < 0; }

// First position from `from` upwards whose key does not rank before the pivot (f <= pivot).
// A stop exists at or before the range's end, so reading whole blocks is safe.
int ScanUp(const int32_t* f, int from, int32_t pivot) {
#if defined(__SSE2__)
  const __m128i p = _mm_set1_epi32(pivot);
  for (;; from += 8) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + from));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + from + 4));
    // f > pivot keeps scanning; the first lane where it does not is the stop.
    int before = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(a, p))) |
                 (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(b, p))) << 4);
    if (before != 0xFF) return from + __builtin_ctz(~before & 0xFF);
  }
#else
  while (RanksBefore(f[from], pivot)) ++from;
  return from;
#endif
}

// First position from `from` downwards whose key the pivot does not rank before (f >= pivot).
int ScanDown(const int32_t* f, int from, int32_t pivot) {
#if defined(__SSE2__)
  const __m128i p = _mm_set1_epi32(pivot);
  for (;; from -= 8) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + from - 7));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f + from - 3));
    int after = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(a, p))) |
                (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(b, p))) << 4);
    if (after != 0xFF) return from - 7 + (31 - __builtin_clz(~after & 0xFF));
  }
#else
  while (RanksBefore(pivot, f[from])) --from;
  return from;
#endif
}

// How many keys in a row from `from` upwards (before `end`) stop the upward scan at once.
int StopsUp(const int32_t* f, int from, int end, int32_t pivot) {
  int n = from;
  while (n < end && !RanksBefore(f[n], pivot)) ++n;
  return n - from;
}

// How many keys in a row from `from` downwards (after `end`) stop the downward scan at once.
int StopsDown(const int32_t* f, int from, int end, int32_t pivot) {
  int n = from;
  while (n > end && !RanksBefore(pivot, f[n])) --n;
  return from - n;
}

int BitCount(size_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

}  // namespace

OpenList::OpenList() { Reserve(64); }

void OpenList::Clear() {
  count_ = 0;
  capacity_ = 0;
}

void OpenList::Reserve(size_t entries) {
  if (node_.size() >= entries) return;
  size_t size = node_.empty() ? entries : node_.size();
  while (size < entries) size *= 2;
  f_.resize(size + 2 * kPad, 0);
  node_.resize(size, 0);
}

void OpenList::Append(int32_t f, int32_t node) {
  if (count_ == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
  Reserve(count_ + 1);
  keys()[count_] = f;
  node_[count_] = node;
  ++count_;
}

void OpenList::Rekey(int32_t node, int32_t f) {
  // Updated nodes were mostly appended lately, so look from the end.
  for (size_t i = count_; i-- > 0;) {
    if (node_[i] == node) {
      keys()[i] = f;
      return;
    }
  }
}

void OpenList::Sort() {
  if (count_ < 2) return;
  IntroSort(0, static_cast<int>(count_) - 1, 2 * BitCount(capacity_));
}

void OpenList::Swap(int a, int b) {
  int32_t* f = keys();
  int32_t* nodes = nodeData();
  std::swap(f[a], f[b]);
  std::swap(nodes[a], nodes[b]);
}

void OpenList::SwapPairs(int up, int down, int pairs) {
  int32_t* f = keys();
  int32_t* nodes = nodeData();
  for (int i = 0; i < pairs; ++i) {
    std::swap(f[up + i], f[down - i]);
    std::swap(nodes[up + i], nodes[down - i]);
  }
}

void OpenList::SwapIfAfter(int a, int b) {
  if (a != b && RanksBefore(keys()[b], keys()[a])) Swap(a, b);
}

void OpenList::IntroSort(int lo, int hi, int depthLimit) {
  while (hi > lo) {
    int size = hi - lo + 1;
    if (size <= 16) {
      if (size == 2) {
        SwapIfAfter(lo, hi);
      } else if (size == 3) {
        SwapIfAfter(lo, hi - 1);
        SwapIfAfter(lo, hi);
        SwapIfAfter(hi - 1, hi);
      } else {
        InsertionSort(lo, hi);
      }
      return;
    }
    if (depthLimit == 0) {
      HeapSort(lo, hi);
      return;
    }
    --depthLimit;
    int p = Partition(lo, hi);
    IntroSort(p + 1, hi, depthLimit);
    hi = p - 1;
  }
}

int OpenList::Partition(int lo, int hi) {
  int mid = lo + (hi - lo) / 2;
  SwapIfAfter(lo, mid);
  SwapIfAfter(lo, hi);
  SwapIfAfter(mid, hi);
  const int32_t* f = keys();
  const int32_t pivot = f[mid];
  Swap(mid, hi - 1);
  int left = lo;
  int right = hi - 1;
  while (left < right) {
    left = ScanUp(f, left + 1, pivot);
    right = ScanDown(f, right - 1, pivot);
    if (left >= right) break;
    Swap(left, right);
    // Inside a run of keys equal to the pivot both scans stop at once, step after step, and
    // the loop swaps pairs inwards. Do that stretch in one go: the pairs it would swap are
    // the ones whose keys stop both scans, up to where left and right would meet.
    int pairs = std::min(StopsUp(f, left + 1, right, pivot), StopsDown(f, right - 1, left, pivot));
    pairs = std::min(pairs, (right - left - 1) / 2);
    if (pairs > 0) {
      SwapPairs(left + 1, right - 1, pairs);
      left += pairs;
      right -= pairs;
    }
  }
  Swap(left, hi - 1);
  return left;
}

void OpenList::InsertionSort(int lo, int hi) {
  int32_t* f = keys();
  int32_t* nodes = nodeData();
  for (int i = lo; i < hi; ++i) {
    int32_t tf = f[i + 1];
    if (!RanksBefore(tf, f[i])) continue;  // already in place: nothing on its left ranks after it
    int32_t tn = nodes[i + 1];
    int j = i;
    while (j >= lo && RanksBefore(tf, f[j])) {
      f[j + 1] = f[j];
      nodes[j + 1] = nodes[j];
      --j;
    }
    f[j + 1] = tf;
    nodes[j + 1] = tn;
  }
}

void OpenList::DownHeap(int i, int n, int lo) {
  int32_t* f = keys();
  int32_t* nodes = nodeData();
  int32_t df = f[lo + i - 1];
  int32_t dn = nodes[lo + i - 1];
  while (i <= n / 2) {
    int child = 2 * i;
    // The child that ranks later, the left one on equal keys.
    if (child < n && RanksBefore(f[lo + child - 1], f[lo + child])) ++child;
    if (!RanksBefore(df, f[lo + child - 1])) break;
    f[lo + i - 1] = f[lo + child - 1];
    nodes[lo + i - 1] = nodes[lo + child - 1];
    i = child;
  }
  f[lo + i - 1] = df;
  nodes[lo + i - 1] = dn;
}

void OpenList::HeapSort(int lo, int hi) {
  int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) DownHeap(i, n, lo);
  for (int i = n; i > 1; --i) {
    Swap(lo, lo + i - 1);
    DownHeap(1, i - 1, lo);
  }
}
