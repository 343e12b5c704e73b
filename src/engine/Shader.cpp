/*
 * Maps a fixed table of shader names to looks and turns a look into the colour to draw with. Find
 * and the two defaults hand out shared instances through Instance, so equal names give the same
 * object. LookFor settles the look for a material, and Apply then computes the colour for that
 * look without needing a shader object.
 */
#include "engine/Shader.h"

#include <array>

#include "engine/Material.h"

namespace engine {

namespace {
struct BuiltIn {
  std::string_view name;
  Look look;
  bool byType;
};
// SpriteDefault and UIDefault fetch rows 0 and 1 by position, so those two rows must stay first.
// The order of the others only sets the order of BuiltInNames.
constexpr std::array<BuiltIn, 13> kBuiltIns = {{
    {"Sprites/Default", Look::Normal, false},
    {"UI/Default", Look::Normal, false},
    {"UI/Button", Look::Normal, true},
    {"UI/Gray", Look::Gray, false},
    {"Unlit/Texture", Look::Opaque, false},
    {"Unlit/Color", Look::Opaque, false},
    {"Unlit/Transparent", Look::Normal, false},
    {"Particles/Alpha Blended Premultiply", Look::Normal, false},
    {"Legacy Shaders/Particles/Alpha Blended Premultiply", Look::Normal, false},
    {"Particles/Alpha Blended", Look::Normal, false},
    {"Particles/Additive", Look::Additive, false},
    {"Legacy Shaders/Particles/Additive", Look::Additive, false},
    {"Mobile/Particles/Additive", Look::Additive, false},
}};

// One shared instance per built-in name, made on first use.
std::shared_ptr<Shader> Instance(size_t i) {
  // The static array holds a reference to each shader made, so an instance lives on after its
  // users let go of it.
  static std::array<std::shared_ptr<Shader>, kBuiltIns.size()> made;
  if (!made[i]) made[i] = std::make_shared<Shader>(std::string(kBuiltIns[i].name), kBuiltIns[i].look, kBuiltIns[i].byType);
  return made[i];
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  for (size_t i = 0; i < kBuiltIns.size(); ++i) {
    // The match is exact, including case and the folder-like prefix.
    if (kBuiltIns[i].name == name) return Instance(i);
  }
  return nullptr;
}

std::shared_ptr<Shader> Shader::SpriteDefault() { return Instance(0); }
std::shared_ptr<Shader> Shader::UIDefault() { return Instance(1); }

std::vector<std::string> Shader::BuiltInNames() {
  std::vector<std::string> names;
  for (const auto& b : kBuiltIns) names.emplace_back(b.name);
  return names;
}

Look Shader::LookFor(const Material& material) const {
  // Only a shader marked byType reads the material; the rest keep their fixed look.
  if (!byType_) return look_;
  switch (material.GetInt("_type")) {
    case 1: return Look::Light;
    case 2: return Look::Dark;
    case 3: return Look::Gray;
    // Values outside 1 to 3 fall back to the normal look.
    default: return Look::Normal;
  }
}

// Alpha passes through unchanged in every look. For example, a channel of 0.2 becomes 0.4 when
// light (0.2 + 0.8 * 0.25), and 0.5 becomes 0.3 when dark.
Color Shader::Apply(Look look, const Color& c) {
  switch (look) {
    case Look::Gray: {
      const float g = c.grayscale();
      return {g, g, g, c.a};
    }
    case Look::Light:
      // A quarter of the way to white.
      return {c.r + (1 - c.r) * 0.25f, c.g + (1 - c.g) * 0.25f, c.b + (1 - c.b) * 0.25f, c.a};
    case Look::Dark: return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
    // These three leave the colour itself as it is.
    case Look::Normal:
    case Look::Additive:
    case Look::Opaque: return c;
  }
  // Reached only by a value that is none of the enumerators.
  return c;
}

}  // namespace engine
