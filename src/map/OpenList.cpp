#include "map/OpenList.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "map/ItemComparer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Entry = OpenList::Entry;

// The comparer's order on keys: a ranks before b when its f is greater.
bool RanksBefore(int32_t a, int32_t b) { return ItemComparer::Compare(a, b) < 0; }

// The lowest and the highest set bit of a lane mask that is not 0.
int FirstLane(int mask) { return std::countr_zero(static_cast<unsigned>(mask)); }
int LastLane(int mask) { return static_cast<int>(std::bit_width(static_cast<unsigned>(mask))) - 1; }

void SwapIfAfter(Entry* e, int a, int b) {
  if (a != b && RanksBefore(e[b].f, e[a].f)) std::swap(e[a], e[b]);
}

// The partition's scans and its runs of ties, several entries at a time; each answers exactly
// as the one-entry-at-a-time loops of OneByOne do.
//
// ScanUp: the first position from `from` upwards whose key does not rank before the pivot
// (f <= pivot). ScanDown: the first position from `from` downwards whose key the pivot does
// not rank before (f >= pivot). A stop exists at or before the range's end (the pivot on the
// way up, the range's first entry on the way down), so reading whole blocks past the stop
// stays within the list's spare entries.
//
// SwapStoppingPairs: of the next four entries on each side, left+1 to left+4 going up and
// right-1 to right-4 going down (the eight lying apart: right - left > 8), the pairs counted
// from the first whose keys stop both scans at once are swapped, as the partition swaps them
// pair after pair. Returns how many.
//
// InOrder: whether no key from lo to hi ranks after the next one.
struct OneByOne {
  static int ScanUp(const Entry* e, int from, int32_t pivot) {
    while (RanksBefore(e[from].f, pivot)) ++from;
    return from;
  }
  static int ScanDown(const Entry* e, int from, int32_t pivot) {
    while (RanksBefore(pivot, e[from].f)) --from;
    return from;
  }
  static int SwapStoppingPairs(Entry* e, int left, int right, int32_t pivot) {
    int k = 0;
    while (k < 4 && !RanksBefore(e[left + 1 + k].f, pivot) && !RanksBefore(pivot, e[right - 1 - k].f)) {
      std::swap(e[left + 1 + k], e[right - 1 - k]);
      ++k;
    }
    return k;
  }
  static bool InOrder(const Entry*, int, int) { return false; }  // the insertion sort tells
};

#if defined(__SSE2__)
struct Sse2 {
  // Two entries per register: f, node, f, node.
  static __m128i Load2(const Entry* e) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(e)); }
  static void Store2(Entry* e, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(e), v); }
  // The keys of entries a, a+1 and b, b+1: the even lanes of each.
  static __m128i Keys(__m128i a, __m128i b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
  }
  static __m128i Keys4(const Entry* e) { return Keys(Load2(e), Load2(e + 2)); }
  static int Mask(__m128i v) { return _mm_movemask_ps(_mm_castsi128_ps(v)); }
  static __m128i SwapHalves(__m128i v) { return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)); }
  static __m128i Blend(__m128i keep, __m128i take, __m128i mask) {
    return _mm_or_si128(_mm_andnot_si128(mask, keep), _mm_and_si128(mask, take));
  }

  static int ScanUp(const Entry* e, int from, int32_t pivot) {
    const __m128i p = _mm_set1_epi32(pivot);
    for (;; from += 4) {
      const int goOn = Mask(_mm_cmpgt_epi32(Keys4(e + from), p));
      if (goOn != 0xF) return from + FirstLane(~goOn & 0xF);
    }
  }
  static int ScanDown(const Entry* e, int from, int32_t pivot) {
    const __m128i p = _mm_set1_epi32(pivot);
    for (;; from -= 4) {
      const int goOn = Mask(_mm_cmplt_epi32(Keys4(e + from - 3), p));
      if (goOn != 0xF) return from - 3 + LastLane(~goOn & 0xF);
    }
  }
  static int SwapStoppingPairs(Entry* e, int left, int right, int32_t pivot) {
    const __m128i p = _mm_set1_epi32(pivot);
    const __m128i a = Load2(e + left + 1), b = Load2(e + left + 3);
    const __m128i c = Load2(e + right - 4), d = Load2(e + right - 2);
    const __m128i up = Keys(a, b);  // left+1 .. left+4
    const __m128i down = _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(d), _mm_castsi128_ps(c), _MM_SHUFFLE(0, 2, 0, 2)));  // right-1 .. right-4
    const int goOn = Mask(_mm_or_si128(_mm_cmpgt_epi32(up, p), _mm_cmplt_epi32(down, p)));
    if (goOn == 0) {  // all four, the common case inside a run: nothing to wait for
      Store2(e + left + 1, SwapHalves(d));
      Store2(e + left + 3, SwapHalves(c));
      Store2(e + right - 2, SwapHalves(a));
      Store2(e + right - 4, SwapHalves(b));
      return 4;
    }
    const int k = FirstLane(goOn);
    if (k == 0) return 0;  // nothing to swap, and nothing to write back
    // The lanes of the first k pairs: entries left+1, left+2 and left+3, left+4 going up;
    // the same pairs land on right-1, right-2 and right-3, right-4, which lie the other way.
    const __m128i kk = _mm_set1_epi32(k);
    const __m128i first = _mm_cmpgt_epi32(kk, _mm_set_epi32(1, 1, 0, 0));
    const __m128i second = _mm_cmpgt_epi32(kk, _mm_set_epi32(3, 3, 2, 2));
    Store2(e + left + 1, Blend(a, SwapHalves(d), first));
    Store2(e + left + 3, Blend(b, SwapHalves(c), second));
    Store2(e + right - 2, Blend(d, SwapHalves(a), SwapHalves(first)));
    Store2(e + right - 4, Blend(c, SwapHalves(b), SwapHalves(second)));
    return k;
  }
  static bool InOrder(const Entry* e, int lo, int hi) {
    int unordered = 0;
    for (int i = lo; i < hi; i += 4) {
      // Key by key: the partition has just written these entries, and a wide read of
      // narrower writes still on their way to memory would wait for them.
      const __m128i here = _mm_set_epi32(e[i + 3].f, e[i + 2].f, e[i + 1].f, e[i].f);
      const __m128i next = _mm_set_epi32(e[i + 4].f, e[i + 3].f, e[i + 2].f, e[i + 1].f);
      const int pairs = Mask(_mm_cmplt_epi32(here, next));
      unordered |= pairs & ((1 << std::min(4, hi - i)) - 1);  // lanes from hi on lie outside
    }
    return unordered == 0;
  }
};
using Lanes = Sse2;
#else
using Lanes = OneByOne;
#endif

// Median-of-three quicksort partition: the pivot is the middle entry after ordering the
// first, middle and last, and parks next to the last while the scans meet.
int Partition(Entry* e, int lo, int hi) {
  int mid = lo + (hi - lo) / 2;
  SwapIfAfter(e, lo, mid);
  SwapIfAfter(e, lo, hi);
  SwapIfAfter(e, mid, hi);
  const int32_t pivot = e[mid].f;
  std::swap(e[mid], e[hi - 1]);
  int left = Lanes::ScanUp(e, lo + 1, pivot);
  int right = Lanes::ScanDown(e, hi - 2, pivot);
  while (left < right) {
    std::swap(e[left], e[right]);
    // Among ties with the pivot both scans stop at once, step after step: take those pairs
    // four at a time while they lie apart.
    while (right - left > 8) {
      const int k = Lanes::SwapStoppingPairs(e, left, right, pivot);
      if (k < 4) {
        left += k;
        right -= k;
        break;
      }
      left += 4;
      right -= 4;
    }
    // The next stops are mostly among the entries just written. Those are read one by one,
    // because a wide read of narrower writes still on their way to memory has to wait for them.
    ++left;
    for (int end = left + 4; left < end && RanksBefore(e[left].f, pivot);) ++left;
    if (RanksBefore(e[left].f, pivot)) left = Lanes::ScanUp(e, left, pivot);
    --right;
    for (int end = right - 4; right > end && RanksBefore(pivot, e[right].f);) --right;
    if (RanksBefore(pivot, e[right].f)) right = Lanes::ScanDown(e, right, pivot);
  }
  std::swap(e[left], e[hi - 1]);
  return left;
}

// Each entry, taken left to right, moves left past the entries that rank after it; equal
// entries keep their order.
void InsertionSort(Entry* e, int lo, int hi) {
  if (Lanes::InOrder(e, lo, hi)) return;  // as most short ranges are
  for (int i = lo; i < hi; ++i) {
    const Entry t = e[i + 1];
    if (!RanksBefore(t.f, e[i].f)) continue;  // already in place: nothing on its left ranks after it
    int j = i;
    while (j >= lo && RanksBefore(t.f, e[j].f)) {
      e[j + 1] = e[j];
      --j;
    }
    e[j + 1] = t;
  }
}

// Sifts position i (counted from 1 at e[0]) down a heap of n: below its child as long as it
// ranks before that child, the child being the right one only when the left ranks before it.
void DownHeap(Entry* e, int i, int n) {
  Entry* at = e - 1;
  const Entry d = at[i];
  while (i <= n / 2) {
    int child = 2 * i;
    if (child < n && RanksBefore(at[child].f, at[child + 1].f)) ++child;
    if (!RanksBefore(d.f, at[child].f)) break;
    at[i] = at[child];
    i = child;
  }
  at[i] = d;
}

void HeapSort(Entry* e, int lo, int hi) {
  int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) DownHeap(e + lo, i, n);
  for (int i = n; i > 1; --i) {
    std::swap(e[lo], e[lo + i - 1]);
    DownHeap(e + lo, 1, i - 1);
  }
}

void IntroSort(Entry* e, int lo, int hi, int depthLimit) {
  while (hi > lo) {
    int size = hi - lo + 1;
    if (size <= 16) {
      if (size == 2) {
        SwapIfAfter(e, lo, hi);
      } else if (size == 3) {
        SwapIfAfter(e, lo, hi - 1);
        SwapIfAfter(e, lo, hi);
        SwapIfAfter(e, hi - 1, hi);
      } else {
        InsertionSort(e, lo, hi);
      }
      return;
    }
    if (depthLimit == 0) {
      HeapSort(e, lo, hi);
      return;
    }
    --depthLimit;
    int p = Partition(e, lo, hi);
    IntroSort(e, p + 1, hi, depthLimit);
    hi = p - 1;
  }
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

void OpenList::Reserve(size_t count) {
  const size_t room = storage_.size() > 2 * kPad ? storage_.size() - 2 * kPad : 0;
  if (room >= count) return;
  storage_.resize(std::max(count, 2 * room) + 2 * kPad, Entry{0, 0});
}

void OpenList::Append(int32_t f, int32_t node) {
  if (count_ == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
  Reserve(count_ + 1);
  entries()[count_++] = Entry{f, node};
}

void OpenList::Rekey(int32_t node, int32_t f) {
  // Updated nodes were mostly appended lately, so look from the end.
  Entry* e = entries();
  for (size_t i = count_; i-- > 0;) {
    if (e[i].node == node) {
      e[i].f = f;
      return;
    }
  }
}

void OpenList::Sort() {
  if (count_ < 2) return;
  IntroSort(entries(), 0, static_cast<int>(count_) - 1, 2 * BitCount(capacity_));
}
