// AssetBundleMgr's module registry: which modules the player owns, their dependencies, and
// owned_modules.txt.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "bundles/AssetBundleConfig.h"
#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleState.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/Engine.h"
#include "engine/TextAsset.h"
#include "manifest/FileList.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestError.h"
#include "manifest/ManifestText.h"
#include "manifest/ModuleDependencyTable.h"
#include "manifest/OwnedModulesFile.h"
#include "manifest/SafePath.h"

namespace {

AssetBundleState& State() { return AssetBundleState::Current(); }
void Log(const std::string& text) { engine::Engine::Current().log().Info(text); }

// Exact, case-sensitive match against the list alone. The default module may be missing from the
// list and still count as owned; HasModule adds that rule, this helper does not.
bool Owns(const AssetBundleState& s, const std::string& module) {
  return std::find(s.ownedModules.begin(), s.ownedModules.end(), module) != s.ownedModules.end();
}
// Keeps ownedModules free of duplicates: a module that is already there keeps its earlier place.
void Own(AssetBundleState& s, const std::string& module) {
  if (!Owns(s, module)) s.ownedModules.push_back(module);
}
// Closes the gap without reordering the rest, since list order is the order the file is saved in.
// A name that is not listed changes nothing.
void Disown(AssetBundleState& s, const std::string& module) {
  s.ownedModules.erase(std::remove(s.ownedModules.begin(), s.ownedModules.end(), module), s.ownedModules.end());
}

// Owned modules name folders and the lines of owned_modules.txt: one that could lead out of
// the archive folders is not taken. Logs why and returns true when `module` is such a name.
bool Refused(const std::string& module, const char* operation) {
  // An empty optional means the name is accepted; otherwise it holds the reason, which goes into
  // the warning.
  if (auto problem = SafePath::NameProblem(module)) {
    engine::Engine::Current().log().Warning(std::string(operation) + ": the module name " + ManifestText::Quote(module) +
                                            " is refused: " + *problem);
    return true;
  }
  return false;
}

std::string DataPath(const std::string& relative) {
  return engine::Engine::Current().paths().persistentDataPath() + "/" + relative;
}

}  // namespace

std::string AssetBundleMgr::GetDefaultModule() { return State().DefaultModule; }
// Changes which module is shielded from removal and left out of the saved file. The owned list and
// currentModule stay as they are, because currentModule only took its starting value from the
// default.
void AssetBundleMgr::SetDefaultModule(const std::string& module) { State().DefaultModule = module; }
std::string AssetBundleMgr::GetCurrentModule() { return State().currentModule; }
void AssetBundleMgr::SetCurrentModule(const std::string& module) { State().currentModule = module; }

std::vector<std::string> AssetBundleMgr::OwnedModules() { return State().ownedModules; }

// A module absent from the table and one listed without dependencies both give an empty list.
std::vector<std::string> AssetBundleMgr::ModuleDependencies(const std::string& module) {
  const auto& table = State().moduleDependency;
  auto it = table.find(module);
  return it == table.end() ? std::vector<std::string>{} : it->second;
}

// Replaces the previous callback. An empty function switches the check off, because TryAddModule
// tests it before calling.
void AssetBundleMgr::SetUpdateCheck(std::function<void(const std::string& module)> check) {
  State().updateCheck = std::move(check);
}

// Adds just the current module, without its dependencies; RefreshModuleDependency brings those in.
// Calling it again adds nothing.
void AssetBundleMgr::Prepare() {
  AssetBundleState& s = State();
  Own(s, s.currentModule);
}

bool AssetBundleMgr::HasModule(const std::optional<std::string>& module) {
  if (!module) return false;
  const AssetBundleState& s = State();
  return *module == s.DefaultModule || Owns(s, *module);
}

bool AssetBundleMgr::DirectlyAddModule(const std::optional<std::string>& module) {
  AssetBundleState& s = State();
  // The order of the tests matters: the optional is checked before it is dereferenced, and Refused
  // comes last because it logs, so empty or already owned names leave no warning.
  if (!module || module->empty() || Owns(s, *module) || Refused(*module, "DirectlyAddModule")) return false;
  s.ownedModules.push_back(*module);
  return true;
}

bool AssetBundleMgr::TryAddModule(const std::optional<std::string>& module) {
  AssetBundleState& s = State();
  if (!module || module->empty() || Owns(s, *module) || Refused(*module, "TryAddModule")) return false;
  Log("Add module and update:" + *module);
  // The module goes in before its dependencies, which fixes the saved order: with "main" owned,
  // adding a that lists b and c gives main, a, b, c.
  s.ownedModules.push_back(*module);
  AddModuleDependency(*module);
  // The module is saved to owned_modules.txt when its update completes.
  if (s.updateCheck) s.updateCheck(*module);
  return true;
}

bool AssetBundleMgr::RemoveModule(const std::optional<std::string>& module) {
  AssetBundleState& s = State();
  if (!module || !Owns(s, *module) || *module == s.DefaultModule) return false;
  // Must come before RemoveModuleDependency, which asks the modules still owned what they need.
  // Left in the list, this module would keep its own dependencies alive.
  Disown(s, *module);
  RemoveModuleDependency(*module);
  // Saved after the dependencies are dropped, so one write covers the module and them.
  SaveOwnedModules();
  RemoveModuleFiles(*module);
  Log("module removed:" + *module);
  return true;
}

void AssetBundleMgr::AddModuleDependency(const std::string& module_name) {
  AssetBundleState& s = State();
  auto it = s.moduleDependency.find(module_name);
  if (it == s.moduleDependency.end()) return;
  for (const std::string& dependency : std::vector<std::string>(it->second)) Own(s, dependency);
}

// Drops each direct dependency that no module still owned lists. If a lists x and y, b lists y,
// and a has just left the list, x goes with its files while y stays for b. Dependencies of x are
// not followed. Nothing is saved here; RemoveModule does that afterwards.
void AssetBundleMgr::RemoveModuleDependency(const std::string& module_name) {
  AssetBundleState& s = State();
  auto it = s.moduleDependency.find(module_name);
  if (it == s.moduleDependency.end()) return;
  for (const std::string& dependency : std::vector<std::string>(it->second)) {
    // The default module is never removed, nor its files deleted, whoever listed it.
    if (dependency == s.DefaultModule) continue;
    bool needed = false;
    // Reads the live list, which shrinks as the outer loop runs: a dependency dropped in an
    // earlier pass no longer counts as an owner in later ones.
    for (const std::string& owner : s.ownedModules) {
      auto deps = s.moduleDependency.find(owner);
      if (deps == s.moduleDependency.end()) continue;
      needed = std::find(deps->second.begin(), deps->second.end(), dependency) != deps->second.end();
      if (needed) break;
    }
    if (needed) continue;
    Disown(s, dependency);
    RemoveModuleFiles(dependency);
    Log("module dependency removed:" + dependency);
  }
}

void AssetBundleMgr::RefreshModuleDependency() {
  // Walks a copy because AddModuleDependency appends to ownedModules, which could invalidate the
  // iterators. The copy also limits a call to one level: if a lists b and b lists c, owning a adds
  // b now and c only on a second call.
  for (const std::string& module : std::vector<std::string>(State().ownedModules)) AddModuleDependency(module);
}

void AssetBundleMgr::SaveOwnedModules() { SaveOwnedModulesFile(DataPath("owned_modules.txt"), State().ownedModules); }

void AssetBundleMgr::SaveOwnedModulesFile(const std::string& file, const std::vector<std::string>& modules) {
  LocalFile::Replace(file, OwnedModulesFile::Write(modules, State().DefaultModule));
}

void AssetBundleMgr::LoadOwnedModules() {
  const std::string file = DataPath("owned_modules.txt");
  const std::vector<std::string> lines = OwnedModulesFile::Parse(LocalFile::ReadText(file));
  // Every line is checked before the owned modules change. An empty line names no module: owned,
  // "" would match the files every installation has (those listed without a module), and
  // removing it would delete them.
  std::vector<std::string> modules;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (auto problem = SafePath::NameProblem(lines[i])) {
      throw ManifestError(file, i + 1, "module", ManifestText::Quote(lines[i]) + " is refused: " + *problem);
    }
    modules.push_back(lines[i]);
  }
  AssetBundleState& s = State();
  // The clear also drops what Prepare or earlier calls added, unless the file lists it. Own then
  // removes repeats: lines a, b, a give a, b.
  s.ownedModules.clear();
  for (const std::string& module : modules) Own(s, module);
}

// Matches the module column exactly and joins each entry's path to the file folder. Neither the
// owned modules nor the open archives are touched.
void AssetBundleMgr::RemoveModuleFiles(const std::string& module) {
  const std::string folder = AssetBundleUtility::GetFileFolder();
  const std::string list = folder + "/" + AssetBundleUtility::fileName;
  // Paths are checked by the reader: nothing outside the file folder is deleted.
  for (const FileListEntry& entry :
       FileList::Parse(LocalFile::ReadText(list), list, [](const std::string&) { return false; })) {
    if (entry.module != module) continue;
    std::error_code ec;
    // The error code form does not throw for a file that is already gone or cannot be deleted, so
    // the loop goes on to the remaining entries.
    std::filesystem::remove(folder + "/" + entry.path, ec);
  }
}

void AssetBundleMgr::LoadModuleDependencyInfo() {
  const std::string name = std::string("module_dependency") + AssetBundleConfig::SUFFIX;
  std::shared_ptr<engine::Archive> archive = LoadAssetBundle(name);
  if (!archive) throw std::runtime_error("cannot open the archive " + name);
  // LoadAssetBundle makes no table entry, so this function has to close the archive itself. The
  // guard does so on every way out, including both a missing text and malformed text. Being
  // declared after the shared pointer, it is destroyed first, while the archive still exists.
  struct Close {
    engine::Archive& a;
    ~Close() { a.Unload(); }
  } close{*archive};
  // The cast gives null for a missing asset as well as for one of another type, so a single test
  // covers both.
  auto* text = dynamic_cast<engine::TextAsset*>(LoadAsset(*archive, std::nullopt));
  if (text == nullptr) throw std::runtime_error("the archive " + name + " holds no text");
  LoadModuleDependencyInfoByText(text->text());
}

void AssetBundleMgr::LoadModuleDependencyInfoByText(const std::string& text) {
  std::unordered_map<std::string, std::vector<std::string>> table;
  // Filled locally and moved into the state only after parsing succeeds. The new table replaces
  // the old one whole, so modules it does not name lose their dependencies. The owned list is
  // unchanged until RefreshModuleDependency applies the table.
  for (auto& [module, dependencies] : ModuleDependencyTable::Parse(text, "the module dependency table")) {
    table.emplace(std::move(module), std::move(dependencies));
  }
  State().moduleDependency = std::move(table);
}
