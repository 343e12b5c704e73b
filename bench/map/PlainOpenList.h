#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The open list's sort written out plainly over one array of (f, node) entries: the
// insertion sort, the networks for 2 and 3, the median-of-three partition, the depth limit
// and the heap sort, and nothing else. A second yardstick for OpenList: the same order from
// the most direct code on the same layout, to tell what OpenList's own measures are worth.
class PlainOpenList {
 public:
  void Clear() {
    entries_.clear();
    capacity_ = 0;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void Append(int32_t f, int32_t node) {
    if (entries_.size() == capacity_) capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
    entries_.push_back({f, node});
  }
  int32_t PopLast() {
    const int32_t node = entries_.back().node;
    entries_.pop_back();
    return node;
  }
  void Rekey(int32_t node, int32_t f);
  void Sort();

 private:
  struct Entry {
    int32_t f;
    int32_t node;
  };

  // The sort indexes the entries with the signed positions of its ranges.
  Entry* at() { return entries_.data(); }
  void IntroSort(int lo, int hi, int depthLimit);
  int Partition(int lo, int hi);
  void InsertionSort(int lo, int hi);
  void HeapSort(int lo, int hi);
  void DownHeap(int i, int n, int lo);
  void SwapIfAfter(int a, int b);

  std::vector<Entry> entries_;
  size_t capacity_ = 0;
};
