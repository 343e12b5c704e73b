#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/WebRequest.h"

// Unpacks the package's initial pack init.7z into the data area on a worker thread of its own
// while frames go on, then calls the handler and destroys its scene object ("FirstLoader").
// When unpacking fails the error is logged and the program stops with exit code kExitCode
// instead of waiting for ever.
class FirstLoader : public engine::Component {
 public:
  static constexpr int kExitCode = 5;

  // The loader, its scene object made on demand.
  static FirstLoader& Instance();
  ~FirstLoader() override;

  void Startload(std::function<void()> handler);

  std::function<void()> inited_handler;
  engine::WebRequest loaded_file;
  std::atomic<bool> load_finished{false};

 private:
  void GetZipFileFinish(const engine::WebRequest& request);
  engine::Task Unpack();

  std::thread worker_;
  std::string error_;  // written by the worker before load_finished
};
