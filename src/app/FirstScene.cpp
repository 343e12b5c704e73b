#include "app/FirstScene.h"

#include "engine/Engine.h"

namespace app {

void BuildFirstScene(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.SetTag("Canvas");
  engine::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  scene.CreateObject("EventSystem");
}

}  // namespace app
