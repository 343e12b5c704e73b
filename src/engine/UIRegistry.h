#pragma once
#include <algorithm>
#include <vector>

namespace engine {

class BaseRaycaster;
class EventSystem;

// The live raycasters and event systems of a run (one per engine, in its subsystems), kept
// by the components themselves as they are enabled and disabled.
struct UIRegistry {
  std::vector<BaseRaycaster*> raycasters;
  std::vector<EventSystem*> eventSystems;  // the last enabled is the current one

  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
};

}  // namespace engine
