#include "ui/TableViewItem.h"

#include "engine/SceneObject.h"

engine::Component* TableViewItem::CloneInto(engine::SceneObject& target, engine::CloneMap&) const {
  return &target.AddComponent<TableViewItem>();  // a copy waits for its own index
}
