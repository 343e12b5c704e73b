#pragma once
#include <exception>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ErrorReport.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"

namespace engine {

// Delivery of one pointer event to the handlers (EventHandlers.h) of a scene object's live
// components. A handler that throws is logged and the others still hear the event, so one
// failing script listener cannot leave the pointer's state half changed.
struct ExecuteEvents {
  // True when a live component of the object implements H.
  template <class H>
  static bool CanHandle(const SceneObject& object) {
    for (const auto& c : object.components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) return true;
    }
    return false;
  }

  // Calls call(handler) on every live handler of the object; true when there was one.
  template <class H, class F>
  static bool Execute(SceneObject* object, F&& call) {
    if (object == nullptr || !object->activeInHierarchy()) return false;
    // Gathered first: a handler may add components.
    std::vector<ObjectRef<Component>> handlers;
    for (const auto& c : object->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const ObjectRef<Component>& ref : handlers) {
      Component* c = ref.get();
      if (c == nullptr || !c->isActiveAndEnabled()) continue;
      try {
        call(*dynamic_cast<H*>(c));
      } catch (const std::exception& e) {
        LogEscapedException(Engine::Current().log(), e);
      }
    }
    return !handlers.empty();
  }

  // The object itself or the nearest of its parents that has a live H.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = o->parent()) {
      if (o->activeInHierarchy() && CanHandle<H>(*o)) return o;
    }
    return nullptr;
  }

  // Sends to GetEventHandler's object; returns it (null when none handles H).
  template <class H, class F>
  static SceneObject* ExecuteHierarchy(SceneObject* object, F&& call) {
    SceneObject* handler = GetEventHandler<H>(object);
    if (handler != nullptr) Execute<H>(handler, call);
    return handler;
  }
};

}  // namespace engine
