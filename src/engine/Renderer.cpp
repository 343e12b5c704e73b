/*
 * Enrolls a renderer with the current engine's graphics from construction to destruction and keeps
 * its material non-null: a null given to SetMaterial is replaced by a new sprite-shader one.
 */
#include "engine/Renderer.h"

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Transform.h"

namespace engine {

Renderer::Renderer() : graphics_(Engine::Current().graphics()) {
  material_ = std::make_shared<Material>(Shader::SpriteDefault());
  graphics_.Add(this);
}

Renderer::~Renderer() { graphics_.Remove(this); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>(Shader::SpriteDefault());
}

Vector3 Renderer::sortingPoint() const { return sceneObject().transform().position(); }

}  // namespace engine
