/*
 * Orders the entries by falling f, so that the smallest f ends up last, where PopLast takes it.
 * Sort hands the range to IntroSort, which partitions it down to pieces of 16 or fewer and turns
 * to HeapSort when the depth limit runs out. The sort is not stable: where equal f values land
 * depends on the exact comparisons and swaps, so changing a step can change which node is popped.
 */
#include "PlainOpenList.h"

#include <utility>

namespace {

// a ranks before b when its f is greater.
bool Before(int32_t a, int32_t b) { return a > b; }

int BitCount(size_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

}  // namespace

// Searches from the back and changes the last entry of the node, without moving it; an unknown
// node is ignored.
void PlainOpenList::Rekey(int32_t node, int32_t f) {
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].node == node) {
      entries_[i].f = f;
      return;
    }
  }
}

void PlainOpenList::Sort() {
  if (entries_.size() < 2) return;
  // The limit comes from the capacity, not the size: 20 entries have capacity 32, which is 6 bits,
  // so the limit is 12.
  IntroSort(0, static_cast<int>(entries_.size()) - 1, 2 * BitCount(capacity_));
}

void PlainOpenList::SwapIfAfter(int a, int b) {
  if (a != b && Before(at()[b].f, at()[a].f)) std::swap(at()[a], at()[b]);
}

void PlainOpenList::IntroSort(int lo, int hi, int depthLimit) {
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
    // Recurses into the right part only; the loop carries on with the left.
    IntroSort(p + 1, hi, depthLimit);
    hi = p - 1;
  }
}

int PlainOpenList::Partition(int lo, int hi) {
  int mid = lo + (hi - lo) / 2;
  SwapIfAfter(lo, mid);
  SwapIfAfter(lo, hi);
  SwapIfAfter(mid, hi);
  // The three swaps leave f falling from lo over mid to hi. The entry at lo and the pivot parked
  // at hi - 1 stop the scans below, which have no bounds checks.
  const int32_t pivot = at()[mid].f;
  std::swap(at()[mid], at()[hi - 1]);
  int left = lo;
  int right = hi - 1;
  while (left < right) {
    while (Before(at()[++left].f, pivot)) {
    }
    while (Before(pivot, at()[--right].f)) {
    }
    if (left >= right) break;
    std::swap(at()[left], at()[right]);
  }
  std::swap(at()[left], at()[hi - 1]);
  return left;
}

void PlainOpenList::InsertionSort(int lo, int hi) {
  for (int i = lo; i < hi; ++i) {
    int j = i;
    const Entry t = at()[i + 1];
    while (j >= lo && Before(t.f, at()[j].f)) {
      at()[j + 1] = at()[j];
      --j;
    }
    at()[j + 1] = t;
  }
}

// Positions count from 1 within the range, hence the - 1. The child with the smaller f moves up,
// so the root holds the smallest, which HeapSort then swaps to the end.
void PlainOpenList::DownHeap(int i, int n, int lo) {
  const Entry d = at()[lo + i - 1];
  while (i <= n / 2) {
    int child = 2 * i;
    if (child < n && Before(at()[lo + child - 1].f, at()[lo + child].f)) ++child;
    if (!Before(d.f, at()[lo + child - 1].f)) break;
    at()[lo + i - 1] = at()[lo + child - 1];
    i = child;
  }
  at()[lo + i - 1] = d;
}

void PlainOpenList::HeapSort(int lo, int hi) {
  int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) DownHeap(i, n, lo);
  for (int i = n; i > 1; --i) {
    std::swap(at()[lo], at()[lo + i - 1]);
    DownHeap(1, i - 1, lo);
  }
}
