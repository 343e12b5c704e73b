#include "app/FirstScene.h"

#include "engine/Engine.h"
#include "host/Init.h"
#include "net/NetSystem.h"
#include "platform/MultiPlatform.h"

namespace app {

void BuildFirstScene(engine::Engine& engine, std::shared_ptr<PlatformBackend> platform) {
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
