/*
 * Tests the UI through its Lua binding: one script builds a canvas with a button, the C++ side
 * steps frames and feeds pointer input, and further scripts assert on what the engine reports. The
 * chunks of a test share one script state, so later ones work on the globals `kScreen` leaves
 * behind, such as `button` and `clicks`, while its locals are gone. `RunLua` returns the error
 * text, so comparing it with "" puts a failed Lua assert into the test's output.
 */
#include <gtest/gtest.h>

#include "script/State.h"
#include "script/lua_engine.h"
#include "support/InputDriver.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

using script::State;
using testing_support::InputDriver;
using testing_support::RunLua;
using testing_support::TestEngine;

namespace {

struct UIFace : ::testing::Test {
  // Declared before the state so that it outlives it: members are destroyed in reverse order, and
  // the engine's bindings are registered in that state.
  TestEngine e;
  State s;
  UIFace() {
    // Half the canvas's reference resolution of 800x600 in both directions, which gives the scale
    // factor 0.5 behind the pixel positions below.
    e->screen().SetSize(400, 300);
    script::RegisterEngine(s);
  }
};

// A screen built call by call: a canvas with a button (image and label) and a scroll view.
constexpr const char* kScreen = R"lua(
  local E = engine
  canvasObject = E.SceneObject("Canvas")
  canvas = canvasObject:AddComponent(E.Canvas)
  canvas.referenceResolution = E.Vector2(800, 600)
  canvasObject:AddComponent(E.GraphicRaycaster)
  E.SceneObject("EventSystem"):AddComponent("EventSystem")

  buttonObject = E.SceneObject("button")
  buttonObject.transform:SetParent(canvasObject.transform, false)
  local image = buttonObject:AddComponent(E.Image)
  image.color = E.Color(0.2, 0.4, 0.8, 1)
  local rect = buttonObject:GetComponent(E.RectTransform)
  rect.anchorMin = E.Vector2(0, 0); rect.anchorMax = E.Vector2(0, 0); rect.pivot = E.Vector2(0, 0)
  rect.sizeDelta = E.Vector2(200, 100); rect.anchoredPosition = E.Vector2(20, 20)
  button = buttonObject:AddComponent(E.Button)
  clicks = 0
  onClick = function() clicks = clicks + 1 end
  button.onClick:AddListener(onClick)

  local labelObject = E.SceneObject("label")
  labelObject.transform:SetParent(buttonObject.transform, false)
  label = labelObject:AddComponent(E.Text)
  label.text = "<b>Go</b>"; label.fontSize = 30; label.alignment = E.TextAnchor.MiddleCenter
  label.raycastTarget = false
)lua";

TEST_F(UIFace, AScreenBuiltByScriptClicksAndReportsThePointer) {
  ASSERT_EQ(RunLua(s, kScreen), "");
  e.Step();
  // At scale 0.5 the button's offset (20, 20) and size 200x100 become pixels (10, 10) to (110,
  // 60). Pixel (60, 35) is its middle: (60 - 10) / 0.5 = 100 and (35 - 10) / 0.5 = 50 in the
  // button's own units, counted from its pivot at the lower left.
  ASSERT_EQ(RunLua(s, R"lua(
    assert(canvas.scaleFactor == 0.5)
    local r = buttonObject:GetComponent(engine.RectTransform)
    assert(r.rect.width == 200 and r.rect.height == 100)
    local corners = r:GetWorldCorners()
    assert(#corners == 4 and corners[1] == engine.Vector3(10, 10, 0) and corners[3] == engine.Vector3(110, 60, 0))
    local ok, local_ = engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(r, engine.Vector2(60, 35))
    assert(ok and local_ == engine.Vector2(100, 50))
    assert(engine.RectTransformUtility.RectangleContainsScreenPoint(r, engine.Vector2(60, 35)))
    assert(label.preferredWidth > 0)
  )lua"),
            "");

  InputDriver in(e);
  in.Move({60, 35});
  in.Click({60, 35});
  // Press and release together count as one click. The raycast finds the button alone because the
  // label on top of it has `raycastTarget` off.
  ASSERT_EQ(RunLua(s, R"lua(
    assert(clicks == 1, clicks)
    assert(engine.EventSystem.current:IsPointerOverGameObject())
    assert(engine.Input.mousePosition == engine.Vector3(60, 35, 0))
    local data = engine.PointerEventData(engine.EventSystem.current)
    data.position = engine.Vector2(60, 35)
    local hits = canvasObject:GetComponent(engine.GraphicRaycaster):Raycast(data)
    assert(#hits == 1 and hits[1].gameObject == buttonObject, #hits)
    assert(#engine.EventSystem.current:RaycastAll(data) == 1)
    assert(button.onClick:RemoveListener(onClick))
    assert(button.onClick.listenerCount == 0)
    button.interactable = false
    assert(button:GetState() == engine.Selectable.State.Disabled)
  )lua"),
            "");
  // The listener is gone and the button disabled by now, so the count stays at 1.
  in.Click({60, 35});
  EXPECT_EQ(RunLua(s, "assert(clicks == 1)"), "");

  // Touches reach scripts as records with their phase; the first finger also drives the mouse.
  in.TouchDown(7, {300, 200});
  // `GetTouch` takes an index, not a finger id: 0 is the touch of finger 7, and 1 is past the end
  // and must raise an error. Pixel (300, 200) lies outside the button.
  EXPECT_EQ(RunLua(s, R"lua(
    assert(engine.Input.touchCount == 1)
    local t = engine.Input.GetTouch(0)
    assert(t.fingerId == 7 and t.position == engine.Vector2(300, 200) and t.phase == engine.TouchPhase.Began)
    assert(engine.Input.GetMouseButton(0) and not engine.EventSystem.current:IsPointerOverGameObject(7))
    assert(not pcall(engine.Input.GetTouch, 1))
  )lua"),
            "");
}

TEST_F(UIFace, ScrollViewsCopiesAndListenerLists) {
  ASSERT_EQ(RunLua(s, kScreen), "");
  // The scroll listener is added before the position changes, and `moved` is a global so that the
  // chunk after the frame can read it. The copied button must point at the copy's own image, not
  // the original's.
  ASSERT_EQ(RunLua(s, R"lua(
    local E = engine
    local view = E.SceneObject("view")
    view.transform:SetParent(canvasObject.transform, false)
    view:AddComponent(E.Image); view:AddComponent(E.RectMask2D)
    local scroll = view:AddComponent(E.ScrollRect)
    local content = E.SceneObject("content")
    content.transform:SetParent(view.transform, false)
    local c = content:AddComponent(E.RectTransform)
    c.sizeDelta = E.Vector2(100, 1000)
    scroll.content = c
    scroll.horizontal = false
    scroll.movementType = E.ScrollRect.MovementType.Clamped
    assert(scroll.content == c and scroll.vertical)
    moved = {}
    scroll.onValueChanged:AddListener(function(p) moved[#moved + 1] = p end)
    scroll.verticalNormalizedPosition = 0

    local copy = E.Object.Instantiate(buttonObject, canvasObject)
    assert(copy ~= buttonObject and copy.name == "button" and copy.parent == canvasObject)
    local copiedButton = copy:GetComponent(E.Button)
    assert(copiedButton.targetGraphic == copy:GetComponent(E.Image))
    assert(copiedButton.onClick.listenerCount == 0, "the script's listeners stay with the original")
    assert(copy:GetComponent(E.RectTransform).anchoredPosition == E.Vector2(20, 20))
    local label = E.Object.Instantiate(buttonObject:GetComponentInChildren(E.Text))
    assert(label.text == "<b>Go</b>")

    local event = E.UIEventVector2()
    local got
    event:AddListener(function(v) got = v end)
    event:Invoke(E.Vector2(1, 2))
    assert(got == E.Vector2(1, 2))
    assert(not pcall(event.AddListener, event, 3))
  )lua"),
            "");
  e.Step();
  // Setting the position once must give exactly one call, with the y that was set.
  EXPECT_EQ(RunLua(s, "assert(#moved == 1 and moved[1].y == 0, #moved)"), "");
}

}  // namespace
