/*
 * Parses JSON templates and instantiates them into a scene, once with a full tree and then with a
 * series of faulty ones. Textures are looked up through a resolver that the test installs on the
 * engine's template service. A good template must give the objects, placement and components it
 * describes. A faulty one must throw an error that says what is wrong and leave the scene empty.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/PlaneCollider.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/Transform.h"
#include "support/ExpectNear.h"
#include "support/TestEngine.h"

using engine::SceneObject;
using testing_support::Near;
using testing_support::TestEngine;

namespace {

// The name given to Parse is what error messages start from: the faulty templates below have no
// name of their own, yet are reported as "template tower".
std::unique_ptr<engine::TemplateAsset> Template(const char* json) { return engine::TemplateAsset::Parse("tower", json); }

TEST(Templates, InstantiateMakesTheTreeWithItsPlacementAndComponents) {
  TestEngine e;
  auto grass = std::make_shared<engine::Texture>(4, 4);
  // The resolver gets "atlas/terrain:grass" split at the colon, as archive and asset, and returns
  // null for what it does not know.
  e->templates().SetTextureResolver([&](const std::string& archive, const std::string& asset) {
    return archive == "atlas/terrain" && asset == "grass" ? grass : nullptr;
  });
  auto tpl = Template(R"({"name": "tower", "tag": "Building", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{"type": "SpriteRenderer", "sprite": {"texture": "atlas/terrain:grass", "pivot": [0, 0],
                      "pixelsPerUnit": 4}, "color": [1, 0, 0], "sortingOrder": 2},
                     {"type": "PlaneCollider", "normal": [0, 0, -1], "size": [0, 0]}],
      "children": [{"name": "flag", "scale": [2, 2, 2], "active": false,
                    "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 5, 0]], "startWidth": 0.5}]},
                   {"name": "eye", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3}]}]})");
  SceneObject& parent = e->scene().CreateObject("parent");
  SceneObject& tower = e->templates().Instantiate(*tpl, e->scene(), &parent);
  EXPECT_EQ(tower.parent(), &parent);
  EXPECT_EQ(tower.tag(), "Building");
  EXPECT_TRUE(tower.activeSelf());
  EXPECT_TRUE(Near(tower.transform().localPosition(), {1, 2, 3}));
  // A quarter turn about y takes forward, (0, 0, 1), to right, (1, 0, 0).
  EXPECT_TRUE(Near(tower.transform().forward(), engine::Vector3::right()));
  auto* sprite = tower.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite()->texture(), grass);
  // 4 pixels at 4 pixels per unit make 1 unit on each side.
  EXPECT_EQ(sprite->sprite()->size(), (engine::Vector2{1, 1}));
  // The template gives three numbers, so alpha must have defaulted to 1.
  EXPECT_EQ(sprite->color(), engine::Color::red());
  EXPECT_EQ(sprite->sortingOrder(), 2);
  EXPECT_NE(tower.GetComponent<engine::PlaneCollider>(), nullptr);
  // An inactive child is still found by name.
  SceneObject* flag = tower.FindChild("flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_FALSE(flag->activeSelf());
  EXPECT_EQ(flag->GetComponent<engine::LineRenderer>()->positionCount(), 2);
  auto* camera = tower.FindChild("eye")->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->isActiveAndEnabled()) << "awake once the tree was made";
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 3);
}

TEST(Templates, BadTemplatesNameWhereAndLeaveNothingBehind) {
  TestEngine e;
  struct Case {
    const char* json;
    const char* error;
  };
  // Each error is matched as a part of the message, so some cases give the path and others just
  // the reason. No resolver is set on this engine, which is what the "atlas:none" case relies on.
  const Case cases[] = {
      {R"({"components": [{"type": "Teapot"}]})", "template tower/components[0]: no component type \"Teapot\""},
      {R"({"children": [{"name": "a", "position": [1, 2]}]})", "template tower/a: \"position\" must be [x, y, z]"},
      {R"({"components": [{"type": "SpriteRenderer", "sprite": "atlas:none"}]})",
       "template tower/components[0]: no textures can be found for templates in this run"},
      {R"({"components": [{"type": "Camera", "clearFlags": "Sky"}]})", "\"clearFlags\" is SolidColor, Skybox, Depth or Nothing"},
      {R"({"layer": 40})", "\"layer\" is 0 to 31"},
      {R"({"components": [{"type": "SpriteRenderer", "material": "No/Shader"}]})", "no shader \"No/Shader\""},
  };
  for (const auto& c : cases) {
    // Parsed outside the try: these are well-formed JSON, and the error is expected from
    // Instantiate.
    auto tpl = Template(c.json);
    try {
      e->templates().Instantiate(*tpl, e->scene());
      ADD_FAILURE() << c.json << " was made";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
    // The engine is shared by the cases, so leftovers of one would spoil the next. In the case
    // with child "a" this covers the parent as well.
    EXPECT_EQ(e->scene().objectCount(), 0u) << c.json;
  }
}

}  // namespace
