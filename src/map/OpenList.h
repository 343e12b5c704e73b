#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The open list of one search: (f, node) entries, sorted in full before every removal.
//
// The order it leaves equal-f entries in decides which way a troop turns, so the sort is
// exactly the list sort that defines the routes: an introspective sort (median-of-three
// quicksort partitions, an insertion sort for ranges of up to 16 entries, fixed networks for
// 2 and 3, a heap sort once the depth limit runs out). It is not stable,
// and no library sort leaves ties the same way. Its depth limit comes from the list's storage
// capacity, which grows as 4, 8, 16, ... and never shrinks, so the list keeps that number.
//
// An entry is its key and its node side by side in 8 bytes, so that a swap moves one word
// and a 16-byte register holds two entries. The entry array has spare entries on both sides,
// so that the partition's scans can read whole blocks without looking at where the range
// ends (a scan always stops at the pivot or at the range's first entry).
class OpenList {
 public:
  OpenList();

  void Clear();
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  size_t capacity() const { return capacity_; }

  void Append(int32_t f, int32_t node);
  int32_t PopLast() { return entries()[--count_].node; }
  // Gives the entry of `node` a new key; the node must be in the list.
  void Rekey(int32_t node, int32_t f);

  // Greater f first, so that the cheapest entry ends up last.
  void Sort();

  int32_t KeyAt(size_t i) const { return entries()[i].f; }
  int32_t NodeAt(size_t i) const { return entries()[i].node; }

  // For tests of the sort on its own: pretend the storage capacity is `capacity`.
  void SetCapacityForTest(size_t capacity) { capacity_ = capacity; }

  struct Entry {
    int32_t f;
    int32_t node;
  };

 private:
  static constexpr size_t kPad = 8;

  Entry* entries() { return storage_.data() + kPad; }
  const Entry* entries() const { return storage_.data() + kPad; }
  void Reserve(size_t count);

  std::vector<Entry> storage_;  // kPad spare entries, the entries, kPad spare entries
  size_t count_ = 0;
  size_t capacity_ = 0;
};
