#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks that an event calls in the order they were added (a button's click,
// a scroll view's value change). A listener may add or remove listeners, itself included,
// while it is being called: one added then is first called by the next Invoke, one removed
// then is not called any more.
template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  // `tag` identifies the listener for Remove (a script function's identity, say); the
  // returned key does too.
  uint64_t AddListener(Callback callback, const void* tag = nullptr) {
    if (!callback) return 0;
    entries_.push_back(Entry{++lastKey_, tag, std::move(callback)});
    return lastKey_;
  }
  // Removes every listener added with that key or tag; false when there was none.
  bool RemoveListener(uint64_t key) {
    return RemoveIf([key](const Entry& e) { return e.key == key; });
  }
  bool RemoveListener(const void* tag) {
    return tag != nullptr && RemoveIf([tag](const Entry& e) { return e.tag == tag; });
  }
  void RemoveAllListeners() {
    RemoveIf([](const Entry&) { return true; });
  }

  size_t count() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.callback ? 1u : 0u;
    return n;
  }
  bool empty() const { return count() == 0; }

  // An exception from a listener leaves the list whole and reaches the caller; the listeners
  // after it are not called.
  void Invoke(Args... args) {
    const size_t n = entries_.size();
    ++invoking_;
    struct Done {
      Listeners& self;
      ~Done() {
        if (--self.invoking_ == 0) std::erase_if(self.entries_, [](const Entry& e) { return !e.callback; });
      }
    } done{*this};
    for (size_t i = 0; i < n; ++i) {
      // Copied, so a listener that removes itself keeps running to its end.
      if (Callback call = entries_[i].callback) call(args...);
    }
  }

 private:
  struct Entry {
    uint64_t key;
    const void* tag;
    Callback callback;  // empty: removed during an Invoke, erased after it
  };

  template <class Pred>
  bool RemoveIf(Pred pred) {
    bool removed = false;
    for (Entry& e : entries_) {
      if (e.callback && pred(e)) {
        e.callback = nullptr;
        removed = true;
      }
    }
    if (invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
    return removed;
  }

  std::vector<Entry> entries_;
  uint64_t lastKey_ = 0;
  int invoking_ = 0;
};

}  // namespace engine
