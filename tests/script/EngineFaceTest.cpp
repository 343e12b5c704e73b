/*
 * Checks the engine API as scripts see it, from vector arithmetic and scene objects to rendering,
 * physics and tweens. The asserts mostly run inside Lua, while the C++ side prepares assets, steps
 * the engine between chunks and checks what a script cannot see itself. State that has to survive
 * from one chunk to the next is kept in Lua globals, because locals end with their chunk.
 */
#include <gtest/gtest.h>

#include "engine/Archive.h"
#include "engine/TemplateAsset.h"
#include "engine/Texture.h"
#include "script/Stack.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

using script::State;
using testing_support::RunLua;
using testing_support::TestEngine;

namespace {

struct EngineFace : ::testing::Test {
  // The order of these members matters: the State is destroyed first, while the engine its
  // bindings refer to is still alive.
  TestEngine e;
  State s;
  EngineFace() { script::RegisterEngine(s); }
};

TEST_F(EngineFace, ValueTypesHaveTheirOperatorsAndAreCopies) {
  // Results of rotations are compared within a tolerance because trigonometry rounds, while plain
  // sums and products are compared exactly. A Rect includes its lower edge but not its upper one,
  // so x = 10 is outside a width of 10. The mask 33 is 1 + 32, which sets bits 0 and 5. A Ray
  // normalises its direction: (0, 0, 5) becomes forward, so GetPoint(2) is two units away.
  EXPECT_EQ(RunLua(s, R"lua(
    local V3, Q = engine.Vector3, engine.Quaternion
    local a = V3(1, 2, 3)
    assert(a + V3.one == V3(2, 3, 4) and a - a == V3.zero and -a == V3(-1, -2, -3))
    assert(a * 2 == V3(2, 4, 6) and 2 * a == a * 2 and a / 2 == V3(0.5, 1, 1.5))
    assert(V3.Dot(V3.right, V3.up) == 0 and V3.Cross(V3.right, V3.up) == V3.forward)
    assert(math.abs(V3(3, 4, 0).magnitude - 5) < 1e-6)
    local turned = Q.Euler(0, 90, 0) * V3.forward
    assert(V3.Distance(turned, V3.right) < 1e-5, tostring(turned))
    assert(Q.Euler(V3(0, 90, 0)) == Q.Euler(0, 90, 0))
    local q = Q.AngleAxis(90, V3.up) * Q.identity
    assert(math.abs(q.eulerAngles.y - 90) < 1e-3)
    local b = a
    b.x = 10                        -- b is the same userdata as a: fields change in place
    local c = engine.Vector3(a.x, a.y, a.z)
    c:Set(0, 0, 0)
    assert(a.x == 10 and c == V3.zero)
    local col = engine.Color(1, 0.5, 0) * 0.5
    assert(col.r == 0.5 and col.a == 0.5 and (col * engine.Color.white) == col)
    assert(tostring(engine.Color.red) == "RGBA(1.000, 0.000, 0.000, 1.000)")
    assert(engine.Color32(255, 0, 0, 255):ToColor() == engine.Color.red)
    local r = engine.Rect(0, 0, 10, 5)
    assert(r:Contains(engine.Vector2(1, 1)) and r:Contains(V3(1, 1, 7)) and not r:Contains(engine.Vector2(10, 1)))
    assert(r.center == engine.Vector2(5, 2.5) and r.xMax == 10)
    local m = engine.Matrix4x4.TRS(V3(1, 2, 3), Q.identity, V3.one)
    assert(m:MultiplyPoint3x4(V3.zero) == V3(1, 2, 3) and m.m03 == 1)
    assert(engine.Mathf.Max(1, 5, 3) == 5 and engine.Mathf.Clamp(7, 0, 5) == 5)
    assert(engine.LayerMask.GetMask("Default", "UI") == 33 and engine.LayerMask.NameToLayer("Water") == 4)
    local ray = engine.Ray(V3.zero, V3(0, 0, 5))
    assert(ray.direction == V3.forward and ray:GetPoint(2) == V3(0, 0, 2))
  )lua"),
            "");
}

TEST_F(EngineFace, SceneObjectsTransformsAndComponentsByType) {
  // The child at local x 1 under a parent at x 10 stands at 11. Turning it 90 degrees about y
  // points its forward axis along x, so moving one unit forward gives 12. Assigning to p.x changes
  // a copy; moving the object takes an assignment to position itself. The two components found on
  // the child are its transform and the sprite renderer.
  EXPECT_EQ(RunLua(s, R"lua(
    local parent = engine.SceneObject("parent")
    local child = engine.SceneObject("child")
    child.transform:SetParent(parent.transform, false)
    parent.transform.position = engine.Vector3(10, 0, 0)
    child.transform.localPosition = engine.Vector3(1, 0, 0)
    assert(child.transform.position == engine.Vector3(11, 0, 0))
    assert(child.transform.parent == parent.transform and parent.transform:GetChild(0) == child.transform)
    assert(parent.transform:Find("child") == child.transform)
    local p = child.transform.position
    p.x = 99                                   -- a copy: the transform does not move
    assert(child.transform.position.x == 11)
    child.transform:Rotate(0, 90, 0)
    child.transform:Translate(0, 0, 1)
    assert(engine.Vector3.Distance(child.transform.position, engine.Vector3(12, 0, 0)) < 1e-5)

    local camera = parent:AddComponent(engine.Camera)
    assert(parent:GetComponent("Camera") == camera and camera.gameObject == parent)
    assert(parent:GetComponent(engine.Transform) == parent.transform)
    assert(child:GetComponentInParent(engine.Camera) == camera)
    assert(parent:GetComponentInChildren(engine.SpriteRenderer) == nil)
    local sr = child:AddComponent(engine.SpriteRenderer)
    assert(parent:GetComponentInChildren(engine.Renderer) == sr, "found by a base type")
    assert(#child:GetComponents(engine.Component) == 2)
    camera.enabled = false
    assert(not camera.isActiveAndEnabled)
    child.layer = 5
    assert(child.layer == 5)
    engine.Screen.sleepTimeout = engine.SleepTimeout.NeverSleep
    assert(engine.Screen.width == 1280)
  )lua"),
            "");
  // Confirms from C++ that the constant set by the script arrived as the engine's own value, and
  // was not merely stored on the Lua side.
  EXPECT_EQ(e->screen().sleepTimeout(), engine::Screen::kNeverSleep);
  // Refusals of the hand-written bindings read like every other bound function's: the calling
  // line first, then the argument and what was wrong with it.
  const std::pair<const char*, const char*> refusals[] = {
      {"engine.SceneObject('x'):AddComponent(engine.Renderer)",
       "bad argument #1 to 'engine.SceneObject:AddComponent' (a Renderer cannot be added by a script)"},
      {"engine.SceneObject('x'):GetComponent(42)",
       "bad argument #1 to 'engine.SceneObject:GetComponent' (a component type expected, got number)"},
      {"return engine.Vector3(1, 2, 3) * engine.Vector3(1, 1, 1)", "(number expected, got engine.Vector3)"},
      {"return engine.Mathf.Max()", "bad argument #1 to 'engine.Mathf.Max' (number expected, got no value)"},
  };
  for (const auto& [code, text] : refusals) {
    const std::string error = RunLua(s, std::string("local x = 1\n") + code);
    // rfind with start position 0 can match only at the very beginning, which makes this a
    // starts-with test.
    EXPECT_EQ(error.rfind("[string \"test\"]:2: ", 0), 0u) << code << ": " << error;
    EXPECT_NE(error.find(text), std::string::npos) << code << ": " << error;
  }
  // A transform cannot be destroyed apart from its object, so the call must raise and name it.
  EXPECT_NE(RunLua(s, "local o = engine.SceneObject('x'); engine.Object.Destroy(o.transform)").find("transform"),
            std::string::npos);
}

TEST_F(EngineFace, TexturesSpritesMaterialsAndCamerasDraw) {
  // A texture from an archive (held by the archive) works wherever a texture is taken.
  auto red = std::make_shared<engine::Texture>(2, 2);
  // Walks the 2 by 2 pixels in row order: i = 3 gives x = 1, y = 1.
  for (int i = 0; i < 4; ++i) red->SetPixel32(i % 2, i / 2, {255, 0, 0, 255});
  engine::ArchiveWriter w;
  // Stored as PNG, so the red that the script reads later has been through encoding, the archive
  // and decoding.
  w.Add("red", engine::AssetKind::Texture, red->EncodeToPNG());
  auto archive = engine::Archive::Open(w.Finish());
  ASSERT_TRUE(archive);
  engine::Asset* loaded = archive->LoadAsset("red");
  ASSERT_NE(dynamic_cast<engine::Texture*>(loaded), nullptr);
  // Pushed through the base type Asset*, yet the script uses width and GetPixel on it, so the
  // binding has to find the dynamic class.
  script::Stack<engine::Asset*>::Push(s.L(), loaded);
  lua_setglobal(s.L(), "archived");
  // Must be set before the camera renders. An orthographic size of 4 is half the view height, so 8
  // units fill 8 pixels and one unit covers one pixel.
  e->screen().SetSize(8, 8);

  // The camera at (4, 4) sees 0 to 8 on both axes. The sprite is 2 pixels wide at 0.5 pixels per
  // unit, so it covers 4 units from its pivot at the origin. Pixel (1, 1) is therefore red and (6,
  // 6) keeps the black background. The render texture has the same size, so the same layout holds
  // there. Setting RenderTexture.active back to nil ends reading from that target.
  EXPECT_EQ(RunLua(s, R"lua(
    assert(archived.width == 2 and archived:GetPixel(1, 1) == engine.Color.red)
    local t = engine.Texture2D(4, 4)
    t:SetPixel(0, 0, engine.Color.blue)
    t:Apply()
    assert(t:GetPixel(0, 0) == engine.Color.blue and #t:GetPixels() == 16)
    local png = t:EncodeToPNG()
    local copy = engine.Texture2D(1, 1)
    assert(copy:LoadImage(png) and copy.width == 4 and copy:GetPixel(0, 0) == engine.Color.blue)
    assert(not copy:LoadImage("not a picture"))

    local material = engine.Material(engine.Shader.Find("UI/Button"))
    material:SetInt("_type", 3)
    assert(material:GetInt("_type") == 3 and material.shader.name == "UI/Button")
    local clone = engine.Material(material)
    assert(clone:GetInt("_type") == 3 and clone ~= material)
    assert(engine.Shader.Find("no such shader") == nil)

    local eye = engine.SceneObject("eye")
    eye.tag = "MainCamera"
    local camera = eye:AddComponent(engine.Camera)
    camera.orthographic = true
    camera.orthographicSize = 4
    camera.backgroundColor = engine.Color.black
    eye.transform.position = engine.Vector3(4, 4, -1)
    assert(engine.Camera.main == camera)
    local quad = engine.SceneObject("quad")
    quad.transform.position = engine.Vector3(0, 0, 0)
    local sr = quad:AddComponent(engine.SpriteRenderer)
    sr.sprite = engine.Sprite.Create(archived, engine.Rect(0, 0, 2, 2), engine.Vector2(0, 0), 0.5)
    assert(sr.sprite.texture == archived and sr.sprite.pivot == engine.Vector2(0, 0))
    sr.color = engine.Color(1, 1, 1, 1)
    camera:Render()
    local grab = engine.Texture2D(8, 8, engine.TextureFormat.RGB24, false)
    grab:ReadPixels(engine.Rect(0, 0, 8, 8), 0, 0)
    assert(grab:GetPixel(1, 1) == engine.Color.red, tostring(grab:GetPixel(1, 1)))
    assert(grab:GetPixel(6, 6) == engine.Color.black)

    local rt = engine.RenderTexture(8, 8, 0)
    camera.targetTexture = rt
    camera:Render()
    engine.RenderTexture.active = rt
    local fromTarget = engine.Texture2D(8, 8)
    fromTarget:ReadPixels(engine.Rect(0, 0, 8, 8), 0, 0)
    engine.RenderTexture.active = nil
    assert(fromTarget:GetPixel(0, 0) == engine.Color.red)
  )lua"),
            "");
  // Unloading comes after a sprite has taken the texture, which must stay usable for as long as
  // something draws with it.
  archive->Unload();
  EXPECT_EQ(RunLua(s, "assert(archived.width == 2, 'a sprite still draws with it')"), "");
}

TEST_F(EngineFace, RaysTweensLinesMeshesAndTemplates) {
  auto tpl = engine::TemplateAsset::Parse("marker", R"({"name": "marker", "components": [{"type": "BoxCollider"}]})");
  script::Stack<engine::Asset*>::Push(s.L(), tpl.get());
  lua_setglobal(s.L(), "marker");
  // The box is centred at z = 5 and hit at 4.5, half a unit in front of its centre. Line positions
  // and triangle indices start at 0, so position 2 is the last of three. Vertices are assigned
  // before the triangles that refer to them. The flags done, value and called are globals because
  // the tween callbacks write them after this chunk has ended.
  EXPECT_EQ(RunLua(s, R"lua(
    local V3 = engine.Vector3
    local box = engine.Object.Instantiate(marker)
    box.transform.position = V3(0, 0, 5)
    assert(box:GetComponent(engine.BoxCollider) ~= nil and box.name == "marker")
    local hit, info = engine.Physics.Raycast(engine.Ray(V3.zero, V3.forward), 100)
    assert(hit and info.gameObject == box and math.abs(info.point.z - 4.5) < 1e-5 and info.distance > 4)
    local miss, none = engine.Physics.Raycast(engine.Ray(V3.zero, V3.back))
    assert(not miss and none == nil)

    local line = box:AddComponent(engine.LineRenderer)
    line.positionCount = 3
    line:SetPosition(2, V3(1, 2, 3))
    line.startColor = engine.Color.red
    assert(line:GetPosition(2) == V3(1, 2, 3) and line.startColor == engine.Color.red)
    local mesh = engine.Mesh()
    mesh.vertices = { V3.zero, V3.right, V3.up }
    mesh.triangles = { 0, 1, 2 }
    box:AddComponent(engine.MeshFilter).mesh = mesh
    assert(box:GetComponent(engine.MeshFilter).mesh.vertexCount == 3)

    done, value = false, 0
    box.transform:DOMove(V3(10, 0, 5), 1):SetEase(engine.Ease.Linear):OnComplete(function() done = true end)
    engine.DOTween.To(function() return value end, function(v) value = v end, 8, 0.5):SetEase(engine.Ease.Linear)
    seq = engine.DOTween.Sequence()
    seq:AppendInterval(0.25):AppendCallback(function() called = true end)
  )lua"),
            "");
  // Four steps of 0.125 s make exactly 0.5 s, since 0.125 has no rounding error in binary. That
  // completes the 0.5 s value tween and passes the 0.25 s interval of the sequence, but the 1 s
  // linear move is only half done, at x = 5 of 10.
  e.Step(4, 0.125);
  EXPECT_EQ(RunLua(s, R"lua(
    assert(value == 8 and called and not done, tostring(value))
    assert(math.abs(engine.Find("marker").transform.position.x - 5) < 1e-4)
  )lua"),
            "");
  // Another 0.5 s completes the one-second move, so its OnComplete callback must have run by now.
  e.Step(4, 0.125);
  EXPECT_EQ(RunLua(s, "assert(done)"), "");
  // A new mesh has no vertices, so index 0 already refers to nothing and the assignment is
  // refused.
  EXPECT_NE(RunLua(s, "local m = engine.Mesh(); m.triangles = {0, 1, 2}").find("names no vertex"), std::string::npos);
}

}  // namespace
