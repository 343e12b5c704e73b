// The host folder's script face: Init's members for scripts, DESEncrypt, StringUtility and Config.
//
// Scripts pass UTF-8 strings; the parsers count UTF-16 code units. So a text is converted to
// UTF-16 on the way in and every text result back to UTF-8, while positions cross unchanged:
// 0-based code-unit positions, which for ASCII text are byte positions. A character argument
// is a string of one code unit (",") or the unit's code (44).
#include "host/lua_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/DESEncrypt.h"
#include "common/StringUtility.h"
#include "common/Utf16.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "host/Config.h"
#include "host/Init.h"
#include "script/Binder.h"

namespace {

struct Utf16Text {
  std::u16string units;
};
struct CodeUnit {
  char16_t unit;
};

}  // namespace

namespace script {

template <>
struct IsSpecial<Utf16Text> : std::true_type {};
template <>
struct IsSpecial<CodeUnit> : std::true_type {};

template <>
struct Stack<Utf16Text> {
  static ApiType Type() { return ApiType::Of(ApiType::Kind::String); }
  static Utf16Text Get(lua_State* L, int index) { return {Utf16::FromUtf8(Stack<std::string_view>::Get(L, index))}; }
  static int Push(lua_State* L, const Utf16Text& text) { return Stack<std::string>::Push(L, Utf16::ToUtf8(text.units)); }
};

template <>
struct Stack<CodeUnit> {
  static ApiType Type() {
    ApiType t = ApiType::Of(ApiType::Kind::Union);
    t.items = {ApiType::Of(ApiType::Kind::String), ApiType::Of(ApiType::Kind::Integer)};
    return t;
  }
  static CodeUnit Get(lua_State* L, int index) {
    constexpr const char* kExpected = "character (a one-unit string or its code)";
    if (lua_type(L, index) == LUA_TNUMBER) {
      int64_t code = Stack<int64_t>::Get(L, index);
      if (code < 0 || code > 0xFFFF) ArgError(L, index, kExpected);
      return {static_cast<char16_t>(code)};
    }
    if (lua_type(L, index) != LUA_TSTRING) ArgError(L, index, kExpected);
    std::u16string units = Utf16::FromUtf8(Stack<std::string_view>::Get(L, index));
    if (units.size() != 1) ArgError(L, index, kExpected);
    return {units[0]};
  }
};

}  // namespace script

namespace {

using SU = StringUtility;

bool CompareText(const Utf16Text& a, const Utf16Text& b) { return SU::CompareText(a.units, b.units); }
bool IsSpaceChar(CodeUnit c) { return SU::IsSpaceChar(c.unit); }
int FindLinePos(const Utf16Text& p, int b, int e) { return SU::FindLinePos(p.units, b, e); }
Utf16Text RemoveSpaceChar(const std::optional<Utf16Text>& s) { return {s ? SU::RemoveSpaceChar(s->units) : u""}; }
int SkipSpaceChar(const Utf16Text& p, int b, int e) { return SU::SkipSpaceChar(p.units, b, e); }
int FindCharPos(const Utf16Text& p, int b, int e, CodeUnit find) {
  return SU::FindCharPos(p.units, b, e, find.unit);
}
int FindSpaceChar(const Utf16Text& p, int b, int e) { return SU::FindSpaceChar(p.units, b, e); }

// The in-out position comes back as a second result; without one given, -1 stands for "none
// found".
std::tuple<Utf16Text, int> TaggedSubstring(const Utf16Text& p, int b, int e, CodeUnit tag,
                                           std::optional<int> next) {
  int iNextPos = next.value_or(-1);
  Utf16Text token{SU::Substring(p.units, b, e, tag.unit, iNextPos)};
  return {std::move(token), iNextPos};
}
Utf16Text TrimmedSubstring(const Utf16Text& p, int b, int e) {
  return {SU::Substring(p.units, b, e)};
}
std::tuple<Utf16Text, int> SubstringSafe(const Utf16Text& p, int b, int e, CodeUnit tag,
                                         std::optional<int> next) {
  int iNextPos = next.value_or(-1);
  Utf16Text token{SU::SubstringSafe(p.units, b, e, tag.unit, iNextPos)};
  return {std::move(token), iNextPos};
}
// Substring(p, iBegin, iEnd) trims; with a tag it cuts the next token.
int Substring(lua_State* L) {
  return lua_gettop(L) <= 3 ? script::BoundFunction<&TrimmedSubstring>(L) : script::BoundFunction<&TaggedSubstring>(L);
}

bool ToBool(const Utf16Text& p, int b, int e) { return SU::ToBool(p.units, b, e); }
uint32_t ToUInt(const Utf16Text& p, int b, int e) { return SU::ToUInt(p.units, b, e); }
int32_t ToInt(const Utf16Text& p, int b, int e) { return SU::ToInt(p.units, b, e); }
float ToFloat(const Utf16Text& p, int b, int e) { return SU::ToFloat(p.units, b, e); }
std::vector<int> Split(const Utf16Text& p, int b, int e, CodeUnit tag) {
  return SU::Split(p.units, b, e, tag.unit);
}
engine::Vector2 ToVector2(const Utf16Text& s, std::optional<int64_t> /*iPosIndex*/, int length) {
  return SU::ToVector2(s.units, 0, length);
}
engine::Vector3 ToVector3(const Utf16Text& s, std::optional<int64_t> /*iPosIndex*/, int length) {
  return SU::ToVector3(s.units, 0, length);
}
std::optional<Utf16Text> RemoveComments(const std::optional<Utf16Text>& s) {
  if (!s) return std::nullopt;
  return Utf16Text{SU::RemoveComments(s->units)};
}

// --- Format --------------------------------------------------------------------------------

[[noreturn]] void FormatTypeError(lua_State* L, const std::string& what) { script::ArgumentError(L, 2, what); }

// An enumeration given as a table of member names to integers, as bound enumerations are.
FormatType EnumerationAt(lua_State* L, int index) {
  std::vector<EnumMember> members;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(L, -1, &isInteger);
    if (lua_type(L, -2) != LUA_TSTRING || !isInteger)
      FormatTypeError(L, "an enumeration table maps member names to integers");
    size_t length = 0;
    const char* name = lua_tolstring(L, -2, &length);
    members.push_back({Utf16::FromUtf8({name, length}), value});
    lua_pop(L, 1);
  }
  // A table has no order of its own: try members by value, so the same table always finds
  // the same member for a name that matches several when case is ignored.
  std::sort(members.begin(), members.end(),
            [](const EnumMember& a, const EnumMember& b) { return std::tie(a.value, a.name) < std::tie(b.value, b.name); });
  return FormatType::Enumeration(std::move(members));
}

void PushFormatted(lua_State* L, const std::u16string& s) { script::Stack<std::string>::Push(L, Utf16::ToUtf8(s)); }
void PushFormatted(lua_State* L, uint32_t v) { lua_pushinteger(L, v); }
void PushFormatted(lua_State* L, int32_t v) { lua_pushinteger(L, v); }
void PushFormatted(lua_State* L, float v) { lua_pushnumber(L, v); }
void PushFormatted(lua_State* L, bool v) { lua_pushboolean(L, v); }
void PushFormatted(lua_State* L, const engine::Vector2& v) { script::Stack<engine::Vector2>::Push(L, v); }
void PushFormatted(lua_State* L, const EnumMember& m) { lua_pushinteger(L, m.value); }
template <class T>
void PushFormatted(lua_State* L, const std::vector<T>& values) {
  lua_createtable(L, static_cast<int>(std::min<size_t>(values.size(), std::numeric_limits<int>::max())), 0);
  lua_Integer i = 1;
  for (const auto& v : values) {
    PushFormatted(L, static_cast<T>(v));
    lua_rawseti(L, -2, i++);
  }
}

// Format(str, type): type is nil, a type name ("int", "float[]", ...) or an enumeration table.
int Format(lua_State* L) {
  const int typeKind = lua_type(L, 2);
  if (typeKind == LUA_TNONE || typeKind == LUA_TNIL) {
    lua_settop(L, 1);
    return 1;
  }
  std::optional<FormatType> type;
  if (typeKind == LUA_TSTRING) {
    const std::string_view name = script::Stack<std::string_view>::Get(L, 2);
    type = FormatType::FromName(name);
    if (!type)
      FormatTypeError(L, fmt::format("unknown type \"{}\"; expected string, int, uint, float, bool, Vector2, "
                                     "string[], int[], uint[], float[], bool[] or an enumeration table",
                                     name));
  } else if (typeKind == LUA_TTABLE) {
    type = EnumerationAt(L, 2);
  } else {
    script::ArgError(L, 2, "type name or enumeration table");
  }
  // The string type gives back the very value passed (nil included), untouched.
  if (type->kind == FormatType::Kind::String && !type->isArray) {
    lua_settop(L, 1);
    return 1;
  }
  if (lua_isnoneornil(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  const std::u16string str = Utf16::FromUtf8(script::Stack<std::string_view>::Get(L, 1));
  return script::Guard(L, [&] {
    std::optional<FormatValue> value = SU::Format(str, *type);
    if (!value) {
      lua_pushnil(L);
    } else {
      std::visit([L](const auto& v) { PushFormatted(L, v); }, *value);
    }
    return 1;
  });
}

// --- Init and DESEncrypt --------------------------------------------------------------------

// Init.Log joins its arguments' text forms with ", " and keeps nothing: a hook that
// produces no output.
int InitLog(lua_State* L) {
  script::JoinedArguments(L, ", ");
  return 0;
}

// Lua strings cannot change in place: the scrambled bytes come back as a new string.
script::Bytes Scramble(script::Bytes bytes) { return DESEncrypt::DesEncrypt(bytes); }

}  // namespace

void RegisterLuaHost(script::State& state) {
  script::Binder b(state);
  b.Class<Init>("Init")
      .StaticMethod<&Init::onReceivePlatformMessage>("onReceivePlatformMessage", {"param"})
      .RawStatic("Log", &InitLog, {script::Signature::As<void(script::MoreValues)>()})
      .StaticProperty<&Init::config>("config")
      .StaticProperty<&Init::is_updating>("is_updating");
  b.Class<DESEncrypt>("DESEncrypt")
      .StaticMethod<static_cast<void (*)()>(&DESEncrypt::Init)>("Init")
      .StaticMethod<&Scramble>("DesEncrypt", {"bytes"})
      .StaticMethod<&Scramble>("DesDecrypt", {"bytes"});

  struct StringUtilityTag {};
  b.Class<StringUtilityTag>("StringUtility")
      .StaticMethod<&CompareText>("CompareText", {"a", "b"})
      .StaticMethod<&IsSpaceChar>("IsSpaceChar", {"ch"})
      .StaticMethod<&FindLinePos>("FindLinePos", {"p", "iBegin", "iEnd"})
      .StaticMethod<&RemoveSpaceChar>("RemoveSpaceChar", {"str"})
      .StaticMethod<&SkipSpaceChar>("SkipSpaceChar", {"p", "iBegin", "iEnd"})
      .StaticMethod<&FindCharPos>("FindCharPos", {"p", "iBegin", "iEnd", "find"})
      .StaticMethod<&FindSpaceChar>("FindSpaceChar", {"p", "iBegin", "iEnd"})
      .RawStatic("Substring", &Substring,
                 {script::Signature::As<Utf16Text(const Utf16Text&, int, int)>({"p", "iBegin", "iEnd"}),
                  script::Signature::Of<&TaggedSubstring>({"p", "iBegin", "iEnd", "charTag", "iNextPos"})})
      .StaticMethod<&SubstringSafe>("SubstringSafe", {"p", "iBegin", "iEnd", "charTag", "iNextPos"})
      .StaticMethod<&ToBool>("ToBool", {"p", "iBegin", "iEnd"})
      .StaticMethod<&ToUInt>("ToUInt", {"p", "iBegin", "iEnd"})
      .StaticMethod<&ToInt>("ToInt", {"p", "iBegin", "iEnd"})
      .StaticMethod<&ToFloat>("ToFloat", {"p", "iBegin", "iEnd"})
      .StaticMethod<&Split>("Split", {"p", "iBegin", "iEnd", "charTag"})
      .StaticMethod<&ToVector2>("ToVector2")
      .StaticMethod<&ToVector3>("ToVector3")
      .StaticMethod<&RemoveComments>("RemoveComments", {"str"})
      .RawStatic(
          "Format", &Format,
          {script::Signature::As<script::AnyValue(
              std::optional<std::string>, std::optional<script::OneOf<std::string, script::Table>>)>({"str", "type"})});

  b.Class<Config>("Config")
      .StaticMethod<&Config::Load>("Load")
      .StaticMethod<&Config::Save>("Save")
      .StaticMethod<&Config::GetValue>("GetValue", {"key"})
      .StaticMethod<&Config::SetValue>("SetValue", {"key", "value"})
      .StaticMethod<&Config::RemoveKey>("RemoveKey", {"key"});
}
