/*
 * Builds a tree of scene objects from a JSON description. Both Instantiate overloads end in Make,
 * which creates one object, sets its tag, layer and transform, hands each component's fields to
 * the reader registered for its type, and then calls itself for the children. The steps that
 * readers put off with Later collect in one list shared by the whole tree, and the root call runs
 * them once the recursion is done.
 */
#include "engine/Templates.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/TemplateAsset.h"
#include "engine/TemplateFields.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

namespace engine {

void AddEngineTemplateReaders(Templates& templates);
void AddUITemplateReaders(Templates& templates);

std::shared_ptr<Texture> Templates::Context::TextureNamed(const std::string& reference) const {
  // The last colon divides the reference, so the archive path may hold colons itself:
  // "atlas/terrain:grass" gives "atlas/terrain" and "grass". Both halves must be non-empty.
  const size_t colon = reference.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == reference.size()) {
    Fail("texture \"" + reference + "\" must be named as \"archive path:asset name\"");
  }
  if (!templates.resolver_) Fail("no textures can be found for templates in this run");
  std::shared_ptr<Texture> texture = templates.resolver_(reference.substr(0, colon), reference.substr(colon + 1));
  if (!texture) Fail("no texture \"" + reference + "\"");
  return texture;
}

void Templates::Context::Fail(const std::string& why) const { throw std::runtime_error("template " + path + ": " + why); }

void Templates::Context::Later(std::function<void()> step) const {
  // A context without a list has nobody to run the step afterwards, so it runs at once.
  if (later != nullptr) {
    later->push_back(std::move(step));
  } else {
    step();
  }
}

Templates::Templates() {
  AddEngineTemplateReaders(*this);
  AddUITemplateReaders(*this);
}

// A second reader for the same type replaces the first, so the readers added by the constructor
// can be overridden later.
void Templates::AddReader(std::string type, Reader reader) { readers_[std::move(type)] = std::move(reader); }
bool Templates::HasReader(std::string_view type) const { return readers_.find(type) != readers_.end(); }

SceneObject& Templates::Instantiate(const TemplateAsset& asset, Scene& scene, SceneObject* parent) const {
  return Instantiate(asset.json(), asset.name(), scene, parent);
}

SceneObject& Templates::Instantiate(const nlohmann::json& description, const std::string& name, Scene& scene,
                                    SceneObject* parent) const {
  std::vector<std::function<void()>> later;
  return Make(description, name, scene, parent, later, true);
}

SceneObject& Templates::Make(const nlohmann::json& node, const std::string& path, Scene& scene, SceneObject* parent,
                             std::vector<std::function<void()>>& later, bool root) const {
  const Context here{*this, path, &later};
  if (!node.is_object()) here.Fail("an object is a JSON object");
  const TemplateFields f(node, here);
  SceneObject& o = scene.CreateObject(f.Text("name", "SceneObject"), parent);
  // The tree is made inactive, so no component starts before the whole tree is there; one
  // that cannot be made is taken away again, never having been awake.
  if (root) o.SetActive(false);
  // Only the root call arms this. An exception from a component or child at any depth unwinds to
  // the root, where the whole tree is destroyed in one go; the nested calls have nothing to clean
  // up.
  struct Undo {
    Scene& scene;
    SceneObject* object;
    ~Undo() {
      if (object == nullptr) return;
      scene.Destroy(object);
      scene.ProcessDestroyed();
    }
  } undo{scene, root ? &o : nullptr};
  o.SetTag(f.Text("tag", "Untagged"));
  if (f.Has("layer")) {
    const int layer = f.Integer("layer", 0);
    if (layer < 0 || layer > 31) here.Fail("\"layer\" is 0 to 31");
    o.SetLayer(layer);
  }
  Transform& t = o.transform();
  t.SetLocalPosition(f.Vec3("position", Vector3::zero()));
  t.SetLocalEulerAngles(f.Vec3("rotation", Vector3::zero()));
  t.SetLocalScale(f.Vec3("scale", Vector3::one()));
  if (f.Has("components")) {
    const nlohmann::json& list = node.at("components");
    if (!list.is_array()) here.Fail("\"components\" is a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const Context component{*this, path + "/components[" + std::to_string(i) + "]", &later};
      const nlohmann::json& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c.at("type").is_string()) component.Fail("a component needs a \"type\"");
      const std::string type = c.at("type").get<std::string>();
      auto reader = readers_.find(type);
      if (reader == readers_.end()) component.Fail("no component type \"" + type + "\"");
      reader->second(o, c, component);
    }
  }
  if (f.Has("children")) {
    const nlohmann::json& children = node.at("children");
    if (!children.is_array()) here.Fail("\"children\" is a list");
    for (size_t i = 0; i < children.size(); ++i) {
      const nlohmann::json& child = children[i];
      // Used for error paths only. A malformed child must get as far as its own Make call to be
      // reported, so a missing or non-string name is replaced by the index, as in
      // "tower/children[2]".
      const std::string childName = child.is_object() && child.contains("name") && child.at("name").is_string()
                                        ? child.at("name").get<std::string>()
                                        : "children[" + std::to_string(i) + "]";
      Make(child, path + "/" + childName, scene, &o, later, false);
    }
  }
  // Steps may refer to objects anywhere in the tree, so nested calls leave them for the root,
  // which runs them in the order they were added while the tree is still inactive.
  if (root) {
    for (auto& step : later) step();
  }
  undo.object = nullptr;
  o.SetActive(f.Bool("active", true));
  return o;
}

}  // namespace engine
