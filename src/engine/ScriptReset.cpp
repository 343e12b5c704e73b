/*
 * Keeps the named reset callbacks in one process-wide list, built on first use, so that
 * registering works even during static initialisation.
 */
#include "engine/ScriptReset.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
  std::string name;
  std::function<void()> reset;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void ScriptReset::Register(const std::string& name, std::function<void()> reset) {
  for (Entry& e : Entries()) {
    if (e.name == name) {
      e.reset = std::move(reset);
      return;
    }
  }
  Entries().push_back({name, std::move(reset)});
}

void ScriptReset::Run() {
  // By index: a reset may register another.
  for (size_t i = 0; i < Entries().size(); ++i) {
    // A copy, because a reset that registers another may grow the vector and move this entry while
    // its callback is still running.
    std::function<void()> reset = Entries()[i].reset;
    if (!reset) continue;
    try {
      reset();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "reset of %s failed: %s\n", Entries()[i].name.c_str(), e.what());
    }
  }
}

}  // namespace engine
