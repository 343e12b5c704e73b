/*
 * Connects the bundle classes with Lua by tying C++ functions to the names that scripts call. The
 * bindings are built from function addresses, with small adapters where a constant or a byte
 * buffer needs one. StartLoad is written by hand because its work crosses threads: the Lua
 * function is detached from the calling state, run on the item's thread in a state of its own, and
 * its plain result goes to a callback of the calling state on the main thread. RegisterLuaBundles
 * has to run on a state before scripts there can use these classes.
 */
#include "bundles/lua_bundles.h"

#include "bundles/AssetBundleConfig.h"
#include "bundles/AssetBundleMgr.h"
#include "bundles/AssetBundleUtility.h"
#include "bundles/BackgroundLoader.h"
#include "engine/Engine.h"
#include "script/Binder.h"
#include "script/ComponentTypes.h"
#include "script/DetachedFunction.h"
#include "script/Function.h"

namespace {
// The bindings below take functions as template arguments, so the constants SUFFIX, fileFolderName
// and fileName are each served by a function that returns a std::string.
std::string Suffix() { return AssetBundleConfig::SUFFIX; }
std::optional<std::string> CurrentPlatformName() { return AssetBundleUtility::GetCurrentPlatformName(); }
std::optional<std::string> PlatformName(engine::RuntimePlatform p) { return AssetBundleUtility::GetPlatformName(p); }
std::string FileFolderName() { return AssetBundleUtility::fileFolderName; }
std::string FileName() { return AssetBundleUtility::fileName; }
// Scripts hand over a script::Bytes, which converts here to the span that GetMd5ByBuffer reads.
std::string Md5ByBuffer(const script::Bytes& buffer) { return AssetBundleUtility::GetMd5ByBuffer(buffer); }

// Reading Instance from a script can create the loader's scene object, on first use or after the
// old one was destroyed.
BackgroundLoader& LoaderInstance() { return BackgroundLoader::Instance(); }

// loader:StartLoad(work, cb): the work is a Lua function that runs on the item's thread in a
// Lua state of its own; cb(key, result) or, when it raised, cb(key, nil, error).
int StartLoad(lua_State* L) {
  return script::Guard(L, [L] {
    BackgroundLoader& loader = script::Stack<BackgroundLoader>::Get(L, 1);
    // Detached here, still on the calling thread, because the work must not touch the calling
    // state from the item's thread.
    script::DetachedFunction work = script::DetachedFunction::From(L, 2);
    // Kept out of the work's captures: cb belongs to the calling state, while the work is run and
    // freed on the item's thread. As part of the callback it stays on the main thread.
    auto cb = script::Stack<script::Function<void()>>::Get(L, 3);
    // The work runs on one of the engine's item threads, which the engine asks to stop as it goes.
    const std::atomic<bool>* stop = &engine::Engine::Current().threads().stopping();
    const bool started = loader.StartLoad(
        [work = std::move(work), prepare = script::State::From(L).WorkerInstaller(), stop] {
          // An error that leaves this call is caught by RunInBackground and comes back as the text
          // in the callback's third argument.
          return work.Run(prepare, stop);
        },
        [cb](const std::string& key, const BackgroundLoader::Value& result, const std::string& error) {
          // A script may leave the callback out; the work then runs with its result dropped, and a
          // failure is still logged.
          if (!cb) return;
          if (error.empty()) {
            cb(key, result);
          } else {
            cb(key, std::monostate{}, error);
          }
        });
    // False means that the key of this moment was taken: the work does not run and cb is not
    // called.
    lua_pushboolean(L, started);
    return 1;
  });
}

}  // namespace

void RegisterLuaBundles(script::State& state) {
  script::Binder b(state);
  b.Class<AssetBundleConfig>("AssetBundleConfig").StaticReadOnly<&Suffix>("SUFFIX");
  // CurrentModule and currentModule share one getter and setter, so scripts may use either
  // spelling.
  b.Class<AssetBundleMgr>("AssetBundleMgr")
      // modules
      .StaticProperty<&AssetBundleMgr::GetDefaultModule, &AssetBundleMgr::SetDefaultModule>("DefaultModule")
      .StaticProperty<&AssetBundleMgr::GetCurrentModule, &AssetBundleMgr::SetCurrentModule>("CurrentModule")
      .StaticProperty<&AssetBundleMgr::GetCurrentModule, &AssetBundleMgr::SetCurrentModule>("currentModule")
      .StaticReadOnly<&AssetBundleMgr::OwnedModules>("ownedModules")
      .StaticMethod<&AssetBundleMgr::Prepare>("Prepare")
      .StaticMethod<&AssetBundleMgr::HasModule>("HasModule", {"module"})
      .StaticMethod<&AssetBundleMgr::DirectlyAddModule>("DirectlyAddModule", {"module"})
      .StaticMethod<&AssetBundleMgr::TryAddModule>("TryAddModule", {"module"})
      .StaticMethod<&AssetBundleMgr::RemoveModule>("RemoveModule", {"module"})
      .StaticMethod<&AssetBundleMgr::AddModuleDependency>("AddModuleDependency", {"module_name"})
      .StaticMethod<&AssetBundleMgr::RemoveModuleDependency>("RemoveModuleDependency", {"module_name"})
      .StaticMethod<&AssetBundleMgr::RefreshModuleDependency>("RefreshModuleDependency")
      .StaticMethod<&AssetBundleMgr::SaveOwnedModules>("SaveOwnedModules")
      .StaticMethod<&AssetBundleMgr::SaveOwnedModulesFile>("SaveOwnedModulesFile", {"file", "modules"})
      .StaticMethod<&AssetBundleMgr::LoadOwnedModules>("LoadOwnedModules")
      .StaticMethod<&AssetBundleMgr::RemoveModuleFiles>("RemoveModuleFiles", {"module"})
      .StaticMethod<&AssetBundleMgr::LoadModuleDependencyInfo>("LoadModuleDependencyInfo")
      .StaticMethod<&AssetBundleMgr::LoadModuleDependencyInfoByText>("LoadModuleDependencyInfoByText", {"text"})
      // archives
      .StaticMethod<&AssetBundleMgr::Init>("Init")
      .StaticMethod<&AssetBundleMgr::GetAsset>("GetAsset", {"paramName", "assetName", "moduleName"})
      .StaticMethod<&AssetBundleMgr::GetLuaAsset>("GetLuaAsset", {"paramName"})
      .StaticMethod<&AssetBundleMgr::UnLoadAssetBundle>("UnLoadAssetBundle", {"paramName", "moduleName"})
      .StaticMethod<&AssetBundleMgr::UnLoadLuaAsset>("UnLoadLuaAsset", {"paramName", "moduleName"})
      .StaticMethod<&AssetBundleMgr::InitDependenceInfo>("InitDependenceInfo")
      .StaticMethod<&AssetBundleMgr::LoadAssetBundle>("LoadAssetBundle", {"bundleName"})
      .StaticMethod<&AssetBundleMgr::LoadAsset>("LoadAsset", {"ab", "assetName"})
      .StaticMethod<&AssetBundleMgr::GetPlatformName>("GetPlatformName")
      .StaticMethod<&AssetBundleMgr::GetTypeName>("GetTypeName");
  auto loader = b.Class<BackgroundLoader, engine::Component>("BackgroundLoader");
  // A raw Lua function has no C++ parameter types to read, so the signature is spelled out by hand
  // and must be kept in step with StartLoad above: work that returns a plain value, and an
  // optional callback that gets the key, the result and an optional error.
  loader.StaticReadOnly<&LoaderInstance>("Instance")
      .RawMethod("StartLoad", &StartLoad,
                 {script::Signature::As<bool(
                     std::function<script::PlainValue()>,
                     std::optional<std::function<void(std::string, script::PlainValue, std::optional<std::string>)>>)>(
                     {"work", "callback"})});
  script::RegisterComponentClass<BackgroundLoader>(state.L(), loader, "BackgroundLoader");
  b.Class<AssetBundleUtility>("AssetBundleUtility")
      .StaticReadOnly<&FileFolderName>("fileFolderName")
      .StaticReadOnly<&FileName>("fileName")
      .StaticMethod<&AssetBundleUtility::GetFileFolder>("GetFileFolder")
      .StaticMethod<&AssetBundleUtility::GetAssetBundleFolder>("GetAssetBundleFolder")
      .StaticMethod<&AssetBundleUtility::GetStreamingAssetBundleFolder>("GetStreamingAssetBundleFolder")
      .StaticMethod<&AssetBundleUtility::GetManifestPath>("GetManifestPath")
      .StaticMethod<&PlatformName>("GetPlatformName", {"platform"})
      .StaticMethod<&CurrentPlatformName>("GetCurrentPlatformName")
      .StaticMethod<&AssetBundleUtility::CheckAndCopyFileFromStreamingAsset>("CheckAndCopyFileFromStreamingAsset")
      .StaticMethod<&AssetBundleUtility::CopyFileFromStreamingAsset>("CopyFileFromStreamingAsset")
      .StaticMethod<&AssetBundleUtility::GetMd5>("GetMd5", {"file"})
      .StaticMethod<&Md5ByBuffer>("GetMd5ByBuffer", {"buffer"})
      .StaticMethod<&AssetBundleUtility::GetCRC32>("GetCRC32", {"paramPath"});
}
