#include "ui/lua_ui.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/CameraSnapshot.h"
#include "script/Binder.h"
#include "ui/CaptureMgr.h"
#include "ui/CaptureTexture.h"
#include "ui/Utils.h"

namespace {

engine::Component* BattlefieldCamera() { return CameraSnapshot::Registered(); }
void SetBattlefieldCamera(engine::Component* camera) { CameraSnapshot::Register(camera); }
std::shared_ptr<engine::Texture> TextureMain() {
  engine::Texture* t = Utils::textureMain.get();
  return t != nullptr ? std::static_pointer_cast<engine::Texture>(t->shared_from_this()) : nullptr;
}
std::shared_ptr<engine::Texture> TextureTarget() { return Utils::textureTarget; }
int MainWidth() { return Utils::mainWidth; }
int MainHeight() { return Utils::mainHeight; }
int TargetW() { return Utils::target_w; }
int TargetH() { return Utils::target_h; }
int TargetLen() { return Utils::target_len; }
bool IsBottom() { return Utils::is_bottom; }

void UpdateCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) {
  Utils::UpdateCameraTexture(parent, std::move(tex));
}
void SaveTextureToFile(const std::string& path, const engine::Texture& tex) { Utils::SaveTextureToFile(path, tex); }

// Utils.GC(): the scripts' memory and then the host's.
int CollectGarbage(lua_State* L) {
  lua_gc(L, LUA_GCCOLLECT, 0);
  return script::Guard(L, [] {
    Utils::GC();
    return 0;
  });
}

bool SaveTextureToPNG(const engine::Texture& t, const std::string& path) { return CaptureMgr::SaveTextureToPNG(t, path); }
CaptureTexture& CaptureInstance() { return CaptureTexture::Instance(); }
std::shared_ptr<engine::Texture> TextureToTexture2D(CaptureTexture&, const engine::Texture& t) {
  return CaptureTexture::TextureToTexture2D(t);
}
std::shared_ptr<engine::Texture> ScaleTexture(CaptureTexture&, const engine::Texture& t, int w, int h) {
  return CaptureTexture::ScaleTexture(t, w, h);
}
void TextureTwoTransToOne(CaptureTexture& c, const engine::Rect& rect, std::string bgImgPath, std::string bgImgName,
                          std::string bgModuleName, std::shared_ptr<engine::Texture> tex, const engine::Rect& loadRect,
                          std::string name) {
  c.TextureTwoTransToOne(rect, std::move(bgImgPath), std::move(bgImgName), std::move(bgModuleName), std::move(tex),
                         loadRect, std::move(name));
}

}  // namespace

void RegisterLuaUi(script::State& state) {
  script::Binder b(state);
  b.Class<Utils>("Utils")
      .StaticProperty<&BattlefieldCamera, &SetBattlefieldCamera>("bc")
      .StaticReadOnly<&TextureMain>("textureMain")
      .StaticReadOnly<&TextureTarget>("textureTarget")
      .StaticReadOnly<&MainWidth>("mainWidth")
      .StaticReadOnly<&MainHeight>("mainHeight")
      .StaticReadOnly<&TargetW>("target_w")
      .StaticReadOnly<&TargetH>("target_h")
      .StaticReadOnly<&TargetLen>("target_len")
      .StaticReadOnly<&IsBottom>("is_bottom")
      .StaticMethod<&Utils::PrepareTextureMain>("PrepareTextureMain")
      .StaticMethod<&Utils::PrepareTarget>("PrepareTarget")
      .StaticMethod<&Utils::SetIsBottomTarget>("SetIsBottomTarget")
      .StaticMethod<&Utils::CopyPixels>("CopyPixels")
      .StaticMethod<&Utils::FinishOneTarget>("FinishOneTarget")
      .StaticMethod<&Utils::CreateTargetTexture>("CreateTargetTexture")
      .StaticMethod<&Utils::ApplyTargetTexture>("ApplyTargetTexture")
      .StaticMethod<&Utils::DrawColorOnTexture>("DrawColorOnTexture")
      .StaticMethod<&SaveTextureToFile>("SaveTextureToFile")
      .StaticMethod<&UpdateCameraTexture>("UpdateCameraTexture")
      .StaticMethod<&Utils::GetMousePosition>("GetMousePosition")
      .StaticMethod<&Utils::IsInView>("IsInView")
      .StaticMethod<&Utils::GetScreenCenterTerrainPosition>("GetScreenCenterTerrainPosition")
      .StaticMethod<&Utils::ShowArrow>("ShowArrow")
      .StaticMethod<&Utils::DrawPolygon>("DrawPolygon")
      .StaticMethod<&Utils::DOColor>("DOColor")
      .StaticMethod<&Utils::MoveAnchorPos>("MoveAnchorPos")
      .StaticMethod<&Utils::SetRain>("SetRain")
      .StaticMethod<&Utils::SetTimeScale>("SetTimeScale")
      .RawStatic("GC", &CollectGarbage)
      .StaticMethod<&Utils::CheckFileExists>("CheckFileExists")
      .StaticMethod<&Utils::SaveStringToFile>("SaveStringToFile")
      .StaticMethod<&Utils::ReadStringFromFile>("ReadStringFromFile")
      .StaticMethod<&Utils::GetAchievement>("GetAchievement")
      .StaticMethod<&Utils::SetAchievement>("SetAchievement")
      .StaticMethod<&Utils::ClearAchievement>("ClearAchievement")
      .StaticMethod<&Utils::StoreStats>("StoreStats")
      .StaticMethod<&Utils::UpdateLeaderboardScore>("UpdateLeaderboardScore")
      .StaticMethod<&Utils::SetStat>("SetStat");

  b.Class<CaptureMgr>("CaptureMgr")
      .StaticMethod<&CaptureMgr::CaptureByPlatform>("CaptureByPlatform")
      .StaticMethod<&SaveTextureToPNG>("SaveTextureToPNG")
      .StaticMethod<&CaptureMgr::SaveRenderTextureToPNG>("SaveRenderTextureToPNG");
  b.Class<CaptureTexture, engine::Component>("CaptureTexture")
      .StaticReadOnly<&CaptureInstance>("Instance")
      .StaticReadOnly<&CaptureTexture::IsRun>("IsRun")
      .Method<&TextureToTexture2D>("TextureToTexture2D")
      .Method<&ScaleTexture>("ScaleTexture")
      .Method<&TextureTwoTransToOne>("TextureTwoTransToOne");
}
