#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Scene;
class SceneObject;
class TemplateAsset;
class Texture;

// Scene objects made from templates (TemplateAsset, JSON):
//
//   {"name": "tower", "tag": "Building", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//    "components": [{"type": "SpriteRenderer", "sprite": {"texture": "atlas/terrain:grass"}}],
//    "children": [{"name": "flag", ...}]}
//
// Every key is optional; rotation is Euler angles in degrees; keys this engine does not read
// are left for others. A component is made by the reader registered for its "type"; a
// texture named in a template is "archive path:asset name", found through the texture
// resolver. A template that cannot be made (unknown type, a field of the wrong kind, a
// missing texture) raises std::runtime_error naming where; what was made of it is destroyed
// before any of its components woke.
class Templates {
 public:
  // What a component reader gets: the object, the component's fields and the run's lookups.
  struct Context {
    const Templates& templates;
    std::string path;  // where in the template, for errors: "tower/flag/components[0]"
    std::vector<std::function<void()>>* later = nullptr;
    std::shared_ptr<Texture> TextureNamed(const std::string& reference) const;
    [[noreturn]] void Fail(const std::string& why) const;
    // Runs `step` once every object and component of the template exists, before any of it
    // wakes: for what one component refers to elsewhere in the tree (a button's target).
    void Later(std::function<void()> step) const;
  };
  using Reader = std::function<void(SceneObject& object, const nlohmann::json& fields, const Context& context)>;
  using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& archivePath, const std::string& asset)>;

  Templates();

  void AddReader(std::string type, Reader reader);
  bool HasReader(std::string_view type) const;
  void SetTextureResolver(TextureResolver resolver) { resolver_ = std::move(resolver); }

  // The object tree of the template under `parent` (null: the scene's root).
  SceneObject& Instantiate(const TemplateAsset& asset, Scene& scene, SceneObject* parent = nullptr) const;
  SceneObject& Instantiate(const nlohmann::json& description, const std::string& name, Scene& scene,
                           SceneObject* parent = nullptr) const;

 private:
  SceneObject& Make(const nlohmann::json& node, const std::string& path, Scene& scene, SceneObject* parent,
                    std::vector<std::function<void()>>& later, bool root) const;

  std::map<std::string, Reader, std::less<>> readers_;
  TextureResolver resolver_;
};

}  // namespace engine
