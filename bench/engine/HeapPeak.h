#pragma once

// Heap bytes in use by the program and their peak, counted by a global operator new, so a
// benchmark can report the most memory one piece of work held at once.
namespace bench_heap {
long long Current();
long long Peak();
// The peak starts again from what is in use now.
void ResetPeak();
}  // namespace bench_heap
