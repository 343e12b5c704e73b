/*
 * These tests run Lua scripts that build a scene through the engine bindings, attach the UI
 * widgets and check them with asserts inside the script. The fixture gives each test a fresh
 * engine and Lua state with both sets of bindings registered. One test needs no frames: the list
 * is filled and scrolled within a single script. The other sets up listeners and a timer in a
 * first script, drives pointer input and frames from C++, then inspects the results in a second
 * script, which works because Lua globals live on in the shared state.
 */
#include <gtest/gtest.h>

#include "script/State.h"
#include "script/lua_engine.h"
#include "support/InputDriver.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"
#include "ui/lua_ui.h"

using script::State;
using testing_support::InputDriver;
using testing_support::RunLua;
using testing_support::TestEngine;

namespace {

struct WidgetFace : ::testing::Test {
  TestEngine e;
  // Declared after the engine, so it is destroyed before it: Lua objects that refer to scene
  // objects go while the engine still exists.
  State s;
  WidgetFace() {
    e->screen().SetSize(400, 600);
    script::RegisterEngine(s);
    RegisterLuaUi(s);
  }
};

// The numbers follow from viewCount 8 and cells 100 high. InitList(200) fills eight cells, not
// 200, named "00" to "07". Index 3 lies at y = -3 * 100 = -300. ScrollToIndex(120) puts 120 at the
// start of the window, so the last index filled is 120 + 8 - 1 = 127. The rejected maxPerLine = 0
// comes in between, and the scrolling after it still works with the old value.
TEST_F(WidgetFace, AListFilledByTheScripts) {
  ASSERT_EQ(RunLua(s, R"lua(
    local E = engine
    local canvas = E.SceneObject("Canvas")
    canvas:AddComponent(E.Canvas); canvas:AddComponent(E.GraphicRaycaster)
    E.SceneObject("EventSystem"):AddComponent(E.EventSystem)
    local list = E.SceneObject("list")
    list.transform:SetParent(canvas.transform, false)
    list:AddComponent(E.Image); list:AddComponent(E.RectMask2D)
    local r = list:GetComponent(E.RectTransform)
    r.sizeDelta = E.Vector2(400, 600)
    local scroll = list:AddComponent(E.ScrollRect)
    local content = E.SceneObject("content")
    content.transform:SetParent(list.transform, false)
    local c = content:AddComponent(E.RectTransform)
    c.sizeDelta = E.Vector2(400, 600)
    scroll.content = c

    local cell = E.SceneObject("cell")
    cell.transform:SetParent(canvas.transform, false)
    cell:AddComponent(E.Image)
    cell:GetComponent(E.RectTransform).sizeDelta = E.Vector2(400, 100)
    local label = E.SceneObject("label")
    label.transform:SetParent(cell.transform, false)
    label:AddComponent(E.Text)
    cell:SetActive(false)

    view = list:AddComponent(TableView)
    assert(view.arrangement == TableView.Arrangement.Vertical and view.maxPerLine == 1 and view.viewCount == 5)
    view.viewCount = 8
    filled = {}
    view.SetItemCall = function(obj, index)
      obj:GetComponentInChildren(E.Text).text = "troop " .. index
      filled[#filled + 1] = obj.name
    end
    view:InitTableView(scroll, c, cell)
    view:InitList(200)
    assert(#filled == 8 and filled[1] == "00" and filled[8] == "07", #filled)
    assert(view:GetLocalPositionByIndex(3) == E.Vector3(5, -300, 0))
    local first = content.transform:GetChild(0).gameObject
    assert(first:GetComponent(TableViewItem).Index == 0)
    assert(view:IndexOf(first) == 0)
    local ok, err = pcall(function() view.maxPerLine = 0 end)
    assert(not ok and tostring(err):find("maxPerLine must be 1 or more"), tostring(err))
    view:ScrollToIndex(120)
    assert(filled[#filled] == "127", filled[#filled])
  )lua"),
            "");
}

// The names moves and flash are left global on purpose, since the second script reads them after
// the input has been played. The area is anchored to the canvas corner at (100, 100), which makes
// screen positions easy to compare with the expected local ones.
TEST_F(WidgetFace, PointerWidgetsRemoteImagesAndTimers) {
  ASSERT_EQ(RunLua(s, R"lua(
    local E = engine
    local canvas = E.SceneObject("Canvas")
    canvas:AddComponent(E.Canvas); canvas:AddComponent(E.GraphicRaycaster)
    E.SceneObject("EventSystem"):AddComponent(E.EventSystem)
    local o = E.SceneObject("area")
    o.transform:SetParent(canvas.transform, false)
    o:AddComponent(E.Image)
    local rect = o:GetComponent(E.RectTransform)
    rect.anchorMin = E.Vector2(0, 0); rect.anchorMax = E.Vector2(0, 0); rect.anchoredPosition = E.Vector2(100, 100)
    area = o:AddComponent(DragArea)
    assert(area.IsValid and area.onDragMove == nil)
    moves = {}
    area:AddDragMoveListener(function(p) moves[#moves + 1] = p end)
    area:AddDragValidListener(function() area.IsValid = true end)
    assert(area.onDragMove.listenerCount == 1)

    local b = E.SceneObject("pb")
    b:AddComponent(E.Image)
    pb = b:AddComponent(PointerButton)
    pb:RemoveRightClickAllListeners()
    pb:AddRightClickListener(function() end)
    pb.onRightClick = nil
    assert(pb.onRightClick == nil)

    local ui = UIButton.Get(b)
    assert(ui.m_init and ui.m_image == b:GetComponent(E.Image))
    ui:SetGray(true)
    assert(b:GetComponent(E.Image).material:GetInt("_type") == eBtnEffectTpye.Gray)

    local pic = E.SceneObject("pic"):AddComponent(AnsycImage)
    pic.url = "anything"
    assert(not pic.done and not pic.is_loading and pic.url == "anything")
    AnsycImage.ClearCache(0)

    local t = E.SceneObject("flash"):AddComponent(AutoDestroy)
    assert(t.time == 2)
    t.time = 0.1
    flash = t.gameObject
  )lua"),
            "");
  InputDriver in(e);
  in.Move({100, 100});
  // The drag is made in two steps, hence two recorded moves. The last one is (140 - 100, 100 -
  // 100) = (40, 0). The area's anchored position and the press point are both (100, 100), so this
  // number does not tell which of them the offset is measured from.
  in.Drag({100, 100}, {140, 100}, 2);
  // These frames give the object with time 0.1 the chance to expire before the next script asks
  // whether it is gone.
  in.Frames(10);
  EXPECT_EQ(RunLua(s, R"lua(
    assert(#moves == 2 and moves[2] == engine.Vector2(40, 0), #moves)
    assert(engine.IsNone(flash))
  )lua"),
            "");
}

}  // namespace
