/*
 * Each draw builds a new mesh from the current corners and hands it, with the material, to the
 * object's renderer and filter. Those two are looked up on the first draw and searched for again
 * only when their reference is empty.
 */
#include "map/PolygonDrawer.h"

#include "engine/SceneObject.h"
#include "engine/Triangulator.h"

void PolygonDrawer::Draw() {
  std::vector<engine::Vector2> points;
  points.reserve(vertices.size());
  // The flattened points keep the order of the vertices, so the triangulator's indices fit the
  // mesh's own vertex list. The z values still reach the mesh.
  for (const engine::Vector3& v : vertices) points.push_back({v.x, v.y});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetTriangles(engine::Triangulator::Triangulate(points));

  engine::SceneObject& o = sceneObject();
  if (!mRenderer) {
    engine::MeshRenderer* found = o.GetComponent<engine::MeshRenderer>();
    mRenderer = found != nullptr ? found : &o.AddComponent<engine::MeshRenderer>();
  }
  mRenderer->SetMaterial(material);
  if (!mFilter) {
    engine::MeshFilter* found = o.GetComponent<engine::MeshFilter>();
    mFilter = found != nullptr ? found : &o.AddComponent<engine::MeshFilter>();
  }
  mFilter->SetMesh(std::move(mesh));
}
