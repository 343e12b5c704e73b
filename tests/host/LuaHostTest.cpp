// The host folder's script face, exercised from Lua.
#include <gtest/gtest.h>

#include "host/Config.h"
#include "host/lua_host.h"
#include "script/State.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"

namespace {

using testing_support::RunLua;
using testing_support::TestEngine;
using testing_support::WriteFile;

// Each test gets its own engine and Lua state, so neither globals nor configuration values carry
// over between tests. The members are built in declaration order before the constructor body runs,
// so `engine` is there when the bindings are registered, and it outlives `lua`.
class LuaHostTest : public ::testing::Test {
 protected:
  LuaHostTest() {
    script::RegisterEngine(lua);
    RegisterLuaHost(lua);
  }
  TestEngine engine;
  script::State lua;
};

// RunLua gives "" when the chunk ends without an error and the error text otherwise, so a failed
// Lua `assert` shows up in the comparison. A range is a start and an exclusive end. Split returns
// the end of each piece, the last being the end of the range: "a,b,c" gives 1, 3, 5. FindLinePos
// steps over "\r\n" as one break, from 2 to 4. Leading blanks are skipped, but trailing ones
// inside the range count: "true " is not true.
TEST_F(LuaHostTest, ParsersCountUtf16UnitsFromZero) {
  EXPECT_EQ(RunLua(lua, R"lua(
    local S = StringUtility
    assert(S.ToInt("  -42abc", 0, 8) == -42)
    assert(math.type(S.ToInt("7", 0, 1)) == "integer")
    assert(S.ToUInt("0x1F", 0, 4) == 31 and S.ToUInt("FFFFFFFF", 0, 8) == 4294967295)
    assert(math.abs(S.ToFloat("1.5 ", 0, 4) - 1.34) < 1e-6)
    assert(S.ToBool("  TrUe", 0, 6) and not S.ToBool("true ", 0, 5))
    assert(S.FindLinePos("ab\r\ncd", 0, 6) == 4)
    assert(S.SkipSpaceChar("  x", 0, 3) == 2 and S.SkipSpaceChar("x", -1, 1) == -1)
    assert(S.FindSpaceChar("ab c", 0, 4) == 2)
    assert(S.FindCharPos("a,b", 0, 3, ",") == 1 and S.FindCharPos("a,b", 0, 3, 44) == 1)
    assert(S.IsSpaceChar(" ") and S.IsSpaceChar(9) and not S.IsSpaceChar("x"))

    local commas = S.Split("a,b,c", 0, 5, ",")
    assert(#commas == 3 and commas[1] == 1 and commas[2] == 3 and commas[3] == 5)

    -- Two characters of three bytes each, then the comma: at unit 2, not byte 6.
    local text = "地图,x"
    local positions = S.Split(text, 0, 4, ",")
    assert(#positions == 2 and positions[1] == 2 and positions[2] == 4, table.concat(positions, " "))
    local token, nextPos = S.Substring(text, 0, 4, ",", -1)
    assert(token == "地图" and nextPos == 3)
    -- Beyond the basic plane a character takes two units.
    assert(S.FindCharPos("🙂,", 0, 3, ",") == 2)
  )lua"), "");
}

// With a separator, Substring returns the text before it and the position after it. When none is
// left the token is empty and the fifth argument comes back as the position: from 4, " def" holds
// no comma, so the result is "" and 4. SubstringSafe keeps a quoted text whole and drops its
// quotes, while Substring ends the token at the blank and gives `"a`, though both go on at 6.
TEST_F(LuaHostTest, TokenCuttersReturnTheTokenAndTheNextPosition) {
  EXPECT_EQ(RunLua(lua, R"lua(
    local S = StringUtility
    local token, nextPos = S.Substring("abc, def", 0, 8, ",", -1)
    assert(token == "abc" and nextPos == 4)
    token, nextPos = S.Substring("abc, def", nextPos, 8, ",", nextPos)
    assert(token == "" and nextPos == 4)
    token, nextPos = S.Substring("abc", 0, 3, ",")      -- no position given: -1 when none is found
    assert(token == "" and nextPos == -1)
    assert(S.Substring('  "ab"  ', 0, 8) == "ab")        -- three arguments: the trimmed range
    token, nextPos = S.SubstringSafe('"a b",x', 0, 7, ",", -1)
    assert(token == "a b" and nextPos == 6)
    token, nextPos = S.Substring('"a b",x', 0, 7, ",", -1)
    assert(token == '"a' and nextPos == 6)
  )lua"), "");
}

// nil is accepted but answered differently: RemoveSpaceChar gives "", RemoveComments gives nil. A
// line comment goes together with its line break. The vector parsers skip the first piece, so
// "p,1.5,2" is (1.5, 2), while "1.5,2" has too few pieces and gives the zero vector. CompareText
// is a strict "less than", so equal texts give false, and "a" sorts before "B" although its
// character code is higher.
TEST_F(LuaHostTest, TextsVectorsAndComparison) {
  EXPECT_EQ(RunLua(lua, R"lua(
    local S = StringUtility
    assert(S.RemoveSpaceChar(" a b\t") == "ab" and S.RemoveSpaceChar(nil) == "")
    assert(S.RemoveComments("x/*c*/y") == "xy" and S.RemoveComments(nil) == nil)
    assert(S.RemoveComments("名 // 注释\r\n字") == "名 字")
    local v = S.ToVector2("p,1.5,2", 0, 7)
    assert(v.x == 1.5 and v.y == 2 and v == engine.Vector2(1.5, 2) and tostring(v) == "(1.5, 2)")
    assert(S.ToVector2("1.5,2", 0, 5) == engine.Vector2(0, 0))
    local v3 = S.ToVector3("v,1,2,3", nil, 7)
    assert(v3.x == 1 and v3.y == 2 and v3.z == 3)
    assert(S.CompareText("a", "B") and not S.CompareText("b", "a") and not S.CompareText("a", "a"))
  )lua"), "");
}

// Without a type the text comes back as it is. An empty text is a valid string but gives nil for
// an int. Unsigned numbers are read as hexadecimal even without a prefix, so "ff" is 255.
// Enumeration members match in any case, and arrays split at ";" and keep empty pieces, so "地;;图"
// has three.
TEST_F(LuaHostTest, FormatByTypeNameOrEnumerationTable) {
  EXPECT_EQ(RunLua(lua, R"lua(
    local S = StringUtility
    assert(S.Format("abc") == "abc" and S.Format("abc", "string") == "abc")
    assert(S.Format(nil, "string") == nil and S.Format("", "string") == "")
    assert(S.Format("", "int") == nil and S.Format(nil, "int") == nil)
    assert(S.Format("ff", "uint") == 255 and S.Format("-7", "int") == -7)
    assert(S.Format("2.5", "float") == 2.5 and S.Format("TRUE", "bool") == true)
    assert(S.Format("p,1,2", "Vector2") == engine.Vector2(1, 2))

    local Colour = {Red = 1, Green = 2}
    assert(S.Format("red", Colour) == 1 and S.Format("GREEN", Colour) == 2)

    local ints = S.Format("1;2;3", "int[]")
    assert(#ints == 3 and ints[1] == 1 and ints[3] == 3)
    local texts = S.Format("地;;图", "string[]")
    assert(#texts == 3 and texts[1] == "地" and texts[2] == "" and texts[3] == "图")
    local flags = S.Format("true;false", "bool[]")
    assert(flags[1] == true and flags[2] == false)
  )lua"), "");
}

// A row holds a Lua expression and a part of the error it must raise. 70000 is refused because one
// UTF-16 unit ends at 65535, and array pieces are counted from 1, so the "x" in "1;x" is piece 2.
// A configuration key may not hold "=", which separates key and value in the file.
TEST_F(LuaHostTest, MisuseRaisesClearErrors) {
  struct Case { const char* call; const char* message; };
  const Case cases[] = {
      {"StringUtility.ToInt('1', 0, 1 << 40)", "(number has no integer representation in 32 bits)"},
      {"StringUtility.FindCharPos('a', 0, 1, 'ab')", "character (a one-unit string or its code) expected"},
      {"StringUtility.FindCharPos('a', 0, 1, 70000)", "character"},
      {"StringUtility.Split('a', 0, 1)", "bad argument #4 to 'StringUtility.Split'"},
      {"StringUtility.Format('1', 'integer')", "unknown type \"integer\""},
      {"StringUtility.Format('1', 5)", "type name or enumeration table expected"},
      {"StringUtility.Format('1', {Red = 'x'})", "maps member names to integers"},
      {"StringUtility.Format('purple', {Red = 1})", "Format: \"purple\" is not a member of the enumeration"},
      {"StringUtility.Format('1;x', 'int[]')", "piece 2 \"x\" is not a valid int"},
      {"Config.SetValue('a=b', 'c')", "holds \"=\" or a line break"},
  };
  for (const Case& c : cases) {
    // The assignment turns the bare call into a full statement and also accepts calls that return
    // nothing.
    std::string error = RunLua(lua, std::string("local _ = ") + c.call);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.call << "\n" << error;
  }
}

// Loading works before any file has been saved and leaves the keys unset. Numbers come back as
// text, and a value may hold "=" itself because the first one ends the key. The second Load drops
// the unsaved "changed", and removing an absent key does nothing.
TEST_F(LuaHostTest, ConfigRoundTripsAndReportsABadFile) {
  EXPECT_EQ(RunLua(lua, R"lua(
    Config.Load()
    assert(Config.GetValue("server") == nil)
    Config.SetValue("server", "host=10.0.0.1")
    Config.SetValue("volume", 0.5)
    Config.Save()
    Config.SetValue("server", "changed")
    Config.Load()
    assert(Config.GetValue("server") == "host=10.0.0.1" and Config.GetValue("volume") == "0.5")
    Config.RemoveKey("server")
    Config.RemoveKey("absent")
    assert(Config.GetValue("server") == nil)
  )lua"), "");

  // The second line has no "=", so Load raises an error with that line's number, yet the entry
  // read before it stays available.
  WriteFile(engine.dataDir() / "config.txt", "a=1\nbroken\n");
  EXPECT_EQ(RunLua(lua, R"lua(
    local ok, err = pcall(Config.Load)
    assert(not ok and err:find("line 2 has no"), err)
    assert(Config.GetValue("a") == "1")
  )lua"), "");
}

}  // namespace
