#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Connections.h"
#include "app/LuaBindings.h"
#include "bundles/AssetBundleUtility.h"
#include "common/DESEncrypt.h"
#include "common/Settings.h"
#include "engine/Archive.h"
#include "host/LuaManager.h"
#include "manifest/FileList.h"
#include "manifest/LocalFile.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"
#include "update/FileUpdateMgr.h"
#include "update/IOManager.h"
#include "update/LzmaHelper.h"
#include "update/TestKey.h"

namespace update_test {

// One listed file of a server folder.
struct File {
  std::string module;
  std::string path;
  std::string content;
  int32_t listedLength = -1;  // what the list says; -1: the container's size
};

inline std::string DigestOf(const File& f) {
  const std::string message = f.path + std::string(1, '\0') + f.content;
  return AssetBundleUtility::GetMd5ByBuffer(std::vector<uint8_t>(message.begin(), message.end()));
}
inline std::vector<uint8_t> ContainerOf(const File& f) {
  return LzmaHelper::ZipBuffer(std::vector<uint8_t>(f.content.begin(), f.content.end()), 1);
}
inline std::string LineOf(const File& f) {
  const std::vector<uint8_t> container = ContainerOf(f);
  return FileListEntry::Format(f.module, DigestOf(f), f.path,
                               f.listedLength >= 0 ? f.listedLength : static_cast<int32_t>(container.size()),
                               AssetBundleUtility::GetMd5ByBuffer(container));
}
inline std::string ListOf(const std::vector<File>& files) {
  std::string list;
  for (const File& f : files) list += LineOf(f) + "\n";
  return list;
}

// A server folder as outpost-pack build makes it: info.txt, module_dependency.txt, the
// compressed list and every file in its container.
inline void Publish(const std::filesystem::path& root, uint32_t version, const std::vector<File>& files,
                    const std::string& dependencies = "", const std::string& infoBefore = "status$0\n") {
  std::filesystem::remove_all(root);
  for (const File& f : files) LocalFile::Replace((root / f.path).string(), ContainerOf(f));
  const std::string list = ListOf(files);
  LocalFile::Replace((root / "file.txt").string(), LzmaHelper::ZipBuffer(std::vector<uint8_t>(list.begin(), list.end()), 1));
  LocalFile::Replace((root / "info.txt").string(), infoBefore + "version$" + std::to_string(version) + "\n");
  LocalFile::Replace((root / "module_dependency.txt").string(), dependencies);
}

// A script's archive, scrambled as outpost-pack makes it, for a File's content.
inline std::string ScriptArchive(const std::string& name, const std::string& source) {
  engine::ArchiveWriter writer;
  writer.AddText(name, source);
  std::vector<uint8_t> bytes = writer.Finish();
  DESEncrypt::Apply(bytes.data(), bytes.size(), kKey);
  return std::string(bytes.begin(), bytes.end());
}

// A run of the host for the update: an engine, the scripts (a main script that records every
// event in `events`, and a configuration script that counts its runs), the subsystems
// connected, and a data area settled at `localVersion` holding `local` as downloaded files.
class UpdateRun {
 public:
  explicit UpdateRun(uint32_t localVersion = 57, const std::vector<File>& local = {},
                     const std::filesystem::path& dataDir = {})
      : engine_(dataDir) {
    Settings::Use(Settings::Parse(R"({"scrambler_key": ")" + Settings::KeyToHex(kKey) + R"("})"));
    DESEncrypt::Init(kKey);
    Script("main/lua/main", R"lua(
      _G.events = {}
      function onevent(name, ...)
        local parts = { name }
        for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
        _G.events[#_G.events + 1] = table.concat(parts, " ")
        if _G.handler then _G.handler(name, ...) end
      end
      function __require(name) package.loaded[name] = nil; return require(name) end
    )lua");
    Script("main/lua/config", "_G.configRuns = (_G.configRuns or 0) + 1\nreturn true");
    const std::string data = engine_.dataDir().string();
    LocalFile::Replace(data + "/version.txt", std::to_string(localVersion));
    LocalFile::Replace(data + "/version_origin.txt", std::to_string(localVersion));
    LocalFile::Replace(data + "/File/file.txt", ListOf(local));
    for (const File& f : local) LocalFile::Replace(data + "/File/" + f.path, f.content);
    LuaManager::SetBindingsInstaller(&app::RegisterAllBindings);
    LuaManager::Instance().Restart();
    app::ConnectSubsystems();
    script::Table env;
    LuaManager::Instance().RunMainEntry(env);
  }

  testing_support::TestEngine& engine() { return engine_; }
  const std::filesystem::path& data() const { return engine_.dataDir(); }
  FileUpdateMgr& manager() { return FileUpdateMgr::Instance(); }

  // Lua's view of an expression, as text.
  std::string Eval(const std::string& expression) {
    script::State& s = *LuaManager::Instance().luaEnv();
    s.DoString("__result = tostring(" + expression + ")", "eval");
    return s.Globals().Get<std::string>("__result");
  }
  void Lua(const std::string& code) { LuaManager::Instance().luaEnv()->DoString(code, "test"); }
  std::vector<std::string> Events() {
    script::Table events = LuaManager::Instance().luaEnv()->Globals().Get<script::Table>("events");
    std::vector<std::string> out;
    for (int64_t i = 1; i <= static_cast<int64_t>(events.Length()); ++i) out.push_back(events.Get<std::string>(i));
    return out;
  }
  bool Saw(const std::string& prefix) {
    for (const auto& e : Events()) {
      if (e.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // Steps frames until `done` holds. A frame lasts the real time it took, so the update's
  // time-outs are real seconds however slow the build; a test of those time-outs gives a frame a
  // length of its own (`frame` says how long, 0 for the real time) to reach them sooner.
  bool StepUntil(const std::function<bool()>& done, double seconds = 30, const std::function<double()>& frame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto last = std::chrono::steady_clock::now();
    while (!done()) {
      const auto now = std::chrono::steady_clock::now();
      if (now > deadline) {
        DumpLog();
        return false;
      }
      const double elapsed = std::chrono::duration<double>(now - last).count();
      last = now;
      const double chosen = frame ? frame() : 0;
      engine_.Step(1, chosen > 0 ? chosen : std::clamp(elapsed, 0.001, 0.1));
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  // Steps frames until an event starting with `prefix` has come.
  bool StepUntilEvent(const std::string& prefix, double seconds = 30, const std::function<double()>& frame = {}) {
    return StepUntil([&] { return Saw(prefix); }, seconds, frame);
  }
  // The log of the run, for a failure's message.
  void DumpLog() {
    for (const auto& m : engine_.messages()) std::fprintf(stderr, "  log: %s %s\n", m.text.c_str(), m.stackTrace.c_str());
    for (const auto& e : Events()) std::fprintf(stderr, "  event: %s\n", e.c_str());
  }
  std::string DataFile(const std::string& relative) { return testing_support::ReadFile(data() / relative); }

 private:
  void Script(const std::string& name, const std::string& source) {
    LocalFile::Replace((engine_.packageDir() / "File" / (name + ".vbn")).string(), ScriptArchive(name, source));
  }
  testing_support::TestEngine engine_;
};

}  // namespace update_test
