#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  bool HasFrameCallbacks() const override { return false; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
