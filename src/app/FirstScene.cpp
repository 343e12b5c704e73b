#include "app/FirstScene.h"

#include "engine/Engine.h"
#include "host/Init.h"

namespace app {

void BuildFirstScene(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.SetTag("Canvas");
  engine::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  scene.CreateObject("EventSystem");
  scene.CreateObject("Init").AddComponent<Init>();
}

}  // namespace app
