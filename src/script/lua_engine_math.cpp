// The engine's value types as scripts see them: vectors, quaternions, colours, rectangles,
// rays, matrices, layer masks and the Mathf helpers, with the usual operators.
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/LayerMask.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using engine::Color;
using engine::Color32;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The Binder needs the address of a function with a fixed signature, and these wrappers give one
// whether a type defines its operator as a member or as a free function. A type gets only the
// operators listed in its registration: Color has no unary minus, and Quaternion has neither sum
// nor difference.
template <class V>
V Add(const V& a, const V& b) {
  return a + b;
}
template <class V>
V Sub(const V& a, const V& b) {
  return a - b;
}
template <class V>
V Neg(const V& a) {
  return -a;
}
// The value has to be on the left. Lua also calls __div for 2 / v, and then the number arrives as
// the first argument, where a V is expected.
template <class V>
V Div(const V& a, float k) {
  return a / k;
}

// v * k, k * v, and for colours and 2-vectors the product by parts.
template <class V>
int Mul(lua_State* L) {
  // Lua calls __mul when either operand has it and keeps the written order, so a number in first
  // place means k * v: 2 * (1, 3) arrives with 2 as argument 1 and gives (2, 6). lua_type is used
  // because lua_isnumber would also accept a string such as "2".
  if (lua_type(L, 1) == LUA_TNUMBER) return Stack<V>::Push(L, Stack<V>::Get(L, 2) * Stack<float>::Get(L, 1));
  const V& a = Stack<V>::Get(L, 1);
  if (lua_type(L, 2) == LUA_TNUMBER) return Stack<V>::Push(L, a * Stack<float>::Get(L, 2));
  // if constexpr drops the branches that do not apply, so Vector3 and Vector4 need no product of
  // two vectors to compile. Color uses its own operator and Vector2 uses Scale: (2, 3) * (4, 5)
  // gives (8, 15).
  if constexpr (std::is_same_v<V, Color>) {
    return Stack<V>::Push(L, a * Stack<V>::Get(L, 2));
  } else if constexpr (std::is_same_v<V, Vector2>) {
    return Stack<V>::Push(L, Vector2::Scale(a, Stack<V>::Get(L, 2)));
  } else {
    // Relies on ArgError not coming back, as no return follows. Scripts multiply these vectors by
    // parts with Scale.
    ArgError(L, 2, "number");
  }
}

// The quaternion has to be on the left. A Vector3 on the right is rotated and gives a Vector3;
// anything else is read as a second quaternion and gives the combined rotation.
int QuaternionMul(lua_State* L) {
  const Quaternion& q = Stack<Quaternion>::Get(L, 1);
  if (Is<Vector3>(L, 2)) return Stack<Vector3>::Push(L, q * Stack<Vector3>::Get(L, 2));
  return Stack<Quaternion>::Push(L, q * Stack<Quaternion>::Get(L, 2));
}

// A Vector4 on the right gives a Vector4, and anything else is read as a matrix. There is no case
// for a Vector3, which goes through the Multiply methods instead.
int MatrixMul(lua_State* L) {
  const engine::Matrix4x4& m = Stack<engine::Matrix4x4>::Get(L, 1);
  if (Is<Vector4>(L, 2)) return Stack<Vector4>::Push(L, m * Stack<Vector4>::Get(L, 2));
  return Stack<engine::Matrix4x4>::Push(L, m * Stack<engine::Matrix4x4>::Get(L, 2));
}

// Quaternion.Euler(x, y, z) or Quaternion.Euler(v).
int Euler(lua_State* L) {
  // The number of arguments picks the form, not their type: exactly one is read as a vector, and
  // any other count as three numbers. Euler(90, 0) therefore takes the second way, with its third
  // argument absent.
  if (lua_gettop(L) == 1) return Stack<Quaternion>::Push(L, Quaternion::Euler(Stack<Vector3>::Get(L, 1)));
  return Stack<Quaternion>::Push(L, Quaternion::Euler(Stack<float>::Get(L, 1), Stack<float>::Get(L, 2),
                                                      Stack<float>::Get(L, 3)));
}

std::string Text2(const Vector2& v) { return fmt::format("({}, {})", v.x, v.y); }
std::string Text3(const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string Text4(const Vector4& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }
std::string TextQ(const Quaternion& q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
// Three fixed decimals, so a half-bright grey shows as RGBA(0.500, 0.500, 0.500, 1.000). Colours
// that differ by less than that can give the same text, so it is no means of comparing them.
std::string TextColor(const Color& c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }
// fmt prints a uint8_t as a number and not as a character, so no cast is needed for the parts.
std::string TextColor32(const Color32& c) { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
std::string TextRect(const engine::Rect& r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}
std::string TextRay(const engine::Ray& r) { return "Origin: " + Text3(r.origin()) + ", Dir: " + Text3(r.direction()); }
// One text line for each row with tabs between the columns. The last row ends in a line break too,
// so the whole text does.
std::string TextMatrix(const engine::Matrix4x4& m) {
  std::string s;
  for (const auto& row : m.m) s += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", row[0], row[1], row[2], row[3]);
  return s;
}

// Changes the value it is called on, through the non-const reference, while the property
// `normalized` leaves it alone and returns a new one.
template <class V>
void Normalize(V& v) {
  v = v.normalized();
}
// The Set functions overwrite all the parts at once, so a part that should stay has to be passed
// again.
void Set2(Vector2& v, float x, float y) { v = {x, y}; }
void Set3(Vector3& v, float x, float y, float z) { v = {x, y, z}; }
void Set4(Vector4& v, float x, float y, float z, float w) { v = {x, y, z, w}; }
void SetQ(Quaternion& q, float x, float y, float z, float w) { q = {x, y, z, w}; }
// Assigning eulerAngles replaces the whole rotation, and reading it works the angles out anew, so
// they may come back as a different triple for the same rotation. The getter returns a copy:
// q.eulerAngles.x = 5 does not turn q.
void SetEulerQ(Quaternion& q, const Vector3& e) { q = Quaternion::Euler(e); }
Vector3 EulerOf(const Quaternion& q) { return q.eulerAngles(); }

// z becomes 0 and To2 drops it, so (1, 2) survives the way to three parts and back, while (1, 2,
// 3) comes back as (1, 2, 0).
Vector3 To3(const Vector2& v) { return {v.x, v.y, 0}; }
Vector2 To2(const Vector3& v) { return {v.x, v.y}; }
Color32 ToColor32(const Color& c) { return Color32::From(c); }
Color ToColor(const Color32& c) { return c.ToColor(); }
// Works on Color, whatever its name says, and is bound as Color.Lerp. Color32.Lerp is bound to
// Color32's own function.
Color LerpColor32(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// The state is not a script argument: it lets the function read the point itself, as either vector
// type may be given. The rectangle is argument 1 on the stack, so the point is argument 2.
bool RectContains(const engine::Rect& r, lua_State* L) {
  // A 2- or 3-vector; z is ignored.
  if (Is<Vector3>(L, 2)) return r.Contains(To2(Stack<Vector3>::Get(L, 2)));
  return r.Contains(Stack<Vector2>::Get(L, 2));
}

// These return copies, so ray.origin.x = 1 leaves the ray unchanged; a script has to assign a
// whole vector to ray.origin or ray.direction.
engine::Vector3 RayOrigin(const engine::Ray& r) { return r.origin(); }
void SetRayOrigin(engine::Ray& r, const Vector3& o) { r.SetOrigin(o); }
engine::Vector3 RayDirection(const engine::Ray& r) { return r.direction(); }
void SetRayDirection(engine::Ray& r, const Vector3& d) { r.SetDirection(d); }

// A property's accessors have no room for an index, so row and column are template arguments and
// each matrix entry gets a getter and a setter of its own.
template <int R, int C>
float MatrixGet(const engine::Matrix4x4& m) {
  return m.m[R][C];
}
template <int R, int C>
void MatrixSet(engine::Matrix4x4& m, float v) {
  m.m[R][C] = v;
}
template <int I, class Builder>
void MatrixField(Builder& b) {
  // Counts along the rows: I = 6 gives r = 1 and c = 2, the entry m12. Both must be constexpr to
  // serve as template arguments on the next line.
  constexpr int r = I / 4, c = I % 4;
  // The word `template` is required because the type of b depends on Builder; without it the
  // compiler would read the < as a comparison.
  b.template Property<&MatrixGet<r, c>, &MatrixSet<r, c>>(fmt::format("m{}{}", r, c));
}
// The fold over the comma operator calls MatrixField once for each number, from left to right, so
// the entries are bound in the order m00, m01, m02 and so on.
template <class Builder, int... I>
void MatrixFields(Builder& b, std::integer_sequence<int, I...>) {
  (MatrixField<I>(b), ...);
}
float MatrixAt(const engine::Matrix4x4& m, int row, int column) {
  // Rows and columns count from 0, as in the names m00 to m33 and unlike Lua's lists: Get(3, 3) is
  // the last entry and Get(0, 4) throws. The test has to come before the indexing, which checks
  // nothing itself.
  if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("a matrix has rows and columns 0 to 3");
  return m.m[row][column];
}

int LayerGetMask(lua_State* L) {
  std::vector<std::string> names;
  // Each argument is one layer name; a call without arguments asks for the mask of an empty list.
  for (int i = 1; i <= lua_gettop(L); ++i) names.push_back(Stack<std::string>::Get(L, i));
  // Gives the script the bare number and not a LayerMask, so it can be used in bit operations
  // directly.
  return Stack<uint32_t>::Push(L, engine::LayerMask::GetMask(names).value);
}

// Mathf: plain float functions.
template <float (*F)(float)>
float Unary(float v) {
  return F(v);
}
// The std functions are overloaded, so their address alone would be ambiguous as a template
// argument; each wrapper settles on float. Angles are in radians, for which scripts have
// Mathf.Deg2Rad and Mathf.Rad2Deg.
float Abs(float v) { return std::fabs(v); }
float Sqrt(float v) { return std::sqrt(v); }
float Sin(float v) { return std::sin(v); }
float Cos(float v) { return std::cos(v); }
float Tan(float v) { return std::tan(v); }
// Asin and Acos give NaN for a value outside -1 to 1, as Sqrt does for a negative one; no script
// error is raised for it.
float Asin(float v) { return std::asin(v); }
float Acos(float v) { return std::acos(v); }
float Atan(float v) { return std::atan(v); }
// y comes first, as in the standard library: Atan2(1, 0) is a quarter turn, about 1.5708.
float Atan2(float y, float x) { return std::atan2(y, x); }
float Pow(float x, float y) { return std::pow(x, y); }
float Exp(float v) { return std::exp(v); }
// The natural logarithm unless a base is given. Log(8, 2) is 2.0794 / 0.6931, which is 3 up to
// float rounding.
float Log(float v, std::optional<float> base) { return base ? std::log(v) / std::log(*base) : std::log(v); }
float Log10(float v) { return std::log10(v); }
// Floor and Ceil return floats and differ below zero from cutting off the fraction: -1.5 gives -2
// and -1. FloorToInt and CeilToInt are bound separately.
float Floor(float v) { return std::floor(v); }
float Ceil(float v) { return std::ceil(v); }
int ClosestPowerOfTwo(int v) {
  const int up = engine::Mathf::NextPowerOfTwo(v);
  const int down = up / 2;
  // Picks the nearer of the two powers, and a tie goes up: for 5, between 4 and 8, the distances 1
  // and 3 give 4; for 6 they are 2 and 2, which gives 8. The test of down matters when up is 1,
  // since half of it is 0 and no power of two.
  return v - down < up - v && down > 0 ? down : up;
}
template <bool Max>
int MinMax(lua_State* L) {
  const int n = lua_gettop(L);
  // With no arguments there is nothing to return, and the starting 0 of best must not pass for a
  // result.
  if (n == 0) ArgError(L, 1, "number");
  bool allIntegers = true;
  lua_Number best = 0;
  for (int i = 1; i <= n; ++i) {
    const lua_Number v = Stack<double>::Get(L, i);
    // Looks at Lua's own number subtype, so 2.0 counts as a float although its value is whole.
    allIntegers = allIntegers && lua_isinteger(L, i);
    // The first value is taken without comparing; otherwise the starting 0 would win Max(-3, -2),
    // which now goes from -3 to -2. Comparisons with NaN are false, so a NaN is passed over unless
    // it comes first, in which case it stays.
    if (i == 1 || (Max ? v > best : v < best)) best = v;
  }
  // One float among the arguments makes the result a float: Min(1, 2) gives the integer 1 and
  // Min(1, 2.0) gives 1.0. The comparison runs in double, which holds whole numbers exactly up to
  // 2^53.
  if (allIntegers) {
    lua_pushinteger(L, static_cast<lua_Integer>(best));
  } else {
    lua_pushnumber(L, best);
  }
  return 1;
}

}  // namespace

// Each type is one chain of calls on its builder. A Field can be read and written, while a
// Property given a single function can only be read. RawStatic and RawMeta entries parse the stack
// themselves and so carry signatures, which must be kept in step with the code by hand.
void RegisterEngineMath(const Binder& e) {
  // __mul lists two forms because Mul<Vector2> also takes a vector on the right. The signatures of
  // an operator name the right operand only, so number * vector has no entry of its own.
  e.ValueType<Vector2>("Vector2")
      .Constructor<>()
      .Constructor<float, float>()
      .Field<&Vector2::x>("x")
      .Field<&Vector2::y>("y")
      .Property<&Vector2::magnitude>("magnitude")
      .Property<&Vector2::sqrMagnitude>("sqrMagnitude")
      .Property<&Vector2::normalized>("normalized")
      .Method<&Normalize<Vector2>>("Normalize")
      .Method<&Set2>("Set", {"x", "y"})
      .StaticReadOnly<&Vector2::zero>("zero")
      .StaticReadOnly<&Vector2::one>("one")
      .StaticReadOnly<&Vector2::up>("up")
      .StaticReadOnly<&Vector2::down>("down")
      .StaticReadOnly<&Vector2::left>("left")
      .StaticReadOnly<&Vector2::right>("right")
      .StaticMethod<&Vector2::Dot>("Dot", {"a", "b"})
      .StaticMethod<&Vector2::Distance>("Distance", {"a", "b"})
      .StaticMethod<&Vector2::Angle>("Angle", {"from", "to"})
      .StaticMethod<&Vector2::Lerp>("Lerp", {"a", "b", "t"})
      .StaticMethod<&Vector2::LerpUnclamped>("LerpUnclamped", {"a", "b", "t"})
      .StaticMethod<&Vector2::MoveTowards>("MoveTowards", {"current", "target", "maxDistance"})
      .StaticMethod<&Vector2::Scale>("Scale", {"a", "b"})
      .StaticMethod<&Vector2::Min>("Min", {"a", "b"})
      .StaticMethod<&Vector2::Max>("Max", {"a", "b"})
      .Meta<&Add<Vector2>>("__add")
      .Meta<&Sub<Vector2>>("__sub")
      .Meta<&Neg<Vector2>>("__unm")
      .Meta<&Div<Vector2>>("__div")
      .RawMeta("__mul", &Mul<Vector2>, {Signature::As<Vector2(float)>(), Signature::As<Vector2(const Vector2&)>()})
      .Meta<&Text2>("__tostring")
      .Method<&To3>("ToVector3");

  // Cross, Project, ProjectOnPlane and Reflect are bound for this vector type alone. __mul lists
  // only a number, in line with the error Mul raises for two Vector3 values.
  e.ValueType<Vector3>("Vector3")
      .Constructor<>()
      .Constructor<float, float>()
      .Constructor<float, float, float>()
      .Field<&Vector3::x>("x")
      .Field<&Vector3::y>("y")
      .Field<&Vector3::z>("z")
      .Property<&Vector3::magnitude>("magnitude")
      .Property<&Vector3::sqrMagnitude>("sqrMagnitude")
      .Property<&Vector3::normalized>("normalized")
      .Method<&Normalize<Vector3>>("Normalize")
      .Method<&Set3>("Set", {"x", "y", "z"})
      .StaticReadOnly<&Vector3::zero>("zero")
      .StaticReadOnly<&Vector3::one>("one")
      .StaticReadOnly<&Vector3::up>("up")
      .StaticReadOnly<&Vector3::down>("down")
      .StaticReadOnly<&Vector3::left>("left")
      .StaticReadOnly<&Vector3::right>("right")
      .StaticReadOnly<&Vector3::forward>("forward")
      .StaticReadOnly<&Vector3::back>("back")
      .StaticMethod<&Vector3::Dot>("Dot", {"a", "b"})
      .StaticMethod<&Vector3::Cross>("Cross", {"a", "b"})
      .StaticMethod<&Vector3::Distance>("Distance", {"a", "b"})
      .StaticMethod<&Vector3::Angle>("Angle", {"from", "to"})
      .StaticMethod<&Vector3::Lerp>("Lerp", {"a", "b", "t"})
      .StaticMethod<&Vector3::LerpUnclamped>("LerpUnclamped", {"a", "b", "t"})
      .StaticMethod<&Vector3::MoveTowards>("MoveTowards", {"current", "target", "maxDistance"})
      .StaticMethod<&Vector3::Scale>("Scale", {"a", "b"})
      .StaticMethod<&Vector3::Min>("Min", {"a", "b"})
      .StaticMethod<&Vector3::Max>("Max", {"a", "b"})
      .StaticMethod<&Vector3::Project>("Project", {"v", "onNormal"})
      .StaticMethod<&Vector3::ProjectOnPlane>("ProjectOnPlane", {"v", "planeNormal"})
      .StaticMethod<&Vector3::Reflect>("Reflect", {"direction", "normal"})
      .Meta<&Add<Vector3>>("__add")
      .Meta<&Sub<Vector3>>("__sub")
      .Meta<&Neg<Vector3>>("__unm")
      .Meta<&Div<Vector3>>("__div")
      .RawMeta("__mul", &Mul<Vector3>, {Signature::As<Vector3(float)>()})
      .Meta<&Text3>("__tostring")
      .Method<&To2>("ToVector2");

  // A smaller set than the other vectors: no Angle, Min, Max, MoveTowards or LerpUnclamped, and of
  // the constants only zero and one.
  e.ValueType<Vector4>("Vector4")
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field<&Vector4::x>("x")
      .Field<&Vector4::y>("y")
      .Field<&Vector4::z>("z")
      .Field<&Vector4::w>("w")
      .Property<&Vector4::magnitude>("magnitude")
      .Property<&Vector4::sqrMagnitude>("sqrMagnitude")
      .Property<&Vector4::normalized>("normalized")
      .Method<&Normalize<Vector4>>("Normalize")
      .Method<&Set4>("Set", {"x", "y", "z", "w"})
      .StaticReadOnly<&Vector4::zero>("zero")
      .StaticReadOnly<&Vector4::one>("one")
      .StaticMethod<&Vector4::Dot>("Dot", {"a", "b"})
      .StaticMethod<&Vector4::Distance>("Distance", {"a", "b"})
      .StaticMethod<&Vector4::Lerp>("Lerp", {"a", "b", "t"})
      .StaticMethod<&Vector4::Scale>("Scale", {"a", "b"})
      .Meta<&Add<Vector4>>("__add")
      .Meta<&Sub<Vector4>>("__sub")
      .Meta<&Neg<Vector4>>("__unm")
      .Meta<&Div<Vector4>>("__div")
      .RawMeta("__mul", &Mul<Vector4>, {Signature::As<Vector4(float)>()})
      .Meta<&Text4>("__tostring");

  // The four parts can be written one by one, which may leave a quaternion that is no longer of
  // unit length; Normalize mends it in place. Euler is raw because it has two argument forms.
  e.ValueType<Quaternion>("Quaternion")
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field<&Quaternion::x>("x")
      .Field<&Quaternion::y>("y")
      .Field<&Quaternion::z>("z")
      .Field<&Quaternion::w>("w")
      .Property<&EulerOf, &SetEulerQ>("eulerAngles")
      .Property<&Quaternion::normalized>("normalized")
      .Method<&Normalize<Quaternion>>("Normalize")
      .Method<&SetQ>("Set", {"x", "y", "z", "w"})
      .StaticReadOnly<&Quaternion::identity>("identity")
      .RawStatic("Euler", &Euler,
                 {Signature::As<Quaternion(float, float, float)>({"x", "y", "z"}),
                  Signature::As<Quaternion(const Vector3&)>({"euler"})})
      .StaticMethod<&Quaternion::AngleAxis>("AngleAxis", {"degrees", "axis"})
      .StaticMethod<&Quaternion::LookRotation>("LookRotation", {"forward", "up"})
      .StaticMethod<&Quaternion::FromToRotation>("FromToRotation", {"from", "to"})
      .StaticMethod<&Quaternion::Inverse>("Inverse", {"q"})
      .StaticMethod<&Quaternion::Dot>("Dot", {"a", "b"})
      .StaticMethod<&Quaternion::Angle>("Angle", {"a", "b"})
      .StaticMethod<&Quaternion::Slerp>("Slerp", {"a", "b", "t"})
      .StaticMethod<&Quaternion::SlerpUnclamped>("SlerpUnclamped", {"a", "b", "t"})
      .StaticMethod<&Quaternion::Lerp>("Lerp", {"a", "b", "t"})
      .StaticMethod<&Quaternion::RotateTowards>("RotateTowards", {"from", "to", "maxDegrees"})
      .RawMeta("__mul", &QuaternionMul,
               {Signature::As<Vector3(const Vector3&)>(), Signature::As<Quaternion(const Quaternion&)>()})
      .Meta<&TextQ>("__tostring");

  // gray and grey are one constant under both spellings. The parts are floats, and * works with a
  // number or, part by part, with another colour.
  e.ValueType<Color>("Color")
      .Constructor<>()
      .Constructor<float, float, float>()
      .Constructor<float, float, float, float>()
      .Field<&Color::r>("r")
      .Field<&Color::g>("g")
      .Field<&Color::b>("b")
      .Field<&Color::a>("a")
      .Property<&Color::grayscale>("grayscale")
      .StaticReadOnly<&Color::red>("red")
      .StaticReadOnly<&Color::green>("green")
      .StaticReadOnly<&Color::blue>("blue")
      .StaticReadOnly<&Color::white>("white")
      .StaticReadOnly<&Color::black>("black")
      .StaticReadOnly<&Color::yellow>("yellow")
      .StaticReadOnly<&Color::cyan>("cyan")
      .StaticReadOnly<&Color::magenta>("magenta")
      .StaticReadOnly<&Color::gray>("gray")
      .StaticReadOnly<&Color::gray>("grey")
      .StaticReadOnly<&Color::clear>("clear")
      .StaticMethod<&LerpColor32>("Lerp", {"a", "b", "t"})
      .StaticMethod<&Color::LerpUnclamped>("LerpUnclamped", {"a", "b", "t"})
      .Meta<&Add<Color>>("__add")
      .Meta<&Sub<Color>>("__sub")
      .Meta<&Div<Color>>("__div")
      .RawMeta("__mul", &Mul<Color>, {Signature::As<Color(float)>(), Signature::As<Color(const Color&)>()})
      .Meta<&TextColor>("__tostring")
      .Method<&ToColor32>("ToColor32");

  // The constructor takes parts from 0 to 255. No operators are bound, so a script that wants to
  // calculate goes through ToColor and comes back with ToColor32.
  e.ValueType<Color32>("Color32")
      .Constructor<>()
      .Constructor<uint8_t, uint8_t, uint8_t, uint8_t>()
      .Field<&Color32::r>("r")
      .Field<&Color32::g>("g")
      .Field<&Color32::b>("b")
      .Field<&Color32::a>("a")
      .StaticMethod<&Color32::Lerp>("Lerp", {"x", "y", "t"})
      .Method<&ToColor>("ToColor")
      .Meta<&TextColor32>("__tostring");

  // Only x, y, width and height can be written; the edges, center, size, position, min and max are
  // derived from them and have no setter. The constructor takes the size, MinMaxRect the far
  // edges: MinMaxRect(1, 2, 4, 6) is the same rectangle as Rect(1, 2, 3, 4).
  e.ValueType<engine::Rect>("Rect")
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field<&engine::Rect::x>("x")
      .Field<&engine::Rect::y>("y")
      .Field<&engine::Rect::width>("width")
      .Field<&engine::Rect::height>("height")
      .Property<&engine::Rect::xMin>("xMin")
      .Property<&engine::Rect::yMin>("yMin")
      .Property<&engine::Rect::xMax>("xMax")
      .Property<&engine::Rect::yMax>("yMax")
      .Property<&engine::Rect::center>("center")
      .Property<&engine::Rect::size>("size")
      .Property<&engine::Rect::position>("position")
      .Property<&engine::Rect::min>("min")
      .Property<&engine::Rect::max>("max")
      .Method<&RectContains>("Contains")
      .Method<&engine::Rect::Overlaps>("Overlaps", {"other"})
      .StaticMethod<&engine::Rect::MinMaxRect>("MinMaxRect", {"xMin", "yMin", "xMax", "yMax"})
      .Meta<&TextRect>("__tostring");

  e.ValueType<engine::Ray>("Ray")
      .Constructor<>()
      .Constructor<Vector3, Vector3>()
      .Property<&RayOrigin, &SetRayOrigin>("origin")
      .Property<&RayDirection, &SetRayDirection>("direction")
      .Method<&engine::Ray::GetPoint>("GetPoint", {"distance"})
      .Meta<&TextRay>("__tostring");

  // Kept in a variable because MatrixFields takes the builder by non-const reference after the
  // chain has ended.
  auto matrix = e.ValueType<engine::Matrix4x4>("Matrix4x4");
  matrix.Constructor<>()
      .StaticReadOnly<&engine::Matrix4x4::identity>("identity")
      .StaticReadOnly<&engine::Matrix4x4::zero>("zero")
      .StaticMethod<&engine::Matrix4x4::TRS>("TRS")
      .StaticMethod<&engine::Matrix4x4::Translate>("Translate", {"vector"})
      .StaticMethod<&engine::Matrix4x4::Rotate>("Rotate", {"q"})
      .StaticMethod<&engine::Matrix4x4::Scale>("Scale", {"vector"})
      .Property<&engine::Matrix4x4::inverse>("inverse")
      .Property<&engine::Matrix4x4::transpose>("transpose")
      .Property<&engine::Matrix4x4::determinant>("determinant")
      .Method<&engine::Matrix4x4::MultiplyPoint>("MultiplyPoint", {"point"})
      .Method<&engine::Matrix4x4::MultiplyPoint3x4>("MultiplyPoint3x4", {"point"})
      .Method<&engine::Matrix4x4::MultiplyVector>("MultiplyVector", {"v"})
      .Method<&engine::Matrix4x4::GetColumn>("GetColumn", {"column"})
      .Method<&engine::Matrix4x4::GetRow>("GetRow", {"row"})
      .Method<&MatrixAt>("Get", {"row", "column"})
      .RawMeta("__mul", &MatrixMul,
               {Signature::As<Vector4(const Vector4&)>(), Signature::As<engine::Matrix4x4(const engine::Matrix4x4&)>()})
      .Meta<&TextMatrix>("__tostring");
  // The sequence holds 0 to 15, one number for each entry of the 4 by 4 matrix. A longer one would
  // reach for a row 4, which does not exist.
  MatrixFields(matrix, std::make_integer_sequence<int, 16>{});

  // GetMask returns a plain number that fits the field: mask.value = LayerMask.GetMask("UI"). Its
  // signature asks for at least one name, though the function itself also accepts none.
  e.ValueType<engine::LayerMask>("LayerMask")
      .Constructor<>()
      .Field<&engine::LayerMask::value>("value")
      .StaticMethod<&engine::LayerMask::NameToLayer>("NameToLayer", {"name"})
      .StaticMethod<&engine::LayerMask::LayerToName>("LayerToName", {"layer"})
      .RawStatic("GetMask", &LayerGetMask, {Signature::As<uint32_t(const std::string&, MoreValues)>({"layerName"})});

  // Only gives the table a C++ type; it has no members, and everything in Mathf is static.
  struct MathfTag {};
  using M = engine::Mathf;
  // Min and Max are declared with double because MinMax compares in double. The wrappers of this
  // file calculate in float, so Mathf.Sqrt(2) is exact to about seven digits where Lua's math.sqrt
  // gives about sixteen. Names starting with M:: are bound straight to the engine's own functions
  // and constants.
  e.Class<MathfTag>("Mathf")
      .StaticReadOnly<&M::PI>("PI")
      .StaticReadOnly<&M::Deg2Rad>("Deg2Rad")
      .StaticReadOnly<&M::Rad2Deg>("Rad2Deg")
      .StaticReadOnly<&M::Epsilon>("Epsilon")
      .StaticReadOnly<&M::Infinity>("Infinity")
      .StaticMethod<&Abs>("Abs", {"v"})
      .RawStatic("Min", &MinMax<false>, {Signature::As<double(double, MoreValues)>({"a"})})
      .RawStatic("Max", &MinMax<true>, {Signature::As<double(double, MoreValues)>({"a"})})
      .StaticMethod<&Sqrt>("Sqrt", {"v"})
      .StaticMethod<&Sin>("Sin", {"v"})
      .StaticMethod<&Cos>("Cos", {"v"})
      .StaticMethod<&Tan>("Tan", {"v"})
      .StaticMethod<&Asin>("Asin", {"v"})
      .StaticMethod<&Acos>("Acos", {"v"})
      .StaticMethod<&Atan>("Atan", {"v"})
      .StaticMethod<&Atan2>("Atan2", {"y", "x"})
      .StaticMethod<&Pow>("Pow", {"x", "y"})
      .StaticMethod<&Exp>("Exp", {"v"})
      .StaticMethod<&Log>("Log", {"v", "base"})
      .StaticMethod<&Log10>("Log10", {"v"})
      .StaticMethod<&Floor>("Floor", {"v"})
      .StaticMethod<&Ceil>("Ceil", {"v"})
      .StaticMethod<&M::Round>("Round")
      .StaticMethod<&M::FloorToInt>("FloorToInt")
      .StaticMethod<&M::CeilToInt>("CeilToInt")
      .StaticMethod<&M::RoundToInt>("RoundToInt")
      .StaticMethod<&M::Clamp>("Clamp")
      .StaticMethod<&M::Clamp01>("Clamp01")
      .StaticMethod<&M::Lerp>("Lerp")
      .StaticMethod<&M::LerpUnclamped>("LerpUnclamped")
      .StaticMethod<&M::InverseLerp>("InverseLerp")
      .StaticMethod<&M::MoveTowards>("MoveTowards")
      .StaticMethod<&M::Approximately>("Approximately")
      .StaticMethod<&M::Sign>("Sign")
      .StaticMethod<&M::Repeat>("Repeat")
      .StaticMethod<&M::PingPong>("PingPong")
      .StaticMethod<&M::SmoothStep>("SmoothStep")
      .StaticMethod<&M::DeltaAngle>("DeltaAngle")
      .StaticMethod<&M::LerpAngle>("LerpAngle")
      .StaticMethod<&M::IsPowerOfTwo>("IsPowerOfTwo")
      .StaticMethod<&M::NextPowerOfTwo>("NextPowerOfTwo")
      .StaticMethod<&ClosestPowerOfTwo>("ClosestPowerOfTwo", {"v"});
}

}  // namespace script
