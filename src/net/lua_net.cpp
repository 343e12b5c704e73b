// The network layer as the scripts see it. Names are the ones the scripts use.
#include "net/lua_net.h"

#include "net/BinaryDataReader.h"
#include "net/NetGlobal.h"
#include "net/NetInterface.h"
#include "net/NetSystem.h"
#include "net/WebRequest.h"
#include "script/Binder.h"
#include "script/ComponentTypes.h"
#include "script/Function.h"

using NetFrameWork::ENetConnectState;
using NetFrameWork::NetGlobal;
using NetFrameWork::NetSystem;
using NetFrameWork::WeChatLogin;
using NetFrameWork::WeChatPayInfo;
using NetFrameWork::WebRequest;

namespace {

// A script value as the message writer takes it: a Lua integer is a signed 64-bit value, a
// float a binary64, a boolean a bool, a string the string-table form; the two string wrappers
// pick their forms. Anything else has no wire form and writes nothing.
NetValue ToNetValue(lua_State* L, int index) {
  // lua_type gives the actual type with no coercion, so the string "12" stays a string. An index
  // past the top gives LUA_TNONE and ends in the default, like nil.
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return static_cast<bool>(lua_toboolean(L, index));
    case LUA_TNUMBER:
      // Lua keeps the two number kinds apart even where they compare equal: 3 goes out as a 64-bit
      // integer, 3.0 as a double. The operator / on numbers gives a float, so 10 / 2 is sent as
      // the double 5.0 and 10 // 2 as the integer 5.
      if (lua_isinteger(L, index)) return static_cast<int64_t>(lua_tointeger(L, index));
      return static_cast<double>(lua_tonumber(L, index));
    case LUA_TSTRING: {
      // Taking the length keeps zero bytes inside the string, and the copy outlives the stack
      // slot, which SendNetMessage pops right after this call.
      size_t n = 0;
      const char* s = lua_tolstring(L, index, &n);
      return std::string(s, n);
    }
    case LUA_TUSERDATA:
      if (script::Is<NetUTF8String>(L, index)) return script::Stack<NetUTF8String>::Get(L, index);
      if (script::Is<NetCharArrayString>(L, index)) return script::Stack<NetCharArrayString>::Get(L, index);
      return std::monostate{};
    default: return std::monostate{};
  }
}

// WriteData(value) converts its value in the same way as the elements of a SendNetMessage table.
// Called with nothing or with nil, it passes on an empty value.
int WriteData(lua_State* L) {
  return script::Guard(L, [&] {
    NetInterface::WriteData(ToNetValue(L, 1));
    return 0;
  });
}

// SendNetMessage(group, sub [, values]): values is an array table, written in order.
int SendNetMessage(lua_State* L) {
  // The arguments are checked before anything is built: a group or sub-message outside a
  // byte raises instead of sending another message.
  const auto group = script::Stack<uint8_t>::Get(L, 1);
  const auto sub = script::Stack<uint8_t>::Get(L, 2);
  // Missing and nil both reach NetInterface as a null pointer, while an empty table arrives as a
  // pointer to an empty list.
  const bool hasValues = !lua_isnoneornil(L, 3);
  if (hasValues && !lua_istable(L, 3)) script::ArgError(L, 3, "table");
  std::vector<NetValue> values;
  if (hasValues) {
    // {5, "x"} gives n = 2 and the values 5 and "x" in that order. A nil within the length still
    // takes a place in the list, as an empty value; where the length ends in a table with holes is
    // up to Lua, so scripts should pass arrays without gaps.
    lua_Integer n = luaL_len(L, 3);
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_geti(L, 3, i);
      // The element pushed by lua_geti is converted before the pop, since Lua may free a string
      // that nothing else holds. The pop in each round keeps a long table from filling the stack.
      values.push_back(ToNetValue(L, -1));
      lua_pop(L, 1);
    }
  }
  return script::Guard(L, [&] {
    NetInterface::SendNetMessage(group, sub, hasValues ? &values : nullptr);
    return 0;
  });
}

// Instance:RegisterStateEvent(f) / Instance:UnregisterStateEvent(f): the same Lua function
// is the same listener.
int RegisterStateEvent(lua_State* L) {
  auto f = script::Stack<std::function<void(ENetConnectState)>>::Get(L, 2);
  // Each conversion makes a new std::function, and two of those cannot be compared. The address of
  // the Lua function object serves as the key instead, and UnregisterStateEvent must come up with
  // the same one. A second function expression with the same text is another object, so a script
  // has to keep the function it registered.
  const void* identity = lua_topointer(L, 2);
  NetInterface::Instance().RegisterStateEvent(std::move(f), identity);
  return 0;
}

int UnregisterStateEvent(lua_State* L) {
  // lua_topointer would give an address for a table too; here a value that is not a function is
  // passed on as a null identity.
  NetInterface::Instance().UnregisterStateEvent(lua_isfunction(L, 2) ? lua_topointer(L, 2) : nullptr);
  return 0;
}

// The typed functions from here to GetPayInfo fit the C++ interface to the binder, which takes
// them by address. One with an object as its first parameter is bound as a method of that class,
// the others as statics or as accessors of Instance.
NetInterface& InterfaceInstance() { return NetInterface::Instance(); }
void InterfaceInit(NetInterface& net) { net.Init(); }
void RegisterNetMessage(NetInterface& net, uint8_t group, std::function<void(uint8_t)> callBack) {
  net.RegisterNetMessage(group, std::move(callBack));
}
void UnregisterNetMessage(NetInterface& net, uint8_t group) { net.UnregisterNetMessage(group); }
bool BeginSendScript() { return NetInterface::BeginSend(); }
script::Bytes ReadBytes(int32_t length) { return NetInterface::ReadBytes(length); }
void WriteBytes(const script::Bytes& value, int32_t index, int32_t length) { NetInterface::WriteBytes(value, index, length); }

NetSystem* SystemInstance() { return NetSystem::Instance(); }
void SetReceiveData(NetSystem& s, std::function<void(ISerializer&)> f) { s.SetReceiveData(std::move(f)); }
void SetNetStateEvent(NetSystem& s, std::function<void(ENetConnectState)> f) { s.SetNetStateEvent(std::move(f)); }
void RecieveLocalData(NetSystem& s, const script::Bytes& bytes) { s.RecieveLocalData(bytes); }
// Default arguments do not go along with a function's address, so the optional parameter restores
// one: Connect(address, port) from a script passes false for forceNoCrypt.
void Connect(NetSystem& s, const std::string& address, int32_t port, std::optional<bool> forceNoCrypt) {
  s.Connect(address, port, forceNoCrypt.value_or(false));
}

void NetLog(const std::string& info) { NetGlobal::Log(info); }
void NetLogError(const std::string& info) { NetGlobal::LogError(info); }
void NetAssertLog(bool assert, const std::string& info) { NetGlobal::AssertLog(assert, info); }

void LoadData(const script::Bytes& bytes) { BinaryDataReader::LoadData(bytes); }

engine::ObjectRef<WebRequest> WebInstance() { return WebRequest::Instance; }
// Goes through SetInstance rather than assigning the static, because that also registers the reset
// that empties it for a restarted script state.
void SetWebInstance(engine::ObjectRef<WebRequest> instance) { WebRequest::SetInstance(instance); }
// The fallbacks repeat the default arguments in WebRequest.h by hand, so a change there has to be
// made here as well. data stays optional all the way: GetData(url, f) sends a form POST with no
// fields and tag 0.
bool GetData(WebRequest& web, const std::string& url, WebRequest::TextCallback callback,
             std::optional<std::string> data, std::optional<int32_t> tag, std::optional<bool> post) {
  return web.GetData(url, std::move(callback), std::move(data), tag.value_or(0), post.value_or(true));
}
// data is the path of the file. If the script leaves it out, SendFilePost finds an empty path and
// answers false with "no file to upload".
bool UploadWWWData(WebRequest& web, const std::string& url, int64_t guid, WebRequest::TextCallback callback,
                   std::optional<std::string> data, std::optional<int32_t> tag) {
  return web.UploadWWWData(url, guid, std::move(callback), std::move(data), tag.value_or(0));
}
// The callback hears of failures only, so a script must not wait for it as a sign that the fetch
// is done.
bool GetWWWData(WebRequest& web, const std::string& url, WebRequest::FetchCallback callback,
                std::optional<std::string> data, std::optional<int32_t> tag) {
  return web.GetWWWData(url, std::move(callback), std::move(data), tag.value_or(0));
}
// No request is made here: data is an answer text the script already holds.
WeChatLogin GetLogin(const WebRequest& web, const std::string& data) { return web.GetLogin(data); }
WeChatPayInfo GetPayInfo(const WebRequest& web, const std::string& data) { return web.GetPayInfo(data); }
// Scripts hold no finished requests: whatever they pass, there is no clip.
int GetAudioClip(lua_State* L) {
  script::Stack<WebRequest>::Get(L, 1);
  // An explicit nil instead of no result: type(web:GetAudioClip(x)) gives "nil", where a call
  // without results would make type raise an error.
  lua_pushnil(L);
  return 1;
}

}  // namespace

// Two scopes are in use: names added through net belong to NetFrameWork, those added through a
// fresh Binder(state) do not. The names in quotes are what scripts are written against, so they
// have to stay when the C++ side is renamed.
void RegisterLuaNet(script::State& state) {
  script::Binder net = script::Binder(state).Namespace("NetFrameWork");
  // The spelling "OffseLine" is part of the script interface; changing it here alone would break
  // scripts that use it.
  net.Enum<ENetConnectState>("ENetConnectState", {{"None", ENetConnectState::None},
                                                  {"DnsError", ENetConnectState::DnsError},
                                                  {"NotReachable", ENetConnectState::NotReachable},
                                                  {"ConnectOK", ENetConnectState::ConnectOK},
                                                  {"OffseLine", ENetConnectState::OffseLine},
                                                  {"ConnectError", ENetConnectState::ConnectError},
                                                  {"Close", ENetConnectState::Close},
                                                  {"CryptOK", ENetConnectState::CryptOK},
                                                  {"Count", ENetConnectState::Count}});

  // No constructor is bound: a script gets one of these as the argument of its SetReceiveData
  // callback.
  script::Binder(state).Class<ISerializer>("ISerializer")
      .Method<&ISerializer::IsReader>("IsReader")
      .Method<&ISerializer::Length>("Length")
      .Method<&ISerializer::Position>("Position");

  // The disable callback is the engine's; scripts do not get it.
  net.Class<NetSystem, engine::Component>("NetSystem")
      .StaticReadOnly<&SystemInstance>("Instance")
      .Method<&NetSystem::Init>("Init")
      .Method<&Connect>("Connect", {"address", "port", "forceNoCrypt"})
      .Method<&NetSystem::CloseConnect>("CloseConnect")
      .Method<&NetSystem::IsConnected>("IsConnected")
      .Method<&SetReceiveData>("SetReceiveData", {"callback"})
      .Method<&SetNetStateEvent>("SetNetStateEvent", {"callback"})
      .Method<&RecieveLocalData>("RecieveLocalData", {"bytes"});

  auto netGlobal = net.Class<NetGlobal>("NetGlobal");
  netGlobal.StaticMethod<&NetLog>("Log", {"info"})
      .StaticMethod<&NetLogError>("LogError", {"info"})
      .StaticMethod<&NetAssertLog>("AssertLog", {"assert", "info"});
  // Scripts share these lengths with the C++ code; one that writes the number out instead does not
  // follow when a constant changes.
  netGlobal.Members()
      .Constant("NET_NAME", std::string(NetGlobal::NET_NAME))
      .Constant("WORLD_NAME_LEN", NetGlobal::WORLD_NAME_LEN)
      .Constant("SERVER_NAME_LEN", NetGlobal::SERVER_NAME_LEN)
      .Constant("MAP_NAME_LEN", NetGlobal::MAP_NAME_LEN)
      .Constant("PLATFORM_NAME_LEN", NetGlobal::PLATFORM_NAME_LEN)
      .Constant("ACCOUNT_NAME_LEN", NetGlobal::ACCOUNT_NAME_LEN)
      .Constant("PLAYER_TOKEN_LEN", NetGlobal::PLAYER_TOKEN_LEN)
      .Constant("ACTOR_NAME_LEN", NetGlobal::ACTOR_NAME_LEN)
      .Constant("NPC_NAME_LEN", NetGlobal::NPC_NAME_LEN)
      .Constant("FACTION_NAME_LEN", NetGlobal::FACTION_NAME_LEN)
      .Constant("USER_PASS_LEN", NetGlobal::USER_PASS_LEN)
      .Constant("MAX_LOGIC_DATA_LEN", NetGlobal::MAX_LOGIC_DATA_LEN);

  // GetData, UploadWWWData and GetWWWData are bound to the functions above, not to the members of
  // the same name, because those functions carry the fallbacks for omitted arguments. voice_count
  // is the live counter SendFilePost puts into file names: at 1, the next upload is named with 1
  // and the counter returns to 0.
  auto web = net.Class<WebRequest, engine::Component>("WebRequest");
  web.StaticProperty<&WebInstance, &SetWebInstance>("Instance")
      .Field<&WebRequest::voice_count>("voice_count")
      .Method<&GetData>("GetData", {"url", "callback", "data", "tag", "post"})
      .Method<&UploadWWWData>("UploadWWWData", {"url", "guid", "callback", "data", "tag"})
      .Method<&GetWWWData>("GetWWWData", {"url", "callback", "data", "tag"})
      .Method<&GetLogin>("GetLogin", {"data"})
      .Method<&GetPayInfo>("GetPayInfo", {"data"})
      .RawMethod("GetAudioClip", &GetAudioClip, {script::Signature::As<std::monostate(script::MoreValues)>()});
  // Takes the class binder built above, which is why that is kept in a variable. Scripts make this
  // component themselves and then store it in Instance.
  script::RegisterComponentClass<WebRequest>(state.L(), web, "WebRequest");
  // errcode is a string with the default "-1", so a script has to compare it with "0", not 0: in
  // Lua a string and a number are never equal.
  net.ValueType<WeChatLogin>("WeChatLogin")
      .Constructor<>()
      .Field<&WeChatLogin::errcode>("errcode")
      .Field<&WeChatLogin::errmsg>("errmsg")
      .Field<&WeChatLogin::login_str>("login_str")
      .Field<&WeChatLogin::login_sign>("login_sign");
  // Here err_code is an integer starting at -1, so it is compared with a number, unlike errcode of
  // WeChatLogin.
  net.ValueType<WeChatPayInfo>("WeChatPayInfo")
      .Constructor<>()
      .Field<&WeChatPayInfo::err_code>("err_code")
      .Field<&WeChatPayInfo::pay_param>("pay_param")
      .Field<&WeChatPayInfo::err_msg>("err_msg");

  // A script wraps a string in this or in NetCharArrayString to choose how WriteData and
  // SendNetMessage put it out; ToNetValue looks for these two types.
  net.ValueType<NetUTF8String>("NetUTF8String").Constructor<std::string>().Field<&NetUTF8String::data>("data");
  net.ValueType<NetCharArrayString>("NetCharArrayString")
      .Constructor<std::string, int32_t>()
      .Field<&NetCharArrayString::data>("data")
      .Field<&NetCharArrayString::length>("length");

  // Methods bound with Method or RawMethod need the object and are called with a colon on
  // Instance, the static ones with a dot on the class. Many functions stand under two names, such
  // as WriteInt and AppendInt32, so a change to the function reaches both. The raw entries are
  // plain Lua C functions without typed parameters, so their Signature is written out by hand and
  // has to be kept in step with what the function reads from the stack.
  script::Binder(state)
      .Class<NetInterface>("NetInterface")
      .StaticReadOnly<&InterfaceInstance>("Instance")
      .Method<&InterfaceInit>("Init")
      .Method<&RegisterNetMessage>("RegisterNetMessage", {"group", "callBack"})
      .Method<&UnregisterNetMessage>("UnregisterNetMessage", {"group"})
      .RawMethod("RegisterStateEvent", &RegisterStateEvent,
                 {script::Signature::As<void(std::function<void(ENetConnectState)>)>({"callback"})})
      .RawMethod("UnregisterStateEvent", &UnregisterStateEvent,
                 {script::Signature::As<void(std::function<void(ENetConnectState)>)>({"callback"})})
      .StaticMethod<&NetInterface::IsConnected>("IsConnected")
      .StaticReadOnly<&NetInterface::IsReceiveEnd>("IsReceiveEnd")
      .StaticMethod<&NetInterface::ReadBool>("ReadBool")
      .StaticMethod<&NetInterface::ReadByte>("ReadByte")
      .StaticMethod<&NetInterface::ReadByte>("ReadInt8")
      .StaticMethod<&NetInterface::ReadUByte>("ReadUByte")
      .StaticMethod<&NetInterface::ReadUByte>("ReadUInt8")
      .StaticMethod<&NetInterface::ReadShort>("ReadShort")
      .StaticMethod<&NetInterface::ReadShort>("ReadInt16")
      .StaticMethod<&NetInterface::ReadUShort>("ReadUShort")
      .StaticMethod<&NetInterface::ReadUShort>("ReadUInt16")
      .StaticMethod<&NetInterface::ReadInt>("ReadInt")
      .StaticMethod<&NetInterface::ReadInt>("ReadInt32")
      .StaticMethod<&NetInterface::ReadUInt>("ReadUInt")
      .StaticMethod<&NetInterface::ReadUInt>("ReadUInt32")
      .StaticMethod<&NetInterface::ReadLong>("ReadLong")
      .StaticMethod<&NetInterface::ReadLong>("ReadInt64")
      .StaticMethod<&NetInterface::ReadULong>("ReadULong")
      .StaticMethod<&NetInterface::ReadULong>("ReadUInt64")
      .StaticMethod<&NetInterface::ReadFloat>("ReadFloat")
      .StaticMethod<&NetInterface::ReadDouble>("ReadDouble")
      .StaticMethod<&NetInterface::ReadString>("ReadString")
      .StaticMethod<&NetInterface::ReadCharArray>("ReadCharArray", {"len"})
      .StaticMethod<&ReadBytes>("ReadBytes", {"length"})
      .StaticMethod<&NetInterface::ReadLoginAccount>("ReadLoginAccount")
      .StaticMethod<&NetInterface::ReadRecordClipData>("ReadRecordClipData", {"ty"})
      .StaticMethod<&NetInterface::GetLength>("GetLength")
      .StaticMethod<&NetInterface::GetPosion>("GetPosion")
      .StaticMethod<&NetInterface::WriteBool>("WriteBool", {"value"})
      .StaticMethod<&NetInterface::WriteByte>("WriteByte", {"value"})
      .StaticMethod<&NetInterface::WriteByte>("AppendInt8", {"value"})
      .StaticMethod<&NetInterface::WriteUByte>("WriteUByte", {"value"})
      .StaticMethod<&NetInterface::WriteUByte>("AppendUInt8", {"value"})
      .StaticMethod<&NetInterface::WriteShort>("WriteShort", {"value"})
      .StaticMethod<&NetInterface::WriteShort>("AppendInt16", {"value"})
      .StaticMethod<&NetInterface::WriteUShort>("WriteUShort", {"value"})
      .StaticMethod<&NetInterface::WriteUShort>("AppendUInt16", {"value"})
      .StaticMethod<&NetInterface::WriteInt>("WriteInt", {"value"})
      .StaticMethod<&NetInterface::WriteInt>("AppendInt32", {"value"})
      .StaticMethod<&NetInterface::WriteUInt>("WriteUInt", {"value"})
      .StaticMethod<&NetInterface::WriteUInt>("AppendUInt32", {"value"})
      .StaticMethod<&NetInterface::WriteLong>("WriteLong", {"value"})
      .StaticMethod<&NetInterface::WriteLong>("AppendInt64", {"value"})
      .StaticMethod<&NetInterface::WriteULong>("WriteULong", {"value"})
      .StaticMethod<&NetInterface::WriteULong>("AppendUInt64", {"value"})
      .StaticMethod<&NetInterface::WriteFloat>("WriteFloat", {"value"})
      .StaticMethod<&NetInterface::WriteDouble>("WriteDouble", {"value"})
      .StaticMethod<&NetInterface::WriteString>("WriteString", {"str"})
      .StaticMethod<&NetInterface::WriteString>("AppendString", {"str"})
      .StaticMethod<&NetInterface::WriteCharArray>("WriteCharArray", {"str", "len"})
      .StaticMethod<&NetInterface::WriteCharArray>("AppendCharArray", {"str", "len"})
      .StaticMethod<&WriteBytes>("WriteBytes", {"value", "index", "length"})
      .StaticMethod<&NetInterface::WriteLoginAccount>("WriteLoginAccount", {"strAccount"})
      .StaticMethod<&NetInterface::WriteLoginAccount>("AppendLoginAccount", {"strAccount"})
      .StaticMethod<&NetInterface::WriteRecordClipData>("WriteRecordClipData", {"ty", "filename"})
      .RawStatic("WriteData", &WriteData, {script::Signature::As<void(script::AnyValue)>({"value"})})
      .StaticMethod<&BeginSendScript>("BeginSend")
      .StaticMethod<&NetInterface::EndSend>("EndSend")
      .RawStatic(
          "SendNetMessage", &SendNetMessage,
          {script::Signature::As<void(uint8_t, uint8_t, std::optional<script::Table>)>({"group", "sub", "values"})});

  // The calls are all static and scripts get no reader object, so separate scripts cannot each
  // hold a reader of their own. Unlike in NetInterface, a read has just one name here.
  script::Binder(state)
      .Class<BinaryDataReader>("BinaryDataReader")
      .StaticMethod<&LoadData>("LoadData", {"bytes"})
      .StaticMethod<&BinaryDataReader::FreeData>("FreeData")
      .StaticMethod<&BinaryDataReader::ReadInt8>("ReadInt8")
      .StaticMethod<&BinaryDataReader::ReadUInt8>("ReadUInt8")
      .StaticMethod<&BinaryDataReader::ReadInt16>("ReadInt16")
      .StaticMethod<&BinaryDataReader::ReadUInt16>("ReadUInt16")
      .StaticMethod<&BinaryDataReader::ReadInt32>("ReadInt32")
      .StaticMethod<&BinaryDataReader::ReadUInt32>("ReadUInt32")
      .StaticMethod<&BinaryDataReader::ReadInt64>("ReadInt64")
      .StaticMethod<&BinaryDataReader::ReadUInt64>("ReadUInt64")
      .StaticMethod<&BinaryDataReader::ReadString>("ReadString");
}
