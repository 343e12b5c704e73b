/*
 * Makes the map's types usable from Lua. RegisterLuaMap binds them; the raw functions before it
 * handle the calls whose meaning depends on the number or type of the arguments. A route request
 * goes from a Lua table through ReadRequest into the finder, and its result comes back later
 * through ResultTable to the script's callback. Mistakes in a request are thrown as C++ exceptions
 * inside script::Guard, while wrong argument types are reported directly as argument errors. The
 * reading helpers leave the Lua stack as they found it when they return normally.
 */
#include "map/lua_map.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "common/Utf16.h"
#include "map/Arrow.h"
#include "map/BattlefieldCamera.h"
#include "map/GraphicsTools.h"
#include "map/MapCamera.h"
#include "map/PolygonDrawer.h"
#include "map/RectInt.h"
#include "map/RotatingItem.h"
#include "map/TroopPathFinder.h"
#include "map/Vector2Int.h"
#include "script/Binder.h"
#include "script/ComponentTypes.h"
#include "script/Function.h"
#include "script/Table.h"

namespace {

template <class T>
T* AsValue(lua_State* L, int index) {
  // A value of another type gives null instead of an argument error, so that a comparison can
  // answer false.
  return script::Is<T>(L, index) ? &script::Stack<T>::Get(L, index) : nullptr;
}

// The flooring constructors work in single precision. A number whose floor there is no
// 32-bit integer (NaN, or beyond the range) is refused like an integer out of range, instead
// of becoming the smallest integer unnoticed.
bool FloorsInto32Bits(double v) {
  // NaN fails the first comparison. The last test is needed because the conversion can round up:
  // 2147483647.0 is in range as a double but becomes 2147483648 in single precision.
  return v >= -2147483648.0 && v < 2147483648.0 && static_cast<float>(v) < 2147483648.0f;
}
constexpr const char* kNo32BitFloor = "number has no integer representation in 32 bits";

float FloorableArg(lua_State* L, int index) {
  const double v = script::Stack<double>::Get(L, index);
  // The check uses the double, before the narrowing that could hide how far out of range the
  // number was.
  if (!FloorsInto32Bits(v)) script::ArgumentError(L, index, kNo32BitFloor);
  return static_cast<float>(v);
}

// --- Vector2Int ---------------------------------------------------------------------

// Vector2Int(x, y): integers take the integer constructor, anything else the flooring one.
int NewVector2Int(lua_State* L) {
  // This tests Lua's integer subtype, so 3 counts and 3.0 does not. Both arguments must be
  // integers. The separate path keeps large values exact: 16777217 would turn into 16777216 in
  // single precision.
  if (lua_isinteger(L, 1) && lua_isinteger(L, 2)) {
    return script::Stack<Vector2Int>::Push(
        L, Vector2Int(script::Stack<int32_t>::Get(L, 1), script::Stack<int32_t>::Get(L, 2)));
  }
  const float x = FloorableArg(L, 1);
  const float y = FloorableArg(L, 2);
  return script::Stack<Vector2Int>::Push(L, Vector2Int(x, y));
}

// Index 0 is x and 1 is y, unlike Lua's usual counting from 1. Another index makes the operator
// throw, for reading and for writing.
int32_t GetItem(const Vector2Int& v, int32_t index) { return v[index]; }
void SetItem(Vector2Int& v, int32_t index, int32_t value) { v[index] = value; }
Vector2Int Add(const Vector2Int& a, const Vector2Int& b) { return a + b; }
Vector2Int Subtract(const Vector2Int& a, const Vector2Int& b) { return a - b; }
std::string Vector2IntText(const Vector2Int& v) { return v.ToString(); }
// Lua text is handled as UTF-8 here, while the parser works on UTF-16 units, so it is converted
// first.
Vector2Int ParseVector2Int(std::string_view text) { return Vector2Int::TryParse(Utf16::FromUtf8(text)); }

template <class T>
int EqualsAny(lua_State* L) {
  const T& self = script::Stack<T>::Get(L, 1);
  const T* other = AsValue<T>(L, 2);
  // Comparing with nil, a number or another bound type gives false and raises nothing.
  lua_pushboolean(L, other != nullptr && self.Equals(*other));
  return 1;
}

// ToString() and ToString(format).
template <class T>
int ToStringAny(lua_State* L) {
  const T& self = script::Stack<T>::Get(L, 1);
  // An explicit nil is treated like a missing format.
  if (lua_isnoneornil(L, 2)) return script::Stack<std::string>::Push(L, self.ToString());
  std::string format(script::Stack<std::string_view>::Get(L, 2));
  // A string that is no numeric format makes ToString throw, so the call runs inside the guard;
  // the argument itself has been read before.
  return script::Guard(L, [&] { return script::Stack<std::string>::Push(L, self.ToString(format)); });
}

// --- RectInt ------------------------------------------------------------------------

// RectInt(rect): a floating-point rectangle, anything with x, y, width and height.
int NewRectIntFromRect(lua_State* L) {
  float field[4];
  const char* names[4] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    // lua_getfield honours metatables, so an object that offers these four fields works as well as
    // a plain table.
    lua_getfield(L, 1, names[i]);
    int isNumber = 0;
    // Strings that Lua can convert are accepted too, so a width of "3" reads as 3.
    lua_Number v = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 1);
    if (!isNumber) script::ArgumentError(L, 1, fmt::format("the rectangle has no number \"{}\"", names[i]));
    if (!FloorsInto32Bits(v)) script::ArgumentError(L, 1, fmt::format("the rectangle's \"{}\": {}", names[i], kNo32BitFloor));
    field[i] = static_cast<float>(v);
  }
  // The right and bottom edges are floors of sums taken in single precision too.
  for (int i = 0; i < 2; ++i) {
    // Index i pairs x with width and y with height. Each part can be in range while the sum is
    // not: x and width of 2000000000 each add up to about 4000000000.
    if (!FloorsInto32Bits(static_cast<double>(field[i] + field[i + 2]))) {
      script::ArgumentError(L, 1, fmt::format("the rectangle's \"{}\" + \"{}\": {}", names[i], names[i + 2], kNo32BitFloor));
    }
  }
  return script::Stack<RectInt>::Push(L, RectInt::FromRect(field[0], field[1], field[2], field[3]));
}

// Contains(point) and Contains(x, y).
int RectContains(lua_State* L) {
  const RectInt& self = script::Stack<RectInt>::Get(L, 1);
  // The count includes the rectangle itself, so three values mean x and y, and fewer mean a single
  // point.
  if (lua_gettop(L) >= 3) {
    lua_pushboolean(L, self.Contains(script::Stack<int32_t>::Get(L, 2), script::Stack<int32_t>::Get(L, 3)));
  } else {
    lua_pushboolean(L, self.Contains(script::Stack<Vector2Int>::Get(L, 2)));
  }
  return 1;
}

std::string RectIntText(const RectInt& r) { return r.ToString(); }
RectInt ParseRectInt(std::string_view text) { return RectInt::TryParse(Utf16::FromUtf8(text)); }

// --- TroopPathFinder -------------------------------------------------------------------

// A request the scripts got wrong: raised, like every other host error, at the calling line.
[[noreturn]] void Refuse(const std::string& what) { throw std::invalid_argument("CalcPath: " + what); }

// The value at the top of the stack as text, for a message.
std::string ValueText(lua_State* L) {
  // luaL_tolstring pushes its text as an extra value. It is copied before the pop, which leaves
  // the original value on top again for the caller.
  std::string text = luaL_tolstring(L, -1, nullptr);
  lua_pop(L, 1);
  return text;
}

// The value at t[key] as a 32-bit-or-wider integer; none when absent. Anything else that is
// there is a mistake of the script's, named with its key.
std::optional<int64_t> IntegerField(lua_State* L, int table, const char* key, const std::string& where) {
  lua_getfield(L, table, key);
  std::optional<int64_t> value;
  if (!lua_isnil(L, -1)) {
    int isInteger = 0;
    // The type is tested first because lua_tointegerx would also convert strings. So "5" is
    // refused, 3.0 is accepted as 3, and 3.5 is refused.
    lua_Integer v = lua_type(L, -1) == LUA_TNUMBER ? lua_tointegerx(L, -1, &isInteger) : 0;
    if (!isInteger) Refuse(where + "\"" + key + "\" is " + ValueText(L) + ", not an integer");
    // The full 64-bit value is passed on, so a number too wide for 32 bits is not silently cut
    // here.
    value = v;
  }
  lua_pop(L, 1);
  return value;
}

// Every integer-keyed entry of the grid table at t[key]; none when absent.
std::optional<std::vector<PathRequest::GridEntry>> GridField(lua_State* L, int table, const char* key) {
  lua_getfield(L, table, key);
  std::optional<std::vector<PathRequest::GridEntry>> grid;
  if (!lua_isnil(L, -1)) {
    if (!lua_istable(L, -1)) Refuse(std::string("\"") + key + "\" is a " + luaL_typename(L, -1) + ", not a table");
    grid.emplace();
    // The raw length is only a hint for the reservation. A table with holes or with an entry at 0
    // can hold a different number of entries, and the vector grows as needed.
    grid->reserve(static_cast<size_t>(lua_rawlen(L, -1)));
    const int t = lua_gettop(L);
    // A nil key starts the traversal. Each lua_next call then replaces the key with the next key
    // and its value.
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
      // Other keys, such as names, are skipped together with their values, whatever those are. The
      // test does not convert the key, which matters because changing a key in place would confuse
      // lua_next.
      if (lua_isinteger(L, -2)) {
        int isInteger = 0;
        lua_Integer v = lua_type(L, -1) == LUA_TNUMBER ? lua_tointegerx(L, -1, &isInteger) : 0;
        const lua_Integer index = lua_tointeger(L, -2);
        if (!isInteger) Refuse(fmt::format("\"{}\"[{}] is {}, not an integer", key, index, ValueText(L)));
        // Traversal does not promise index order, so each entry carries its own index. A hole in
        // the grid yields no entry at all.
        grid->push_back({index, v});
      }
      // Only the value is removed; the key must stay for the next lua_next call.
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return grid;
}

// Copies the fields into a request without judging ranges or missing keys: an absent field stays
// empty, and only a wrong type is refused here. The index t must be absolute, because tx and ty
// are read while the value of to_list is still on the stack, which would shift an index counted
// from the top.
PathRequest ReadRequest(lua_State* L, int t) {
  PathRequest r;
  r.fx = IntegerField(L, t, "fx", "");
  r.fy = IntegerField(L, t, "fy", "");
  lua_getfield(L, t, "to_list");
  if (!lua_isnil(L, -1)) {
    if (!lua_istable(L, -1)) Refuse(std::string("\"to_list\" is a ") + luaL_typename(L, -1) + ", not a table");
    // Created before the loop, so an empty list stays distinct from an absent one.
    r.to_list.emplace();
    const int list = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, list) != 0) {
      // Entries are numbered from 1 in traversal order for the message. This is not the entry's
      // Lua key, and entries under any key are taken.
      const std::string where = "\"to_list\" entry " + std::to_string(r.to_list->size() + 1) + " ";
      if (!lua_istable(L, -1)) Refuse(where + "is a " + luaL_typename(L, -1) + ", not a table");
      // Kept as an absolute index, because each field read pushes a value above the entry for a
      // moment.
      const int entry = lua_gettop(L);
      r.to_list->push_back({IntegerField(L, entry, "x", where), IntegerField(L, entry, "y", where)});
      lua_pop(L, 1);
    }
  } else {
    // A single target is read only when there is no list. With a list, tx and ty are ignored, even
    // if they hold something that is not an integer.
    r.tx = IntegerField(L, t, "tx", "");
    r.ty = IntegerField(L, t, "ty", "");
  }
  // Removes the value of to_list, whether it was the table or nil.
  lua_pop(L, 1);
  r.map = GridField(L, t, "map");
  r.cost = GridField(L, t, "cost");
  r.sort_g = GridField(L, t, "sort_g");
  r.max_g = IntegerField(L, t, "max_g", "");
  r.type = IntegerField(L, t, "type", "");
  r.boat = IntegerField(L, t, "boat", "");
  r.direction = IntegerField(L, t, "direction", "");
  return r;
}

// A route as the scripts read it: entries 1 to n, each a table with x, y and g.
void PushRoute(lua_State* L, const std::vector<Item>& route) {
  // Room is reserved for two named fields beside the numbered entries, which ResultTable fills
  // with tx and ty for a single target.
  lua_createtable(L, static_cast<int>(route.size()), 2);
  for (size_t j = 0; j < route.size(); ++j) {
    lua_createtable(L, 0, 3);
    lua_pushinteger(L, route[j].x);
    lua_setfield(L, -2, "x");
    lua_pushinteger(L, route[j].y);
    lua_setfield(L, -2, "y");
    lua_pushinteger(L, route[j].g);
    lua_setfield(L, -2, "g");
    // Stores the finished entry and pops it, so the route table is on top again for the next
    // round. Item 0 of the vector becomes entry 1.
    lua_rawseti(L, -2, static_cast<lua_Integer>(j + 1));
  }
}

script::Table ResultTable(lua_State* L, const PathResult& result) {
  if (result.is_list) {
    lua_createtable(L, static_cast<int>(result.routes.size()), 0);
    for (size_t k = 0; k < result.routes.size(); ++k) {
      // An empty route still becomes an empty table, so entry k + 1 keeps matching route k.
      PushRoute(L, result.routes[k]);
      lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
    }
  } else {
    // For a single target the route table is itself the result: the steps are its numbered
    // entries, and the target is added to it as named fields.
    PushRoute(L, result.route);
    lua_pushinteger(L, result.tx);
    lua_setfield(L, -2, "tx");
    lua_pushinteger(L, result.ty);
    lua_setfield(L, -2, "ty");
  }
  // The wrapper takes hold of the table before the pop, so it outlives its place on the stack and
  // the stack ends as it began.
  script::Table table(L, -1);
  lua_pop(L, 1);
  return table;
}

// finder:CalcPath(request, callback)
int CalcPath(lua_State* L) {
  TroopPathFinder& finder = script::Stack<TroopPathFinder>::Get(L, 1);
  // Both types are checked before the callback object is made, so an argument error has no such
  // object to leave behind.
  if (!lua_istable(L, 2)) script::ArgError(L, 2, "table");
  if (!lua_isfunction(L, 3)) script::ArgError(L, 3, "function");
  script::Function<void(script::Table)> callback(L, 3);
  // L may be a coroutine that has ended by the time the routes arrive, so the stored callback uses
  // the main thread instead.
  lua_State* main = script::State::From(L).L();  // result tables belong to the main thread
  return script::Guard(L, [&] {
    // The whole table is read before the finder is called, so a request refused here leaves the
    // current job untouched.
    const PathRequest request = ReadRequest(L, 2);
    // The lambda holds its own copy of the callback, because it runs from a later fixed step, long
    // after this call's stack is gone.
    finder.CalcPath(request, [callback, main](const PathResult& result) {
      // The test has to come first: it keeps ResultTable from building a table through a state
      // that no longer exists.
      if (callback) callback(ResultTable(main, result));  // not when the Lua state has closed
    });
    return 0;
  });
}

// TroopPathFinder.SetSize(w, h), also called on the finder (finder:SetSize(w, h)).
int SetSize(lua_State* L) {
  // A call with a colon puts the finder at index 1, so three values mean that the width is at 2.
  // With two values there is no finder and the width is at 1.
  const int first = lua_gettop(L) >= 3 ? 2 : 1;
  TroopPathFinder::SetSize(script::Stack<int32_t>::Get(L, first), script::Stack<int32_t>::Get(L, first + 1));
  return 0;
}

int32_t MaxCost() { return TroopPathFinder::MAX_COST; }

// --- Part of the map's drawing ---------------------------------------------------------

std::shared_ptr<engine::Material> PolygonMaterial(const PolygonDrawer& p) { return p.material; }
void SetPolygonMaterial(PolygonDrawer& p, std::shared_ptr<engine::Material> m) { p.material = std::move(m); }
// Returned by value, so changing the list a script has read does not change the polygon until the
// list is assigned back.
std::vector<engine::Vector3> PolygonVertices(const PolygonDrawer& p) { return p.vertices; }
void SetPolygonVertices(PolygonDrawer& p, std::vector<engine::Vector3> v) { p.vertices = std::move(v); }
// Empty until the first draw has found or added the renderer; the filter below follows the same
// rule.
engine::MeshRenderer* PolygonRenderer(const PolygonDrawer& p) { return p.mRenderer.get(); }
engine::MeshFilter* PolygonFilter(const PolygonDrawer& p) { return p.mFilter.get(); }

engine::SceneObject& DrawLine(engine::Transform& parent, const engine::Vector3& start, const engine::Vector3& end,
                              const engine::Color& color, float width) {
  return GraphicsTools::DrawLine(parent, start, end, color, width);
}
std::shared_ptr<engine::Material> LineMaterial() { return GraphicsTools::s_line_mat(); }

engine::Camera* MapCameraOf(const MapCamera& m) { return m.mapCamera.get(); }
// The component keeps an object reference while scripts deal in plain pointers, so the setter
// wraps and the getter unwraps.
void SetMapCameraOf(MapCamera& m, engine::Camera* c) { m.mapCamera = engine::ObjectRef<engine::Camera>(c); }
engine::Camera* BattleCameraOf(const BattlefieldCamera& b) { return b.this_camera.get(); }
void SetBattleCameraOf(BattlefieldCamera& b, engine::Camera* c) { b.this_camera = engine::ObjectRef<engine::Camera>(c); }
engine::GraphicRaycaster* RaycasterOf(const CameraInput& c) { return c.graphic_raycaster.get(); }
engine::EventSystem* EventSystemOf(const CameraInput& c) { return c.event_system.get(); }
void DoCameraTexture(BattlefieldCamera& b, engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) {
  b.DoCameraTexture(parent, std::move(tex));
}

}  // namespace

// Binds every type that scripts can reach here. Plain members are bound directly; small adapters
// stand in where a C++ signature does not suit, and raw functions carry explicit signatures
// because their arguments are read by hand.
void RegisterLuaMap(script::State& state) {
  script::Binder b(state);

  // No arguments give (0, 0). Two arguments go to the raw constructor, which chooses between the
  // exact and the flooring form for itself.
  b.ValueType<Vector2Int>("Vector2Int")
      .Constructor<>()
      .Field<&Vector2Int::x>("x")
      .Field<&Vector2Int::y>("y")
      .StaticReadOnly<&Vector2Int::zero>("zero")
      .StaticReadOnly<&Vector2Int::one>("one")
      .StaticMethod<&Vector2Int::Num>("Num")
      .StaticMethod<&ParseVector2Int>("TryParse", {"text"})
      .Method<&GetItem>("get_Item", {"index"})
      .Method<&SetItem>("set_Item", {"index", "value"})
      .Method<&Vector2Int::Size>("Size")
      .RawMethod("Equals", &EqualsAny<Vector2Int>, {script::Signature::As<bool(script::AnyValue)>({"other"})})
      .RawMethod("ToString", &ToStringAny<Vector2Int>,
                 {script::Signature::As<std::string(std::optional<std::string>)>({"format"})})
      .Method<&Vector2Int::GetHashCode>("GetHashCode")
      .Meta<&Vector2IntText>("__tostring")
      .Meta<&Add>("__add")
      .Meta<&Subtract>("__sub")
      .RawConstructor(2, &NewVector2Int, {script::Signature::As<Vector2Int(double, double)>({"x", "y"})});

  // The number of arguments tells the constructors apart: none, one floating-point rectangle, two
  // corner points or four edges. xMin to yMax are other names for the four edges and can be
  // written; width and height have no setter, as they are computed.
  b.ValueType<RectInt>("RectInt")
      .Constructor<>()
      .Constructor<int32_t, int32_t, int32_t, int32_t>()
      .Constructor<const Vector2Int&, const Vector2Int&>()
      .Field<&RectInt::Left>("Left")
      .Field<&RectInt::Top>("Top")
      .Field<&RectInt::Right>("Right")
      .Field<&RectInt::Bottom>("Bottom")
      .Property<&RectInt::xMin, &RectInt::SetXMin>("xMin")
      .Property<&RectInt::yMin, &RectInt::SetYMin>("yMin")
      .Property<&RectInt::xMax, &RectInt::SetXMax>("xMax")
      .Property<&RectInt::yMax, &RectInt::SetYMax>("yMax")
      .Property<&RectInt::width>("width")
      .Property<&RectInt::height>("height")
      .StaticReadOnly<&RectInt::zero>("zero")
      .StaticMethod<&RectInt::Num>("Num")
      .StaticMethod<&ParseRectInt>("TryParse", {"text"})
      .Method<&RectInt::Size>("Size")
      .Method<&RectInt::OffsetRect>("OffsetRect", {"pt"})
      .Method<&RectInt::MoveToXY>("MoveToXY", {"pt"})
      .Method<&RectInt::Inner>("Inner")
      .RawMethod("Contains", &RectContains,
                 {script::Signature::As<bool(int32_t, int32_t)>({"x", "y"}),
                  script::Signature::As<bool(const Vector2Int&)>({"point"})})
      .Method<&RectInt::SetRect>("SetRect", {"x1", "y1", "x2", "y2"})
      .Method<&RectInt::DeflateRect>("DeflateRect", {"x", "y"})
      .Method<&RectInt::InflateRect>("InflateRect", {"x", "y"})
      .Method<&RectInt::Area>("Area")
      .Method<&RectInt::Overlaps>("Overlaps", {"other"})
      .RawMethod("Equals", &EqualsAny<RectInt>, {script::Signature::As<bool(script::AnyValue)>({"other"})})
      .RawMethod("ToString", &ToStringAny<RectInt>,
                 {script::Signature::As<std::string(std::optional<std::string>)>({"format"})})
      .Method<&RectInt::GetHashCode>("GetHashCode")
      .Meta<&RectIntText>("__tostring")
      .RawConstructor(1, &NewRectIntFromRect,
                      {script::Signature::As<RectInt(script::OneOf<script::Table, script::AnyValue>)>({"rect"})});

  // Reading Instance is not passive: it creates the finder if there is none. SetSize is bound both
  // as a static and as a method to one function, which sorts out the two call forms by the number
  // of values.
  b.Class<TroopPathFinder, engine::Component>("TroopPathFinder")
      .StaticProperty<&TroopPathFinder::Instance>("Instance")
      .StaticProperty<&TroopPathFinder::FIELD_WIDTH>("FIELD_WIDTH")
      .StaticProperty<&TroopPathFinder::FIELD_HEIGHT>("FIELD_HEIGHT")
      .StaticProperty<&TroopPathFinder::PROCCESSOR_COUNT>("PROCCESSOR_COUNT")
      .StaticReadOnly<&MaxCost>("MAX_COST")
      .RawStatic("SetSize", &SetSize, {script::Signature::As<void(int32_t, int32_t)>({"width", "height"})})
      .StaticMethod<&TroopPathFinder::calc_manhatan>("calc_manhatan", {"x", "y", "tx", "ty"})
      .Method<&TroopPathFinder::Init>("Init")
      .RawMethod("SetSize", &SetSize, {script::Signature::As<void(int32_t, int32_t)>({"width", "height"})})
      .RawMethod(
          "CalcPath", &CalcPath,
          {script::Signature::As<void(script::Table, std::function<void(script::Table)>)>({"request", "callback"})});

  // The class handle is kept in a variable because it is needed again, after the members are
  // bound, to register the component class.
  auto polygon = b.Class<PolygonDrawer, engine::Component>("PolygonDrawer");
  // The material and the corners can be set by scripts, while the renderer and filter are bound
  // for reading only, since Draw manages them. Changes show at the next draw, or at once if the
  // script calls Draw itself.
  polygon.Property<&PolygonMaterial, &SetPolygonMaterial>("material")
      .Property<&PolygonVertices, &SetPolygonVertices>("vertices")
      .Property<&PolygonRenderer>("mRenderer")
      .Property<&PolygonFilter>("mFilter")
      .Method<&PolygonDrawer::Draw>("Draw");
  script::RegisterComponentClass<PolygonDrawer>(state.L(), polygon, "PolygonDrawer");
  // These fields are bound straight to the component's members, so a script's write takes effect
  // without passing through a setter.
  auto arrow = b.Class<Arrow, engine::Component>("Arrow");
  arrow.Field<&Arrow::from>("from")
      .Field<&Arrow::to>("to")
      .Field<&Arrow::span_time>("span_time")
      .Field<&Arrow::height_rate>("height_rate")
      .Field<&Arrow::fixed_height>("fixed_height")
      .Field<&Arrow::dTime>("dTime")
      .Field<&Arrow::len>("len")
      .Field<&Arrow::height>("height")
      .Field<&Arrow::is_end>("is_end");
  script::RegisterComponentClass<Arrow>(state.L(), arrow, "Arrow");
  auto rotating = b.Class<RotatingItem, engine::Component>("RotatingItem");
  // Scripts can replace the step chosen at random. A value written before Start runs is
  // overwritten by it.
  rotating.Field<&RotatingItem::rotation>("rotation");
  script::RegisterComponentClass<RotatingItem>(state.L(), rotating, "RotatingItem");
  // Bound without a base class and with static members only, so scripts call these as plain
  // functions.
  b.Class<GraphicsTools>("GraphicsTools")
      .StaticReadOnly<&LineMaterial>("s_line_mat")
      .StaticMethod<&DrawLine>("DrawLine")
      .StaticMethod<&GraphicsTools::GetScreenPointObject>("GetScreenPointObject", {"camera", "screenPoint"})
      .StaticMethod<&GraphicsTools::ConvertTexture>("ConvertTexture", {"src", "dst"})
      .StaticMethod<&GraphicsTools::ClearTexture2D>("ClearTexture2D", {"tex", "color"})
      .StaticMethod<&GraphicsTools::CreateTexture2D>("CreateTexture2D", {"width", "height", "color"})
      .StaticMethod<&GraphicsTools::CopyPixels>("CopyPixels", {"from_tex", "to_tex", "from", "to"})
      .StaticMethod<&GraphicsTools::CombineTextures>("CombineTextures", {"bottomTexture", "topTexture"});
  // The shared base of the two camera classes below. Unlike them, it is not passed to
  // RegisterComponentClass.
  auto input = b.Class<CameraInput, engine::Component>("CameraInput");
  input.Property<&RaycasterOf>("graphic_raycaster")
      .Property<&EventSystemOf>("event_system")
      .Field<&CameraInput::multi_touch_time>("multi_touch_time");
  auto map = b.Class<MapCamera, CameraInput>("MapCamera");
  // Both accessors are given, so a script can read the camera and also put another in its place;
  // the battlefield camera below is bound the same way.
  map.Property<&MapCameraOf, &SetMapCameraOf>("mapCamera");
  script::RegisterComponentClass<MapCamera>(state.L(), map, "MapCamera");
  auto battle = b.Class<BattlefieldCamera, CameraInput>("BattlefieldCamera");
  battle.Property<&BattleCameraOf, &SetBattleCameraOf>("this_camera").Method<&DoCameraTexture>("DoCameraTexture");
  script::RegisterComponentClass<BattlefieldCamera>(state.L(), battle, "BattlefieldCamera");
}
