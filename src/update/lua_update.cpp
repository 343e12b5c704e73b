#include "update/lua_update.h"

#include "engine/WebRequest.h"
#include "script/Binder.h"
#include "update/FileUpdateMgr.h"

namespace {
std::string RequestUrl(const engine::WebRequest& r) { return r.url(); }
std::string RequestError(const engine::WebRequest& r) { return r.error(); }
std::string RequestText(const engine::WebRequest& r) { return r.text(); }
script::Bytes RequestBytes(const engine::WebRequest& r) { return r.bytes(); }
bool RequestDone(const engine::WebRequest& r) { return r.isDone(); }
int64_t RequestCode(const engine::WebRequest& r) { return r.responseCode(); }
bool NeedUpdate(const FileUpdateMgr& m) { return m.needUpdate(); }
std::string Url(const FileUpdateMgr& m) { return m.url; }
std::string Module(const FileUpdateMgr& m) { return m.module; }
int32_t TotalCount(const FileUpdateMgr& m) { return m.totalCount; }
int32_t TotalSize(const FileUpdateMgr& m) { return m.totalSize; }
uint32_t FinishedCount(const FileUpdateMgr& m) { return m.finished_count; }
}  // namespace

void RegisterLuaUpdate(script::State& state) {
  // The finished request a fetch hands to a script: a copy of the handle, readable at leisure.
  script::Binder(state)
      .Namespace("engine")
      .ValueType<engine::WebRequest>("WebRequest")
      .Property<&RequestUrl>("url")
      .Property<&RequestError>("error")
      .Property<&RequestText>("text")
      .Property<&RequestBytes>("bytes")
      .Property<&RequestDone>("isDone")
      .Property<&RequestCode>("responseCode");
  script::Binder(state)
      .Class<FileUpdateMgr>("FileUpdateMgr")
      .StaticProperty<&FileUpdateMgr::SharedInstance>("Instance")
      .Method<&FileUpdateMgr::CheckUpdate>("CheckUpdate")
      .Method<&FileUpdateMgr::StartUpdate>("StartUpdate")
      .Method<&FileUpdateMgr::CheckIfNeedUpdate>("CheckIfNeedUpdate")
      .Method<&FileUpdateMgr::TryLoadModuleDependencyBeforeFileInfo>("TryLoadModuleDependencyBeforeFileInfo")
      .Method<&FileUpdateMgr::GetAppStatus>("GetAppStatus")
      .Method<&FileUpdateMgr::GetAppVersion>("GetAppVersion")
      .Method<&FileUpdateMgr::DownloadUrlFile>("DownloadUrlFile")
      .Method<&FileUpdateMgr::LoadReplayFile>("LoadReplayFile")
      .Method<&FileUpdateMgr::CheckUpdate_OnlyForTest>("CheckUpdate_OnlyForTest")
      .Method<&FileUpdateMgr::CompareOldFile>("CompareOldFile")
      .Method<&FileUpdateMgr::Dispose>("Dispose")
      .StaticMethod<&FileUpdateMgr::GetUrlWithVer>("GetUrlWithVer")
      .Property<&NeedUpdate>("needUpdate")
      .Property<&Url>("url")
      .Property<&Module>("module")
      .Property<&TotalCount>("totalCount")
      .Property<&TotalSize>("totalSize")
      .Property<&FinishedCount>("finished_count");
}
