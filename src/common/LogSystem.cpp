/*
 * Passes messages on to the running engine's log as information lines. With no engine running a
 * message is dropped, so callers need not check first.
 */
#include "common/LogSystem.h"

#include "engine/Engine.h"

LogSystem& LogSystem::Instance() {
  static LogSystem s_Instance;
  return s_Instance;
}

void LogSystem::Log(std::string_view info, std::string_view /*mode*/) const {
  if (engine::Engine* e = engine::Engine::TryCurrent()) e->log().Info(std::string(info));
}

void LogSystem::LogError(std::string_view info, std::string_view mode) const { Log(info, mode); }

void LogSystem::AssertLog(bool /*assert*/, std::string_view /*info*/, std::string_view /*mode*/) const {}
