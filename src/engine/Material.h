#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Shader.h"
#include "engine/Texture.h"

namespace engine {

// What a renderer draws with: a shader (the look), a colour that tints the drawing, an
// optional main texture and named properties. Shared by the renderers given it.
class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);
  // A copy of another material's shader, colour, texture and properties.
  Material(const Material& other) = default;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);
  std::string name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  // "_MainTex".
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  // Unset properties read as 0 (white for "_Color").
  int GetInt(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& c);
  bool HasProperty(std::string_view name) const;

  Look look() const { return shader_->LookFor(*this); }

 private:
  std::shared_ptr<Shader> shader_;
  std::string name_;
  std::shared_ptr<Texture> mainTexture_;
  int renderQueue_ = 3000;
  std::map<std::string, float, std::less<>> numbers_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
