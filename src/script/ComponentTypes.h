#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "script/Lua.h"
#include "script/Table.h"

namespace script {

// The component classes scripts may name in GetComponent and AddComponent: by their class
// table (engine.Camera) or by their short name ("Camera").
struct ComponentType {
  std::string name;
  engine::Component* (*get)(const engine::SceneObject&) = nullptr;
  std::vector<engine::Component*> (*getAll)(const engine::SceneObject&) = nullptr;
  engine::Component* (*add)(engine::SceneObject&) = nullptr;  // null: scripts cannot add one
};

template <class T>
const ComponentType& ComponentTypeOf(const std::string& name) {
  static const ComponentType type = [&] {
    ComponentType t;
    t.name = name;
    t.get = [](const engine::SceneObject& o) -> engine::Component* { return o.GetComponent<T>(); };
    t.getAll = [](const engine::SceneObject& o) {
      std::vector<engine::Component*> all;
      for (T* c : o.GetComponents<T>()) all.push_back(c);
      return all;
    };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.add = [](engine::SceneObject& o) -> engine::Component* { return &o.AddComponent<T>(); };
    }
    return t;
  }();
  return type;
}

// Makes `classTable` (and `type.name`) name the component type in this state.
void RegisterComponentType(lua_State* L, const Table& classTable, const ComponentType& type);
// The type named by the value at `index` (a class table or a name), or null.
const ComponentType* FindComponentType(lua_State* L, int index);

// Binds a component class and registers it as a component type:
//   RegisterComponentClass<Camera>(binder.Class<Camera, Component>("Camera"), "Camera");
template <class T, class Builder>
Builder& RegisterComponentClass(lua_State* L, Builder& builder, const std::string& name) {
  RegisterComponentType(L, builder.Members().table(), ComponentTypeOf<T>(name));
  return builder;
}

}  // namespace script
