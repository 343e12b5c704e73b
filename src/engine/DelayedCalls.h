#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/ObjectId.h"
#include "engine/Time.h"

namespace engine {

// Calls made after a delay of game time, by name, on behalf of a component (Invoke). A call
// whose component has gone is dropped; one that throws is logged and, if repeating, goes on.
class DelayedCalls {
 public:
  DelayedCalls(Time& time, Log& log) : time_(time), log_(log) {}

  void Invoke(ObjectId owner, std::string name, double delay, std::function<void()> call, double repeatRate = 0);
  void Cancel(ObjectId owner, std::string_view name);  // empty name: every call of the owner
  bool IsInvoking(ObjectId owner, std::string_view name) const;

  // Loop phase: runs every call that is due.
  void Run();

 private:
  struct Entry {
    ObjectId owner;
    std::string name;
    double due;
    double repeatRate;
    std::function<void()> call;
    bool cancelled = false;
  };

  Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;
  bool running_ = false;
};

}  // namespace engine
