#include "map/CameraInput.h"

#include "engine/Engine.h"

void CameraInput::Start() {
  engine::Scene& scene = engine::Engine::Current().scene();
  auto& log = engine::Engine::Current().log();
  // Of the objects so tagged, the one that carries it: the program's first scene has a bare
  // "Canvas" root, and a game's interface may bring a canvas of its own under the same tag.
  for (engine::SceneObject* canvas : scene.FindObjectsWithTag("Canvas")) {
    if (auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>()) {
      graphic_raycaster = engine::ObjectRef<engine::GraphicRaycaster>(raycaster);
      break;
    }
  }
  for (engine::SceneObject* events : scene.FindObjectsWithTag("EventSystem")) {
    if (auto* system = events->GetComponent<engine::EventSystem>()) {
      event_system = engine::ObjectRef<engine::EventSystem>(system);
      break;
    }
  }
  // Without them the pointer is never over the interface; say so once rather than fail each frame.
  if (!graphic_raycaster) log.Warning(sceneObject().name() + ": no object tagged \"Canvas\" with a raycaster");
  if (!event_system) log.Warning(sceneObject().name() + ": no object tagged \"EventSystem\" with an event system");
}

bool CameraInput::SinglePointerFrame(const char* multiTouchEvent) {
  engine::Engine& e = engine::Engine::Current();
  const engine::Input& input = e.input();
  const double now = e.time().time();
  if (input.touchCount() >= 2) {
    multi_touch_time = now;
    Send(multiTouchEvent, {input.GetTouch(0), input.GetTouch(1)});
    return false;
  }
  return now - multi_touch_time >= 0.1;
}

std::vector<engine::RaycastResult> CameraInput::InterfaceHits() const {
  std::vector<engine::RaycastResult> hits;
  engine::GraphicRaycaster* raycaster = graphic_raycaster.get();
  if (raycaster == nullptr || !raycaster->isActiveAndEnabled()) return hits;
  engine::PointerEventData pointer;
  pointer.position = pointer.pressPosition = engine::Engine::Current().input().mousePosition();
  raycaster->Raycast(pointer, hits);
  return hits;
}

bool CameraInput::DesktopBuild() {
  switch (engine::Engine::Current().application().platform()) {
    case engine::RuntimePlatform::WindowsPlayer:
    case engine::RuntimePlatform::OSXPlayer:
    case engine::RuntimePlatform::LinuxPlayer: return true;
    default: return false;
  }
}

void CameraInput::Send(const char* name, std::vector<engine::EventChannel::Arg> args) {
  engine::Engine::Current().events().Send(name, args);
}
