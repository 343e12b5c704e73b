/*
 * Runs the picture toolbox from a Lua script, to check that its functions, fields and errors come
 * through the bindings as they are in C++.
 */
#include <gtest/gtest.h>

#include "map/lua_map.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "ui/UtilsFixture.h"
#include "ui/lua_ui.h"

namespace {

TEST(UtilsFace, ScriptsComposeAMapPictureAndCallTheToolbox) {
  ui_test::AtlasRun run(*ui_test::CoordinateAtlas(8, 8));
  script::State s;
  script::RegisterEngine(s);
  RegisterLuaMap(s);
  RegisterLuaUi(s);
  // RunLua gives back the error text, so an empty string means every assert held. Pixel (1, 1)
  // comes from atlas pixel (2 + 1, 3 + 1), hence red 3 and green 4.
  EXPECT_EQ(testing_support::RunLua(s, R"lua(
    Utils.PrepareTarget(4, 2)
    assert(Utils.target_len == 8 and Utils.mainWidth == 8)
    Utils.SetIsBottomTarget(true)
    Utils.CopyPixels(engine.Rect(2, 3, 0, 0), engine.Rect(0, 0, 4, 2))
    local tex = Utils.CreateTargetTexture()
    assert(tex == Utils.textureTarget and tex.width == 4)
    local c = tex:GetPixel(1, 1)
    assert(math.abs(c.r * 255 - 3) < 0.01 and math.abs(c.g * 255 - 4) < 0.01, tostring(c))
    local ok, err = pcall(Utils.CopyPixels, engine.Rect(0, 7, 0, 0), engine.Rect(0, 0, 4, 2))
    assert(not ok and err:find("reaches past"), err)
    assert(Utils.GetAchievement("x") == false)
    Utils.SetTimeScale(200)
    assert(engine.Time.timeScale == 2)
    Utils.GC()
    assert(Utils.bc == nil)
  )lua"),
            "");
}

}  // namespace
