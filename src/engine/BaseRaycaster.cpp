/*
 * Keeps a raycaster in the current engine's UIRegistry list from OnEnable until OnDisable, where
 * the event system finds it.
 */
#include "engine/BaseRaycaster.h"

#include "engine/Engine.h"
#include "engine/UIRegistry.h"

namespace engine {

void BaseRaycaster::OnEnable() { Engine::Current().subsystems().Get<UIRegistry>().raycasters.push_back(this); }

void BaseRaycaster::OnDisable() {
  UIRegistry::Remove(Engine::Current().subsystems().Get<UIRegistry>().raycasters, static_cast<BaseRaycaster*>(this));
}

}  // namespace engine
