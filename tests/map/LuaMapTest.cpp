/*
 * Drives the map bindings from Lua: the value types Vector2Int and RectInt, and route requests
 * through TroopPathFinder. The scripts check themselves with assert, while the C++ side runs them
 * and steps the engine. Where a route is awaited the sequence is fixed: a script touches the
 * finder, one step starts it, another script calls CalcPath, and further steps let the callback
 * deliver. Scripts in one test share a Lua state and hand requests and results on through globals.
 */
#include <gtest/gtest.h>

#include <string>

#include "map/TroopPathFinder.h"
#include "map/lua_map.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

using testing_support::RunLua;
using testing_support::TestEngine;

namespace {

class LuaMap : public testing::Test {
 protected:
  LuaMap() {
    script::RegisterEngine(lua);
    RegisterLuaMap(lua);
  }
  // The grid size is static and one test shrinks it to 5 by 3; without this, later tests in the
  // same process that expect 31 by 25 would fail.
  void TearDown() override { TroopPathFinder::SetSize(31, 25); }
  // Waits for the pool before each step, so that work already handed to it has finished when the
  // step runs and the tests need no sleeps.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) {
      e->threadPool().WaitIdle();
      e.Step(1, 0.02);
    }
  }
  // Members are destroyed in reverse order, so the Lua state goes while the engine still exists.
  TestEngine e;
  script::State lua;
};

// Assignment in Lua shares one object, but passing a vector to RectInt copies it, so corner.x = 50
// must leave box.Left at 1.
TEST_F(LuaMap, Vector2IntIsAValue) {
  // 4294967299 is 2^32 + 3 and would pass as 3 if cut to 32 bits. -2147483648.5 floors to
  // -2147483649, just below the range, and 2147483647.9 rounds to 2147483648 in single precision,
  // just above it. 2147483520 is the largest single-precision value below 2^31, so it marks the
  // top that still works. A rectangle's far edge counts too: x and width of 2e9 each add up to
  // 4e9.
  EXPECT_EQ(RunLua(lua, R"lua(
    local v = Vector2Int(3, -4)
    assert(tostring(v) == "(3, -4)", tostring(v))
    assert(v:ToString() == "(3, -4)" and v:ToString("D2") == "(03, -04)")
    -- Values cross into and out of the host as copies.
    local corner = Vector2Int(1, 2)
    local box = RectInt(corner, corner)
    corner.x = 50
    assert(box.Left == 1, "the rectangle took a copy")
    local inner = box:Inner(Vector2Int.zero)
    inner.Left = 7
    assert(box.Left == 1, "Inner gave a new value")
    assert(Vector2Int(-0.5, 2.7) == Vector2Int(-1, 2), "floats take the floor")
    assert(Vector2Int(1, 2) + Vector2Int(10, 20) == Vector2Int(11, 22))
    assert(Vector2Int(1, 2) - Vector2Int(10, 20) == Vector2Int(-9, -18))
    assert(Vector2Int(1, 2) ~= Vector2Int(2, 1))
    assert(Vector2Int(3, 4):Size() == 5 and Vector2Int(1, 2):GetHashCode() == 9)
    assert(Vector2Int.zero == Vector2Int(0, 0) and Vector2Int.one == Vector2Int(1, 1) and Vector2Int.Num() == 2)
    assert(Vector2Int():Equals(Vector2Int.zero) and not Vector2Int.zero:Equals(RectInt.zero) and not Vector2Int.zero:Equals(0))
    local p = Vector2Int(5, 6)
    assert(p:get_Item(0) == 5 and p:get_Item(1) == 6)
    p:set_Item(1, 60)
    assert(p.y == 60)
    local ok, err = pcall(function() return p:get_Item(2) end)
    assert(not ok and err:find("Invalid CPoint2D index!", 1, true), err)
    ok, err = pcall(function() p:set_Item(-1, 0) end)
    assert(not ok and err:find("Invalid CPoint2D index!", 1, true), err)
    ok, err = pcall(function() return p:ToString("Q") end)
    assert(not ok and err:find("Format specifier was invalid", 1, true), err)
    -- integers a 32-bit field cannot hold are refused, not cut to their low bits
    for _, f in ipairs({function() return Vector2Int(4294967299, 0) end,
                        function() return p:get_Item(4294967296) end,
                        function() p.x = -2147483649 end,
                        function() return RectInt(1 << 32, 0, 0, 0) end,
                        -- and so are numbers whose floor is none: NaN, beyond the range, or
                        -- rounded past it in single precision
                        function() return Vector2Int(2^32 + 3, 0) end,
                        function() return Vector2Int(0.5, 0/0) end,
                        function() return Vector2Int(4294967299, 0.5) end,
                        function() return Vector2Int(-2147483648.5, 0) end,
                        function() return Vector2Int(2147483647.9, 0) end,
                        function() return RectInt({x = 0.5, y = 1e20, width = 1, height = 1}) end,
                        function() return RectInt({x = 2e9, y = 0, width = 2e9, height = 1}) end}) do
      ok, err = pcall(f)
      assert(not ok and err:find("^[^:]+:%d+: bad argument #%d") and
             err:find("number has no integer representation in 32 bits)", 1, true), err)
    end
    -- the edges of the range still floor
    assert(Vector2Int(-2147483648.0, 2147483520.5) == Vector2Int(-2147483648, 2147483520))
    assert(RectInt({x = -0.5, y = 2.5, width = 1, height = 1}) == RectInt(-1, 2, 0, 3))
    ok, err = pcall(function() return RectInt({x = 1, y = 2, width = 3}) end)
    assert(not ok and err:find('^[^:]+:%d+: bad argument #1 to .RectInt.New. %(the rectangle has no number "height"%)'), err)
  )lua"),
            "");
}

TEST_F(LuaMap, RectIntIsAValue) {
  // Width follows the edges: xMax at 13 with xMin at 1 makes it 12. RectInt(5, 5, 1, 2) has width
  // -4 and height -3, hence an area of 12. The text forms do not round trip, because TryParse
  // skips everything before the first comma and then finds one field too few.
  EXPECT_EQ(RunLua(lua, R"lua(
    local r = RectInt(1, 2, 3, 4)
    assert(tostring(r) == "(1, 2,3,4)" and r:ToString("D2") == "(01, 02,03,04)")
    assert(r == RectInt(Vector2Int(1, 2), Vector2Int(3, 4)) and r ~= RectInt(1, 2, 3, 5))
    assert(r:GetHashCode() == 64 and RectInt.Num() == 4 and RectInt.zero == RectInt())
    assert(r.xMin == 1 and r.yMin == 2 and r.xMax == 3 and r.yMax == 4 and r.width == 2 and r.height == 2)
    r.xMax = 13
    assert(r.Right == 13 and r.width == 12)
    local box = RectInt(0, 0, 10, 10)
    assert(box:Inner(Vector2Int(2, 3)) == RectInt(2, 3, 8, 7) and box == RectInt(0, 0, 10, 10))
    box:DeflateRect(2, 3)
    assert(box == RectInt(2, 3, 8, 7))
    local m = RectInt(1, 1, 4, 3)
    m:MoveToXY(Vector2Int(5, 5))
    assert(m == RectInt(5, 5, 8, 7))
    m:OffsetRect(Vector2Int(1, -1))
    assert(m == RectInt(6, 4, 9, 6))
    assert(m:Contains(6, 4) and not m:Contains(9, 4) and m:Contains(Vector2Int(8, 5)) and not m:Contains(Vector2Int(8, 6)))
    assert(not RectInt(0, 0, 2, 2):Overlaps(RectInt(2, 0, 4, 2)) and RectInt(0, 0, 2, 2):Overlaps(RectInt(1, 1, 4, 2)))
    assert(RectInt(5, 5, 1, 2):Area() == 12 and RectInt(0, 0, 3, 2):Size() == Vector2Int(3, 2))
    assert(RectInt({x = -0.5, y = 1.5, width = 2, height = 2.25}) == RectInt(-1, 1, 1, 3))
    assert(r:Equals(RectInt(1, 2, 13, 4)) and not r:Equals(Vector2Int.zero))
    assert(RectInt.TryParse("r,1,2,30,40") == RectInt(1, 2, 30, 40) and RectInt.TryParse("(1, 2,3,4)") == RectInt.zero)
    assert(Vector2Int.TryParse("p,3,4") == Vector2Int(3, 4) and Vector2Int.TryParse(tostring(Vector2Int(3, -4))) == Vector2Int.zero)
    assert(Vector2Int.TryParse("\xE5\x9D\x90\xE6\xA0\x87,5,6") == Vector2Int(5, 6), "a tag in Chinese")
  )lua"),
            "");
}

TEST_F(LuaMap, RoutesComeBackAsTables) {
  // SetSize is called once with a colon and once with a dot, and both must reach the same static
  // size. The final 5 by 3 gives the 15 cells that grid fills. request is a global so that the
  // next script can see it.
  ASSERT_EQ(RunLua(lua, R"lua(
    local finder = TroopPathFinder.Instance
    assert(TroopPathFinder.FIELD_WIDTH == 31 and TroopPathFinder.FIELD_HEIGHT == 25)
    assert(TroopPathFinder.MAX_COST == 100000 and TroopPathFinder.PROCCESSOR_COUNT > 0)
    assert(TroopPathFinder.calc_manhatan(0, 0, 3, -4) == 700)
    finder:SetSize(4, 3)
    assert(TroopPathFinder.FIELD_WIDTH == 4)
    TroopPathFinder.SetSize(5, 3)
    assert(TroopPathFinder.FIELD_WIDTH == 5 and TroopPathFinder.FIELD_HEIGHT == 3)
    local function grid(v) local t = {} for i = 1, 15 do t[i] = v end return t end
    request = {fx = 0, fy = 0, tx = 2, ty = 0, map = grid(0), cost = {}, sort_g = {},
               max_g = 100000, type = 1, boat = 0, direction = 0}
  )lua"),
            "");
  e.Step();  // the finder starts
  // The first request names tx and ty. Its copy drops them for to_list, which asks for one route
  // per target: a cell two steps away, the start itself and a neighbour.
  ASSERT_EQ(RunLua(lua, R"lua(
    TroopPathFinder.Instance:CalcPath(request, function(t) single = t end)
    local list = {}
    for k, v in pairs(request) do list[k] = v end
    list.tx, list.ty = nil, nil
    list.to_list = {{x = 2, y = 0}, {x = 0, y = 0}, {x = 1, y = 0}}
    pending = list
  )lua"),
            "");
  FixedSteps(2);
  // Terrain 0 costs 10 for type 1 and a step counts ten times that, so g is 100 after one step and
  // 200 after two. The start is not part of the route.
  ASSERT_EQ(RunLua(lua, R"lua(
    assert(single, "delivered")
    assert(#single == 2 and single.tx == 2 and single.ty == 0)
    assert(single[1].x == 1 and single[1].y == 0 and single[1].g == 100)
    assert(single[2].x == 2 and single[2].g == 200)
    TroopPathFinder.Instance:CalcPath(pending, function(t) routes = t end)
  )lua"),
            "");
  FixedSteps(2);
  // Routes keep the order of to_list. The start as a target yields an empty table, not a gap, so
  // the third route stays at index 3.
  EXPECT_EQ(RunLua(lua, R"lua(
    assert(#routes == 3 and routes.tx == nil)
    assert(#routes[1] == 2 and routes[1][2].x == 2 and #routes[2] == 0 and #routes[3] == 1)
    assert(routes[3][1].g == 100)
  )lua"),
            "");
}

// Each case spoils a fresh, valid request, so damage from an earlier case cannot cause the
// refusal.
TEST_F(LuaMap, BadRequestsRaiseNamingTheKey) {
  ASSERT_EQ(RunLua(lua, R"lua(
    function request()
      local t = {}
      for i = 1, 31 * 25 do t[i] = 0 end
      return {fx = 0, fy = 0, tx = 2, ty = 0, map = t, cost = {}, sort_g = {},
              max_g = 100000, type = 1, boat = 0, direction = 0}
    end
    -- Every refusal is raised at the calling line, like the bridge's other errors.
    function fails(spoil, text, callback)
      local r = request()
      spoil(r)
      local ok, err = pcall(function()
        TroopPathFinder.Instance:CalcPath(r, callback or function() end)  -- line 13
      end)
      assert(not ok, "accepted: " .. text)
      assert(err:find(text, 1, true), err)
      assert(err:find(":13: ", 1, true) == err:find(":", 1, true), "raised at the calling line: " .. err)
    end
    fails(function(r) r.direction = nil end, 'the request has no "direction"')
    fails(function(r) r.max_g = "high" end, '"max_g" is high, not an integer')
    fails(function(r) r.fx = 1.5 end, '"fx" is 1.5, not an integer')
    fails(function(r) r.map[3] = "x" end, '"map"[3] is x, not an integer')
    fails(function(r) r.map[3] = 100 end, '"map"[3] is 100; terrain codes are 0 to 99')
    fails(function(r) r.cost[776] = 1 end, '"cost" has an entry at index 776, outside 1 to 775')
    fails(function(r) r.sort_g = 5 end, '"sort_g" is a number, not a table')
    fails(function(r) r.to_list = {{x = 1}} end, '"to_list" entry 1 has no "y"')
    fails(function(r) r.to_list = {5} end, '"to_list" entry 1 is a number, not a table')
    fails(function(r) r.to_list = {{x = 1, y = "a"}} end, '"to_list" entry 1 "y" is a, not an integer')
    fails(function(r) r.tx = 31 end, 'lies outside the 31 x 25 grid')
    fails(function(r) r.fy = 1 << 40 end, '"fy" is 1099511627776, outside the 32-bit integer range')
    fails(function(r) r.map = "plains" end, '"map" is a string, not a table')
    fails(function(r) for k in pairs(r) do r[k] = nil end end, 'the request has no "fx"')
    fails(function() end, "bad argument #2 to 'TroopPathFinder:CalcPath' (function expected, got string)", "f")
    local ok, err = pcall(function() TroopPathFinder.Instance:CalcPath(5, function() end) end)
    assert(not ok and err:find("bad argument #1 to 'TroopPathFinder:CalcPath' (table expected, got number)", 1, true), err)
    -- Keys that are not integers are no grid entries; floats with integral values are.
    local r = request()
    r.map.name = "plains"
    r.map[2.0] = 1
    TroopPathFinder.Instance:CalcPath(r, function() end)
  )lua"),
            "");
}

// The callback runs in a later step, after the script that passed it has returned and can no
// longer catch its error, so the failure has to show in the log.
TEST_F(LuaMap, AFailingRouteCallbackIsLoggedNamingTheCallback) {
  ASSERT_EQ(RunLua(lua, "assert(TroopPathFinder.Instance)"), "");
  e.Step();  // the finder starts
  // Level 0 keeps error from adding a position, so the log can be matched against the bare
  // message. The route to (2, 0) has two entries, hence 2 steps.
  ASSERT_EQ(RunLua(lua, R"lua(
    local t = {}
    for i = 1, 31 * 25 do t[i] = 0 end
    TroopPathFinder.Instance:CalcPath({fx = 0, fy = 0, tx = 2, ty = 0, map = t, cost = {}, sort_g = {},
                                       max_g = 100000, type = 1, boat = 0, direction = 0},
                                      function(route) error("no room for " .. #route .. " steps", 0) end)
  )lua"),
            "");
  FixedSteps(2);
  // The count catches an error that is swallowed as well as one logged twice.
  EXPECT_EQ(e.Count(engine::LogKind::Exception), 1u);
  EXPECT_TRUE(e.Logged("in the callback given to TroopPathFinder:CalcPath: no room for 2 steps"));
}

}  // namespace
