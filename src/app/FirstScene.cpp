/*
 * Prepares the template loader and then creates the starting objects of the scene, with the
 * platform facade, the host and the network system as components.
 */
#include "app/FirstScene.h"

#include "bundles/AssetBundleMgr.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "host/Init.h"
#include "map/MapTemplateReaders.h"
#include "net/NetSystem.h"
#include "platform/MultiPlatform.h"

namespace app {

void BuildFirstScene(engine::Engine& engine, std::shared_ptr<PlatformBackend> platform) {
  // Templates name their pictures "archive path:asset name", found like any asset a script asks for.
  AddMapTemplateReaders(engine.templates());
  engine.templates().SetTextureResolver([](const std::string& archive, const std::string& asset) {
    auto* texture = dynamic_cast<engine::Texture*>(AssetBundleMgr::GetAsset(archive, asset));
    // Shares ownership with the texture's present owner, so the picture outlives a dropped archive
    // reference while a template holds it. A missing asset and one that is not a texture both end
    // as null, because dynamic_cast passes null on.
    return texture != nullptr ? std::static_pointer_cast<engine::Texture>(texture->shared_from_this()) : nullptr;
  });
  engine::Scene& scene = engine.scene();
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.SetTag("Canvas");
  engine::SceneObject& camera = scene.CreateObject(kCameraObject);
  camera.SetTag("MainCamera");
  camera.AddComponent<PlatformWork::MultiPlatform>(std::move(platform));
  scene.CreateObject("EventSystem");
  scene.CreateObject("Init").AddComponent<Init>();
  scene.CreateObject("NetSystem").AddComponent<NetFrameWork::NetSystem>();
}

}  // namespace app
