/*
 * Turns JSON text into a template asset that keeps the parsed document, and gives that document
 * back as compact text.
 */
#include "engine/TemplateAsset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

TemplateAsset::TemplateAsset(std::string name, std::unique_ptr<nlohmann::json> json)
    : Asset(std::move(name)), json_(std::move(json)) {}

TemplateAsset::~TemplateAsset() = default;

std::unique_ptr<TemplateAsset> TemplateAsset::Parse(std::string name, std::string_view json) {
  // With exceptions switched off, bad syntax gives a discarded value, so one check covers it and
  // non-object roots.
  auto doc = std::make_unique<nlohmann::json>(nlohmann::json::parse(json, nullptr, false));
  if (doc->is_discarded() || !doc->is_object()) throw std::runtime_error("template " + name + " is not a JSON object");
  return std::make_unique<TemplateAsset>(std::move(name), std::move(doc));
}

std::string TemplateAsset::text() const { return json_->dump(); }

}  // namespace engine
