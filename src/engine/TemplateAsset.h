#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Asset.h"

namespace engine {

// A scene-object template: the JSON description of an object tree, from an archive or the
// built-in resource store, from which objects are instantiated.
class TemplateAsset : public Asset {
 public:
  // Throws std::runtime_error when the text is not a JSON object.
  static std::unique_ptr<TemplateAsset> Parse(std::string name, std::string_view json);
  TemplateAsset(std::string name, std::unique_ptr<nlohmann::json> json);
  ~TemplateAsset() override;

  const nlohmann::json& json() const { return *json_; }
  // The template as JSON text.
  std::string text() const;

 private:
  std::unique_ptr<nlohmann::json> json_;
};

}  // namespace engine
