/*
 * Documents the script API without running a game: it installs the bindings into a fresh state,
 * adds what background states get, and writes the record out in up to two formats.
 */
#include "app/LuaApi.h"

#include <fstream>
#include <functional>
#include <stdexcept>

#include "app/LuaBindings.h"
#include "script/ApiRecord.h"
#include "script/ApiReference.h"
#include "script/LuaDefinitions.h"
#include "script/State.h"

namespace app {

namespace {
void WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
  if (path.empty()) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  write(out);
  out.close();
  // Tested after close, so an error in the last flush counts too. A file that did not open also
  // ends here, as its stream has already failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}
}  // namespace

void WriteLuaApi(const std::string& definitionsPath, const std::string& referencePath) {
  script::State state;
  RegisterAllBindings(state);
  // Background work functions run in states of their own with a library of their own.
  if (script::State::Installer work = state.WorkerInstaller()) {
    // A separate state keeps the worker functions from mixing with the main ones; only their
    // record is appended, under its own note.
    script::State worker;
    work(worker);
    state.api().Append(worker.api(), "Only inside a background work function (`BackgroundLoader`).");
  }
  WriteFile(definitionsPath, [&](std::ostream& out) { script::WriteLuaDefinitions(state.api(), out); });
  WriteFile(referencePath, [&](std::ostream& out) { script::WriteApiReference(state.api(), out); });
}

}  // namespace app
