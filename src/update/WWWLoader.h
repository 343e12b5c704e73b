#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/WebRequest.h"

// Runs one resumable task per load on top of the engine's web request and hands the finished
// request to a callback, with the result text "" or, after a stall, "break". The time-out is
// a stall time-out: the load gives up (and cancels the request) only after that many seconds
// in which no byte arrived, so a slow transfer that keeps moving still finishes. It is counted
// in real frame time, so a paused game (time scale 0) does not keep a hung request alive.
// One instance, on a scene object named "WWWLoader"; main thread only.
class WWWLoader : public engine::Component {
 public:
  using Callback = std::function<void(const engine::WebRequest& request, const std::string& result)>;

  // The loader, its scene object made on first use and again after it was destroyed.
  static WWWLoader& Instance();

  void Startload(std::string downloadUrl, Callback callBackHandler, float timeout);
  engine::Task Load(std::string downloadUrl, Callback callBackHandler, float timeout);
};
