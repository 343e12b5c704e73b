/*
 * Keeps pending calls in a list that Run goes through once per loop phase. Calls added while Run
 * is busy go to incoming_ and join the list at its end, so they wait for the next Run even with no
 * delay. Cancelling only marks an entry, which lets a running call cancel others; Run erases the
 * marked ones after its pass.
 */
#include "engine/DelayedCalls.h"

#include <iterator>

#include "engine/ErrorReport.h"
#include "engine/ObjectDB.h"

namespace engine {

void DelayedCalls::Invoke(ObjectId owner, std::string name, double delay, std::function<void()> call,
                          double repeatRate) {
  Entry entry{owner, std::move(name), time_.time() + delay, repeatRate, std::move(call)};
  (running_ ? incoming_ : entries_).push_back(std::move(entry));
}

void DelayedCalls::Cancel(ObjectId owner, std::string_view name) {
  for (auto* list : {&entries_, &incoming_}) {
    for (auto& entry : *list) {
      if (entry.owner == owner && (name.empty() || entry.name == name)) entry.cancelled = true;
    }
  }
}

bool DelayedCalls::IsInvoking(ObjectId owner, std::string_view name) const {
  for (const auto* list : {&entries_, &incoming_}) {
    for (const auto& entry : *list) {
      if (!entry.cancelled && entry.owner == owner && (name.empty() || entry.name == name)) return true;
    }
  }
  return false;
}

void DelayedCalls::Run() {
  running_ = true;
  const double now = time_.time();
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The reference stays valid across entry.call() because nothing is added to or erased from
    // entries_ meanwhile.
    Entry& entry = entries_[i];
    if (entry.cancelled) continue;
    if (!entry.owner.IsNone() && ObjectDB::Get(entry.owner) == nullptr) {
      entry.cancelled = true;
      continue;
    }
    if (entry.due > now) continue;
    if (entry.repeatRate > 0) {
      entry.due += entry.repeatRate;
      // Due at 10 with rate 2: at 10.5 the next is 12; at 15, 12 is already past, so it becomes
      // 17.
      if (entry.due <= now) entry.due = now + entry.repeatRate;  // never a burst after a pause
    } else {
      // Marked before the call, so a one-shot that throws is not repeated and no longer counts for
      // IsInvoking while it runs.
      entry.cancelled = true;
    }
    try {
      entry.call();
    } catch (const std::exception& e) {
      LogEscapedException(log_, e);
    }
  }
  running_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
  std::move(incoming_.begin(), incoming_.end(), std::back_inserter(entries_));
  incoming_.clear();
}

}  // namespace engine
