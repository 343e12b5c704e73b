#include "engine/TemplateFields.h"

namespace engine {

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
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

Rect TemplateFields::Rectangle(const char* key, Rect otherwise) const {
  const nlohmann::json* v = Numbers(key, 4, 4, "[x, y, width, height]");
  return v ? Rect{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()} : otherwise;
}

}  // namespace engine
