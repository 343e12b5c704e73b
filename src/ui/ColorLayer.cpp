#include "ui/ColorLayer.h"

#include <new>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define OUTPOST_LAYER_MMAP 1
#else
#include <cstdlib>
#endif

static_assert(sizeof(engine::Color) == 16, "a colour value is four floats");

ColorLayer::ColorLayer(size_t capacity) : capacity_(capacity) {
  const size_t bytes = capacity * sizeof(engine::Color);
#if OUTPOST_LAYER_MMAP
  // Anonymous memory reads as zeros and is committed only where it is written.
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
#else
  void* p = std::calloc(capacity, sizeof(engine::Color));
  if (p == nullptr) throw std::bad_alloc();
#endif
  // Zero bytes are the colour (0, 0, 0, 0): the memory is the array.
  values_ = static_cast<engine::Color*>(p);
}

ColorLayer::~ColorLayer() {
#if OUTPOST_LAYER_MMAP
  munmap(values_, capacity_ * sizeof(engine::Color));
#else
  std::free(values_);
#endif
}
