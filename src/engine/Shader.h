#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

class Material;

// How a drawing is coloured and blended. Each built-in shader name selects one of these;
// "UI/Button" chooses by its material's integer property "_type" (0 none, 1 light, 2 dark,
// 3 gray).
enum class Look { Normal = 0, Additive = 1, Gray = 2, Light = 3, Dark = 4, Opaque = 5 };
inline constexpr int kLookCount = 6;

// A named shader of the engine's small built-in set (Find), or one a template names that the
// engine does not know (drawn with the normal look).
class Shader {
 public:
  explicit Shader(std::string name, Look look = Look::Normal, bool byType = false)
      : name_(std::move(name)), look_(look), byType_(byType) {}

  // The built-in shader of that name; null when there is none.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // The default for sprites ("Sprites/Default") and for user-interface images ("UI/Default").
  static std::shared_ptr<Shader> SpriteDefault();
  static std::shared_ptr<Shader> UIDefault();
  static std::vector<std::string> BuiltInNames();

  const std::string& name() const { return name_; }
  Look LookFor(const Material& material) const;

  // A colour as the look shows it.
  static Color Apply(Look look, const Color& c);

 private:
  std::string name_;
  Look look_;
  bool byType_;
};

}  // namespace engine
