#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The open list of one search: (f, node) entries, sorted in full before every removal.
//
// The order it leaves equal-f entries in decides which way a troop turns, so the sort is
// exactly the list sort that defines the routes: an introspective sort
// (median-of-three quicksort partitions, an insertion sort for ranges of up to 16 entries,
// fixed networks for 2 and 3, a heap sort once the depth limit runs out). It is not stable,
// and no library sort leaves ties the same way. Its depth limit comes from the list's storage
// capacity, which grows as 4, 8, 16, ... and never shrinks, so the list keeps that number.
//
// Keys and nodes are kept in two arrays, so that the partition scans read keys only; the key
// array has spare slots on both sides, so that a scan can test eight keys at a time without
// looking at where the range ends (a scan always stops at the pivot or the first entry).
class OpenList {
 public:
  OpenList();

  void Clear();
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  size_t capacity() const { return capacity_; }

  void Append(int32_t f, int32_t node);
  int32_t PopLast() { return node_[--count_]; }
  // Gives the entry of `node` a new key; the node must be in the list.
  void Rekey(int32_t node, int32_t f);

  // Greater f first, so that the cheapest entry ends up last.
  void Sort();

  int32_t KeyAt(size_t i) const { return f_[kPad + i]; }
  int32_t NodeAt(size_t i) const { return node_[i]; }

  // For tests of the sort on its own: pretend the storage capacity is `capacity`.
  void SetCapacityForTest(size_t capacity) { capacity_ = capacity; }

 private:
  static constexpr int kPad = 8;

  // The sort indexes both arrays with the signed positions of its ranges.
  int32_t* keys() { return f_.data() + kPad; }
  int32_t* nodeData() { return node_.data(); }
  void Reserve(size_t entries);

  void IntroSort(int lo, int hi, int depthLimit);
  int Partition(int lo, int hi);
  void InsertionSort(int lo, int hi);
  void HeapSort(int lo, int hi);
  void DownHeap(int i, int n, int lo);
  void SwapIfAfter(int a, int b);
  void Swap(int a, int b);
  void SwapPairs(int up, int down, int pairs);  // up with down, up+1 with down-1, ...

  std::vector<int32_t> f_;     // kPad spare slots, the keys, kPad spare slots
  std::vector<int32_t> node_;  // the node of each entry
  size_t count_ = 0;
  size_t capacity_ = 0;
};
