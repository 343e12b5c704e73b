#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Templates.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Sprite;

// Reading typed fields of a template, each failing with the field's place and what it
// should be.
class TemplateFields {
 public:
  TemplateFields(const nlohmann::json& fields, const Templates::Context& context) : fields_(fields), context_(context) {}

  bool Has(const char* key) const { return fields_.is_object() && fields_.contains(key); }
  float Number(const char* key, float otherwise) const;
  int Integer(const char* key, int otherwise) const;
  bool Bool(const char* key, bool otherwise) const;
  std::string Text(const char* key, const std::string& otherwise) const;
  Vector2 Vec2(const char* key, Vector2 otherwise) const;
  Vector3 Vec3(const char* key, Vector3 otherwise) const;
  Color Colour(const char* key, Color otherwise) const;
  Rect Rectangle(const char* key, Rect otherwise) const;
  // "archive:asset" (the whole picture) or {"texture": "archive:asset", "rect": [x, y, w, h],
  // "pivot": [x, y], "pixelsPerUnit": n, "border": [left, bottom, right, top]}; null when absent.
  std::shared_ptr<Sprite> SpriteField(const char* key) const;
  const nlohmann::json& Raw(const char* key) const { return fields_.at(key); }

 private:
  const nlohmann::json* Numbers(const char* key, size_t least, size_t most, const char* what) const;

  const nlohmann::json& fields_;
  const Templates::Context& context_;
};

}  // namespace engine
