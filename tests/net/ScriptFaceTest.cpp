/*
 * Runs Lua chunks against the network bindings on a test engine and checks what scripts see of a
 * connection, of their own mistakes and of recorded data. A chunk passes when RunLua gives an
 * empty text, so a failed Lua assert turns up in the C++ comparison. The first test needs frames
 * between its chunks: one chunk registers handlers and starts the connect, stepping the driver
 * lets those handlers run, and a later chunk on the same Lua state checks the globals they filled.
 * The misuse test connects to nothing, so accepted messages stay in the sender and their bytes can
 * be inspected.
 */
#include <gtest/gtest.h>

#include "NetDriverHarness.h"
#include "net/lua_net.h"
#include "script/State.h"
#include "script/Table.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"

using testing_support::RunLua;

namespace {

// A driver on a test engine and a Lua state with the engine's and the network's bindings.
struct LuaDriver {
  LuaDriver() {
    script::RegisterEngine(lua);
    RegisterLuaNet(lua);
  }
  // Declared before the Lua state, so the driver is built first and destroyed last; function
  // values held by the state go while the driver still exists.
  net_test::Driver d;
  script::State lua;
};

TEST(ScriptFace, AScriptConnectsHandshakesAndTalksBothWays) {
  auto server = net_test::StartServer();
  LuaDriver t;
  net_test::Driver& d = t.d;
  script::State& lua = t.lua;
  lua.Globals().Set("PORT", static_cast<int64_t>(server->Port()));
  // The handlers store into globals because the checking chunk below cannot see this one's locals.
  // Reaching CryptOK triggers both sends: the login, then a group 2 message that comes back with
  // the same values. Lua's 7 travels as a 64-bit integer and 2.5 as a double, so the group 2
  // handler has to read them in exactly those widths and in that order. The group byte is already
  // consumed when a handler starts, hence the first read is the sub-message.
  ASSERT_EQ(RunLua(lua, R"(
    local S = NetFrameWork.ENetConnectState
    local net = NetFrameWork.NetSystem.Instance
    local ni = NetInterface.Instance
    ni:Init()
    states, got = {}, {}
    onState = function(s)
      states[#states + 1] = s
      if s == S.CryptOK then
        assert(NetInterface.BeginSend())
        NetInterface.WriteUByte(1); NetInterface.WriteUByte(1); NetInterface.WriteString("lua")
        NetInterface.EndSend()
        NetInterface.SendNetMessage(2, 5, {7, 2.5, true, "t", NetFrameWork.NetUTF8String("u8"),
                                           NetFrameWork.NetCharArrayString("ca", 4)})
      end
    end
    ni:RegisterStateEvent(onState)
    ni:RegisterNetMessage(1, function(group)
      assert(group == 1)
      if NetInterface.ReadUByte() == 2 then got.id = NetInterface.ReadUInt(); got.welcome = NetInterface.ReadString() end
    end)
    ni:RegisterNetMessage(2, function()
      got.sub = NetInterface.ReadUInt8(); got.i = NetInterface.ReadInt64(); got.d = NetInterface.ReadDouble()
      got.b = NetInterface.ReadBool(); got.pos = NetInterface.ReadInt(); got.len = NetInterface.ReadInt()
      got.u8 = NetInterface.ReadString(); got.ca = NetInterface.ReadCharArray(4)
      got.ended = NetInterface.IsReceiveEnd
      got.overread = select(2, pcall(NetInterface.ReadInt))
    end)
    net:Connect("127.0.0.1", PORT, false)
  )"), "");
  script::Table globals = lua.Globals();
  // The field stays nil until the group 2 handler has run. Conditions are tested between steps, so
  // by then the handler has also stored the over-read error that follows it.
  ASSERT_TRUE(d.StepUntil([&] { return globals.Get<script::Table>("got").Get<std::optional<bool>>("ended").has_value(); }));
  EXPECT_EQ(RunLua(lua, R"(
    local S = NetFrameWork.ENetConnectState
    assert(states[1] == S.ConnectOK and states[2] == S.CryptOK, "states")
    assert(got.welcome == "welcome lua", tostring(got.welcome))
    assert(got.sub == 5 and got.i == 7 and got.d == 2.5 and got.b == true, "values")
    assert(got.pos == 0 and got.len == 1, "the plain string goes in the string-table form")
    assert(got.u8 == "u8" and got.ca == "ca" and got.ended == true, "strings")
    assert(type(got.overread) == "string" and got.overread:find("end of the stream"), tostring(got.overread))
    local ni = NetInterface.Instance
    ni:UnregisterStateEvent(onState)
    ni:UnregisterNetMessage(1)
    ni:UnregisterNetMessage(2)
  )"), "");
}

TEST(ScriptFace, MisuseRaisesErrorsInTheScript) {
  LuaDriver t;
  net_test::Driver& d = t.d;
  script::State& lua = t.lua;
  // The table {5, -1} fails on its second value, after 5 has already been converted, so a
  // half-built message has to be dropped whole. The text of 70000 characters is accepted because
  // its payload form is only a position and a length, eight bytes, not the characters.
  EXPECT_EQ(RunLua(lua, R"(
    assert(NetInterface.BeginSend())
    local ok, err = pcall(NetInterface.WriteCharArray, "a", 300)
    assert(not ok and err:find("255"), err)
    ok, err = pcall(NetInterface.WriteString, string.rep("x", 1025))
    assert(not ok and err:find("1024"), err)
    ok, err = pcall(NetInterface.SendNetMessage, 1, 2, {5, -1})
    assert(not ok and err:find("overflow"), err)
    ok, err = pcall(NetInterface.SendNetMessage, 1, 2, {string.rep("y", 70000), NetFrameWork.NetUTF8String(string.rep("z", 1000))})
    assert(ok, err)
    -- A group or sub-message outside a byte is refused where it is written, not wrapped.
    for _, args in ipairs({{257, 2}, {1, 258}, {-1, 2}}) do
      ok, err = pcall(function() NetInterface.SendNetMessage(args[1], args[2]) end)
      assert(not ok and err:find(':%d+: bad argument #%d to .NetInterface.SendNetMessage. %(number has no integer representation in 8 bits%)'), err)
    end
    ok, err = pcall(function() NetInterface.SendNetMessage(1, 2, "x") end)
    assert(not ok and err:find(":%d+: bad argument #3 .*table expected, got string"), err)
    ok, err = pcall(function() NetInterface.Instance:RegisterStateEvent(5) end)
    assert(not ok and err:find(":%d+: bad argument #1 .*function expected, got number"), err)
    NetInterface.SendNetMessage(3, 9)
    ok, err = pcall(NetInterface.ReadBytes, 200000000)
    assert(not ok and err:find("65535"), err)
    assert(NetFrameWork.NetGlobal.ACCOUNT_NAME_LEN == 41 and NetFrameWork.NetGlobal.NET_NAME == "NET")
    assert(NetFrameWork.NetSystem.Instance.OnDisable == nil, "the disable callback is not the scripts'")
  )"), "");
  std::vector<uint8_t> chunk(65535);
  int32_t n = d.net->Sender()->ReadSendData(chunk);
  // The refused message queued nothing; the two that were accepted follow each other.
  ASSERT_GE(n, 4);
  // Each frame starts with a two-byte length, low byte first, so index 2 is the first frame's
  // group. The last four bytes are the final message: length 2, then group 3 and sub-message 9.
  EXPECT_EQ(chunk[2], 1);
  EXPECT_EQ(std::vector<uint8_t>(chunk.begin() + n - 4, chunk.begin() + n), (std::vector<uint8_t>{2, 0, 3, 9}));
}

// With nobody taking the bytes, messages wait until their bound; the one past it fails in the
// script that sends it, and the script can go on.
TEST(ScriptFace, AMessagePastTheSendBoundFailsInTheSendingScript) {
  LuaDriver t;
  NetFrameWork::NetSettings settings;
  // Three waiting frames take 3 * 60004 = 180012 bytes, within 200000; a fourth would make 240016.
  // That leaves 19988 bytes, plenty for the four-byte frame sent at the end.
  settings.max_send_wait_bytes = 200000;
  t.d.net->SetSettings(settings);
  EXPECT_EQ(RunLua(t.lua, R"(
    local body = string.rep("b", 60000)
    local function send()
      NetInterface.BeginSend()
      NetInterface.WriteUByte(2); NetInterface.WriteUByte(1); NetInterface.WriteBytes(body, 0, #body)
      NetInterface.EndSend()
    end
    local sent, ok, err = 0, true, nil
    while ok and sent < 100 do
      ok, err = pcall(send)
      if ok then sent = sent + 1 end
    end
    -- 60004-byte frames: one in the ring buffer, three waiting, the fifth refused
    assert(sent == 4, sent)
    assert(err:find("not queued") and err:find("max_send_wait_bytes"), err)
    NetInterface.SendNetMessage(3, 9)  -- a small one still fits
  )"), "");
}

TEST(ScriptFace, DataReaderAndLocalData) {
  LuaDriver t;
  script::State& lua = t.lua;
  // ReadString takes "ab" and its zero, which leaves 0x63 and 0xFF; the latter is -1 when read as
  // signed, and a further read then finds nothing. For the recorded data, the four leading zeros
  // are the string-table offset and "xyz" is the payload. The receive handler runs inside the
  // RecieveLocalData call, so its result can be asserted without stepping a frame.
  EXPECT_EQ(RunLua(lua, R"(
    BinaryDataReader.LoadData("ab\0c\255")
    assert(BinaryDataReader.ReadString() == "ab")
    assert(BinaryDataReader.ReadUInt8() == 0x63)
    assert(BinaryDataReader.ReadInt8() == -1)
    assert(not pcall(BinaryDataReader.ReadUInt8))
    BinaryDataReader.FreeData()
    assert(not pcall(BinaryDataReader.FreeData))
    local seen
    NetFrameWork.NetSystem.Instance:SetReceiveData(function(sr) seen = NetInterface.GetLength() end)
    NetFrameWork.NetSystem.Instance:RecieveLocalData("\0\0\0\0xyz")
    assert(seen ~= nil)
    local calls = 0
    local f = function() calls = calls + 1 end
    NetInterface.Instance:RegisterStateEvent(f)
    NetInterface.Instance:UnregisterStateEvent(f)
  )"), "");
}

}  // namespace
