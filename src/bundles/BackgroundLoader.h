#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Component.h"
#include "script/PlainValue.h"

// Runs pieces of work off the main thread, each on a new thread of its own named by the
// item's key, and reports each on the main thread, on the first frame after its work ended:
// the callback gets the key, the work's result and, when the work threw, the error text (the
// error and its trace are logged). The key is the UTC time of the start as a count of 100 ns
// since 1601, in decimal. One instance, on its own scene object "BackgroundLoader"; a
// destroyed one reports nothing more, while its running items end on their threads.
class BackgroundLoader : public engine::Component {
 public:
  using Value = script::PlainValue;
  using Work = std::function<Value()>;
  // (key, result, error): the error is empty when the work ended normally.
  using Callback = std::function<void(const std::string& key, const Value& result, const std::string& error)>;

  // The loader, its scene object made on first use and again after it was destroyed.
  static BackgroundLoader& Instance();

  // Starts an item; false when an item of the same key exists (two starts within 100 ns).
  bool StartLoad(Work work, Callback cb);
  // A plain item of host code whose callback gets the key only.
  bool StartLoad(std::function<void()> work, std::function<void(const std::string& key)> cb);

  // The watcher of one item, on the main thread.
  engine::Task Load(std::string key);

  // The current UTC time as the decimal count of 100 ns since 1601-01-01.
  static std::string FileTimeNow();

 private:
  struct Outcome {
    Value result;
    std::string error;
    std::string trace;
  };
  // What the item threads share with the main thread, alive while either needs it.
  struct Items {
    std::mutex lock;
    std::map<std::string, Work> tasks;       // work not yet finished
    std::map<std::string, Outcome> outcomes;  // of finished work, until it is reported
  };
  static void RunInBackground(const std::shared_ptr<Items>& items, const std::string& key);

  std::shared_ptr<Items> items_ = std::make_shared<Items>();
  std::map<std::string, Callback> tasks_cb;  // main thread only
};
