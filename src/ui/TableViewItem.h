#pragma once
#include "engine/Component.h"

// The component on every cell of a TableView: the data index the cell shows, or -1 while it
// waits to be used again.
class TableViewItem : public engine::Component {
 public:
  int Index() const { return index; }
  void SetIndex(int i) { index = i; }

  bool HasFrameCallbacks() const override { return false; }
  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  int index = -1;
};
