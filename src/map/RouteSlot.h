#pragma once
#include <atomic>
#include <utility>
#include <vector>

#include "map/Item.h"

// Where one search leaves its route. The worker writes the route and then publishes it with
// one release store; the main thread sees it with an acquire load and only then reads it.
// Nothing else is shared, so no lock is needed.
class RouteSlot {
 public:
  RouteSlot() = default;
  // Moves happen only while the record is being filled, before any search can see the slot.
  RouteSlot(RouteSlot&& other) noexcept
      : route_(std::move(other.route_)), ready_(other.ready_.load(std::memory_order_relaxed)) {}
  RouteSlot& operator=(RouteSlot&&) = delete;

  // Worker side: once, at the very end of a search.
  void Publish(std::vector<Item> route) {
    route_ = std::move(route);
    ready_.store(true, std::memory_order_release);
  }
  // Main-thread side.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  const std::vector<Item>& route() const { return route_; }  // only after ready()

 private:
  std::vector<Item> route_;
  std::atomic<bool> ready_{false};
};
