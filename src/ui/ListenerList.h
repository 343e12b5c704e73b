#pragma once
#include <memory>
#include <utility>

#include "engine/Listeners.h"

// A widget's list of listeners that exists only once something listens: absent until the
// first listener is added for it; scripts may read it, or replace it with another.
template <class... Args>
class ListenerList {
 public:
  using List = engine::Listeners<Args...>;

  const std::shared_ptr<List>& get() const { return list_; }
  void Set(std::shared_ptr<List> list) { list_ = std::move(list); }
  // Makes the list when it is absent.
  void Add(typename List::Callback callback, const void* tag = nullptr) {
    if (!list_) list_ = std::make_shared<List>();
    list_->AddListener(std::move(callback), tag);
  }
  void RemoveAll() {
    if (list_) list_->RemoveAllListeners();
  }
  // Nothing when the list is absent.
  void Notify(Args... args) const {
    if (std::shared_ptr<List> keep = list_) keep->Invoke(args...);
  }

 private:
  std::shared_ptr<List> list_;
};
