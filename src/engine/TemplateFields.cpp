/*
 * Reads typed values out of one JSON object of a template. The readers follow one path: a missing
 * key gives the caller's default, or null for a sprite, while a value of the wrong kind goes to
 * the context's Fail, which throws. An explicit JSON null counts as present, so it fails rather
 * than falling back. The vector, colour and rectangle readers share Numbers for the array check.
 */
#include "engine/TemplateFields.h"

#include <stdexcept>

#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

// Returns null only for a missing key; otherwise the pointer leads to an array of least to most
// numbers, so callers may index below least without checking. It points into fields_ and is valid
// no longer than that JSON.
const nlohmann::json* TemplateFields::Numbers(const char* key, size_t least, size_t most, const char* what) const {
  if (!Has(key)) return nullptr;
  const nlohmann::json& v = fields_.at(key);
  bool ok = v.is_array() && v.size() >= least && v.size() <= most;
  for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
  if (!ok) context_.Fail(std::string("\"") + key + "\" must be " + what);
  return &v;
}

float TemplateFields::Number(const char* key, float otherwise) const {
  if (!Has(key)) return otherwise;
  const nlohmann::json& v = fields_.at(key);
  if (!v.is_number()) context_.Fail(std::string("\"") + key + "\" must be a number");
  return v.get<float>();
}

int TemplateFields::Integer(const char* key, int otherwise) const {
  if (!Has(key)) return otherwise;
  const nlohmann::json& v = fields_.at(key);
  // A value written as 2.0 is parsed as a float and refused here, even though it is whole.
  if (!v.is_number_integer()) context_.Fail(std::string("\"") + key + "\" must be a whole number");
  return v.get<int>();
}

bool TemplateFields::Bool(const char* key, bool otherwise) const {
  if (!Has(key)) return otherwise;
  const nlohmann::json& v = fields_.at(key);
  if (!v.is_boolean()) context_.Fail(std::string("\"") + key + "\" must be true or false");
  return v.get<bool>();
}

std::string TemplateFields::Text(const char* key, const std::string& otherwise) const {
  if (!Has(key)) return otherwise;
  const nlohmann::json& v = fields_.at(key);
  if (!v.is_string()) context_.Fail(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

Vector2 TemplateFields::Vec2(const char* key, Vector2 otherwise) const {
  const nlohmann::json* v = Numbers(key, 2, 2, "[x, y]");
  return v ? Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()} : otherwise;
}

Vector3 TemplateFields::Vec3(const char* key, Vector3 otherwise) const {
  const nlohmann::json* v = Numbers(key, 3, 3, "[x, y, z]");
  return v ? Vector3{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()} : otherwise;
}

Color TemplateFields::Colour(const char* key, Color otherwise) const {
  const nlohmann::json* v = Numbers(key, 3, 4, "[r, g, b] or [r, g, b, a] (0 to 1)");
  if (!v) return otherwise;
  // Three numbers give an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1).
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

Rect TemplateFields::Rectangle(const char* key, Rect otherwise) const {
  const nlohmann::json* v = Numbers(key, 4, 4, "[x, y, width, height]");
  return v ? Rect{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()} : otherwise;
}

std::shared_ptr<Sprite> TemplateFields::SpriteField(const char* key) const {
  if (!Has(key)) return nullptr;
  const nlohmann::json& s = fields_.at(key);
  // The short form, a bare string, is turned into {"texture": string}, so the rest handles one
  // shape. This local must outlive sf, which only refers to it.
  const nlohmann::json sprite = s.is_string() ? nlohmann::json{{"texture", s}} : s;
  if (!sprite.is_object()) context_.Fail(std::string("\"") + key + "\" is a texture name or an object");
  const TemplateFields sf(sprite, context_);
  if (!sf.Has("texture")) context_.Fail("a sprite needs a \"texture\"");
  auto texture = context_.TextureNamed(sf.Text("texture", ""));
  const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  Vector4 border;
  if (const nlohmann::json* b = sf.Numbers("border", 4, 4, "[left, bottom, right, top]")) {
    border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
  }
  // A std::invalid_argument from Sprite::Create becomes a template error through Fail, which adds
  // the place in the template to its message.
  try {
    return Sprite::Create(texture, sf.Rectangle("rect", whole), sf.Vec2("pivot", {0.5f, 0.5f}),
                          sf.Number("pixelsPerUnit", 100), border);
  } catch (const std::invalid_argument& e) {
    context_.Fail(e.what());
  }
}

}  // namespace engine
