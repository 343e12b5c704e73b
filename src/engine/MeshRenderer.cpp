/*
 * Packs the MeshFilter's mesh into one vertex buffer and passes it on with the local-to-world
 * matrix, so positions stay in object space here. Meshes without colours draw white; those without
 * uv use a zero coordinate.
 */
#include "engine/MeshRenderer.h"

#include "engine/MeshFilter.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void MeshRenderer::Draw(RenderContext& context) {
  const MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->mesh()) return;
  const Mesh& mesh = *filter->mesh();
  if (mesh.triangles().empty()) return;
  // A member buffer, so its capacity carries over between draws.
  scratch_.resize(mesh.vertexCount());
  for (size_t i = 0; i < scratch_.size(); ++i) {
    scratch_[i] = {mesh.vertices()[i], mesh.colors().empty() ? Color::white() : mesh.colors()[i],
                   mesh.uv().empty() ? Vector2{} : mesh.uv()[i]};
  }
  context.DrawTriangles(sceneObject().transform().localToWorldMatrix(), scratch_, mesh.triangles(),
                        material()->mainTexture().get(), *material());
}

}  // namespace engine
