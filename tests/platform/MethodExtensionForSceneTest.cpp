/*
 * Checks the scene helpers on small object trees, each in a test engine of its own. Component
 * lookup is tried through an object and through a sibling component, with identity and count
 * showing that nothing is added twice. The walk is checked first from C++ on a fixed tree, then
 * from Lua on the same tree while the callback adds a child.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "platform/MethodExtensionForScene.h"
#include "platform/lua_platform.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

namespace {

struct Marker : engine::Component {};
struct Other : engine::Component {};

TEST(MethodExtensionForScene, GetOrAddComponentFindsOrAddsAndEnablesAsAsked) {
  testing_support::TestEngine e;
  engine::SceneObject& o = e->scene().CreateObject("o");
  Marker& added = MethodExtensionForScene::GetOrAddComponent<Marker>(o);
  EXPECT_EQ(o.GetComponents<Marker>().size(), 1u);
  added.SetEnabled(false);
  // The same address proves that the component was found. The call without a flag also enables it
  // again.
  EXPECT_EQ(&MethodExtensionForScene::GetOrAddComponent<Marker>(o), &added);
  EXPECT_TRUE(added.enabled()) << "found and enabled";

  Other& other = o.AddComponent<Other>();
  added.SetEnabled(false);
  // Starting from another component searches that component's object, and false leaves the enabled
  // state untouched.
  EXPECT_EQ(&MethodExtensionForScene::GetOrAddComponent<Marker>(other, false), &added);
  EXPECT_FALSE(added.enabled()) << "left as it was";
  EXPECT_EQ(&MethodExtensionForScene::GetOrAddComponent<Marker>(other, true), &added);
  EXPECT_TRUE(added.enabled());
  EXPECT_EQ(o.GetComponents<Marker>().size(), 1u);
}

TEST(MethodExtensionForScene, WalkGoesDepthFirstParentsBeforeChildren) {
  testing_support::TestEngine e;
  auto& scene = e->scene();
  auto& a = scene.CreateObject("a");
  auto& b = scene.CreateObject("b");
  auto& c = scene.CreateObject("c");
  auto& d = scene.CreateObject("d");
  auto& f = scene.CreateObject("f");
  // The tree is a with children b and c, and b with children d and f. Since c was created before d
  // but comes last in the walk, the order follows the parenting and not the creation.
  b.SetParent(&a);
  d.SetParent(&b);
  f.SetParent(&b);
  c.SetParent(&a);
  std::string order;
  MethodExtensionForScene::walk(a, [&](engine::SceneObject& o) { order += o.name(); });
  EXPECT_EQ(order, "abdfc");

  // From a script, with the object's children changing on the way.
  script::State lua;
  script::RegisterEngine(lua);
  RegisterLuaPlatform(lua);
  // The new child g joins b after d and f while b is being visited. It is still reached, before c,
  // so b's children must be read after the callback returns.
  EXPECT_EQ(testing_support::RunLua(lua, R"(
    local seen = {}
    MethodExtensionForScene.walk(engine.Find('a'), function(o)
      seen[#seen + 1] = o.name
      if o.name == 'b' then engine.CreateObject('g'):SetParent(o) end
    end)
    assert(table.concat(seen) == 'abdfgc', table.concat(seen))
  )"), "");
}

}  // namespace
