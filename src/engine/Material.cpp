/*
 * Named properties live in two maps, one for numbers and one for colours, and gain an entry on
 * first set. Integers share the number map with floats.
 */
#include "engine/Material.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Material::Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) throw std::invalid_argument("a material needs a shader");
  shader_ = std::move(shader);
  // Only an empty name is filled in, so changing the shader later keeps the first name.
  if (name_.empty()) name_ = shader_->name();
}

// Rounds to the nearest integer, halves away from zero: a stored 2.5 reads as 3.
int Material::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
void Material::SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

float Material::GetFloat(std::string_view name) const {
  auto it = numbers_.find(name);
  return it == numbers_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = numbers_.find(name);
  if (it == numbers_.end()) {
    // The key string is built only for a new entry; lookups compare the string_view directly.
    numbers_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  if (it != colors_.end()) return it->second;
  return name == "_Color" ? Color::white() : Color::clear();
}

void Material::SetColor(std::string_view name, const Color& c) {
  auto it = colors_.find(name);
  if (it == colors_.end()) {
    colors_.emplace(std::string(name), c);
  } else {
    it->second = c;
  }
}

bool Material::HasProperty(std::string_view name) const {
  // The two built-in names count as present even when nothing was set.
  return name == "_Color" || name == "_MainTex" || numbers_.contains(name) || colors_.contains(name);
}

}  // namespace engine
