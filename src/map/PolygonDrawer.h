#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"

// A filled polygon on its object: `vertices` are the corners in order, in the object's space;
// the fill is triangulated on their x and y and drawn with `material` by a mesh renderer of
// the object (found or added on the first draw). Drawn when it starts and again every frame,
// so a changed corner list shows on the next frame.
class PolygonDrawer : public engine::Component {
 public:
  std::shared_ptr<engine::Material> material;
  std::vector<engine::Vector3> vertices;
  engine::ObjectRef<engine::MeshRenderer> mRenderer;
  engine::ObjectRef<engine::MeshFilter> mFilter;

  void Start() override { Draw(); }
  void Update() override { Draw(); }
  void Draw();
};
