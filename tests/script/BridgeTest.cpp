/*
 * Exercises the two-way bridge between C++ and Lua by binding small host types and functions,
 * running Lua chunks against them and checking results from both sides. The BridgeTest fixture
 * registers these samples in a fresh State, and RunLua turns a chunk's outcome into a string, so
 * an empty string means that its asserts held. The samples cover value types, reference classes,
 * inheritance, callbacks in both directions and members that live inside other objects. Tests
 * outside the fixture build their own State because they close it early or need a running engine.
 * Counter, gHeld and gHolders are process-wide, so unlike Lua globals they carry over from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "script/Binder.h"
#include "script/Function.h"
#include "script/lua_engine.h"
#include "support/TestEngine.h"

using script::Binder;
using script::State;
using testing_support::TestEngine;

namespace {

// Runs a chunk and returns the error text, or "" when it succeeded.
std::string RunLua(State& s, const std::string& code) {
  try {
    // The chunk name "test" ends up in messages as [string "test"]:1:, which is why expected texts
    // below contain test"]:1:. Renaming it breaks those checks.
    s.DoString(code, "test");
    // A failed Lua assert raises, so comparing the result with "" both checks the chunk and prints
    // the message of the assert that failed.
    return "";
  } catch (const script::Error& e) {
    return e.what();
  }
}

// The two widths differ on purpose: a is widened before the addition, so the sum is 64-bit, while
// a value too large for a has to be refused during argument conversion.
int64_t Add(int32_t a, int64_t b) { return a + b; }
// A missing trailing argument arrives as an empty optional, so Greet("you") gives "hello you".
// Leaving out the first argument is an error, since that parameter is not optional.
std::string Greet(std::string_view who, std::optional<std::string> greeting) {
  return greeting.value_or("hello") + " " + std::string(who);
}
// Built from an iterator pair and not from a C string, so a zero byte in the middle does not end
// the data: the three bytes a, 0, b become b, 0, a.
script::Bytes Reverse(script::Bytes b) { return {b.rbegin(), b.rend()}; }
std::vector<int> Doubled(const std::vector<int>& v) {
  std::vector<int> out;
  for (int x : v) out.push_back(2 * x);
  return out;
}
// A tuple reaches Lua as separate results, so a script reads it with local n, t = Two().
std::tuple<int, std::string> Two() { return {7, "seven"}; }
// Throws a plain standard exception and not script::Error, to check that the bridge turns foreign
// exceptions into Lua errors that carry the calling line.
void Fail() { throw std::runtime_error("host refused"); }
enum class Color { Red = 1, Green = 2 };
// Anything other than Red maps to Red. The enum's underlying type is int, so a script number such
// as 2^40 must be refused before it gets here.
Color Next(Color c) { return c == Color::Red ? Color::Green : Color::Red; }

// Bound by value. SetUp registers no __eq for it, yet scripts are expected to compare two separate
// Points field by field.
struct Point {
  int x = 0;
  int y = 0;
  Point() = default;
  Point(int px, int py) : x(px), y(py) {}
  int Sum() const { return x + y; }
  void Scale(int k) { x *= k, y *= k; }
  std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
  friend bool operator==(const Point&, const Point&) = default;
  static Point Add(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
};

// A process-wide singleton handed to scripts by reference. Its value and label outlive the State,
// so a test must set what it relies on first.
class Counter {
 public:
  static Counter& Instance() {
    static Counter c;
    return c;
  }
  int value() const { return value_; }
  void SetValue(int v) { value_ = v; }
  // Returns the new total and not the old one: with value 7, Add(1) yields 8.
  int Add(int n) { return value_ += n; }
  std::string label = "counter";

 private:
  int value_ = 0;
};

// The virtual functions make the type polymorphic, so the dynamic class behind a Shape pointer can
// be found at run time. MakeSquare depends on this for scripts to reach Area.
struct Shape {
  virtual ~Shape() = default;
  virtual std::string Kind() const { return "shape"; }
  int sides = 0;
};
struct Square : Shape {
  std::string Kind() const override { return "square"; }
  int Area() const { return side * side; }
  int side = 3;
};
std::string Describe(const Shape& s) { return s.Kind(); }

// A bound class whose members come from a base that is not bound itself.
struct Tally {
  int count = 0;
  // Pre-increment, so the first call on a new object returns 1.
  int Bump() { return ++count; }
};
struct NamedTally : Tally {
  std::string name = "t";
};
std::shared_ptr<Shape> MakeSquare() { return std::make_shared<Square>(); }

// Points at a std::function owned by the test that uses it. Hold and Held dereference it without a
// check, so it must be set before a script calls either.
std::function<int(int)>* gHeld = nullptr;
void Hold(std::function<int(int)> f) { *gHeld = std::move(f); }
std::function<int(int)> Held() { return *gHeld; }

// Calls a script function back from host code.
void CallBack(std::function<void()> f) { f(); }
// The body is empty because the argument conversion is what is tested. The parameters cover 8, 16,
// 32 and 64 bits, with signed and unsigned types mixed.
void Narrow(uint8_t, int16_t, uint32_t, int64_t) {}

// A reference class that lives inside other objects.
struct Part {
  int value = 7;
};
int gHolders = 0;  // alive
// Construction and destruction keep gHolders equal to the number of live objects. Copying is
// deleted because an implicit copy would skip the increment and still run the decrement.
struct Holder {
  Holder() { ++gHolders; }
  Holder(const Holder&) = delete;
  ~Holder() { --gHolders; }
  Part part;
  Part& GetPart() { return part; }
};
struct Box {  // a value type holding one
  Part part;
};
struct Gauge : engine::Component {
  Part part;
};
// Lends a Part on its own stack to a script function.
void Lend(std::function<void(Part&)> f) {
  Part local;
  // Differs from the default of 7, so the script can tell that it sees this very object and not a
  // fresh Part.
  local.value = 9;
  f(local);
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Binder is a local, but what it registers stays in the State. Later tests rely on that
    // when they add functions through temporary Binders.
    Binder b(s);
    b.Function<&Add>("Add").Function<&Greet>("Greet").Function<&Reverse>("Reverse").Function<&Doubled>("Doubled");
    b.Function<&Two>("Two").Function<&Fail>("Fail").Function<&Next>("Next").Function<&Describe>("Describe");
    b.Function<&MakeSquare>("MakeSquare");
    b.Enum<Color>("Color", {{"Red", Color::Red}, {"Green", Color::Green}});
    // The constructors are told apart by argument count: Point() and Point(1, 2) work, while
    // Point(1, 2, 3) matches neither and raises.
    b.ValueType<Point>("Point")
        .Constructor<>()
        .Constructor<int, int>()
        .Field<&Point::x>("x")
        .Field<&Point::y>("y")
        .Method<&Point::Sum>("Sum")
        .Method<&Point::Scale>("Scale")
        .Meta<&Point::ToString>("__tostring")
        .Meta<&Point::Add>("__add");
    // The namespace becomes part of the class name in error texts, as in game.Counter. Instance is
    // given a getter and no setter, so assigning to it raises a read-only error.
    b.Namespace("game")
        .Class<Counter>("Counter")
        .StaticProperty<&Counter::Instance>("Instance")
        .Property<&Counter::value, &Counter::SetValue>("value")
        .Method<&Counter::Add>("Add")
        .Field<&Counter::label>("label");
    // Shape gets no constructor here, so scripts obtain one through Square or MakeSquare.
    b.Class<Shape>("Shape").Method<&Shape::Kind>("Kind").Field<&Shape::sides>("sides");
    // Naming Shape as the base is what lets a Square use Kind and sides and be passed to Describe.
    b.Class<Square, Shape>("Square").Method<&Square::Area>("Area").Constructor<>();
    // In C++ &NamedTally::Bump has the type of a pointer to a member of Tally, so the binder has
    // to accept members of a base class that was never registered.
    b.Class<NamedTally>("NamedTally").Constructor<>().Method<&NamedTally::Bump>("Bump").Field<&NamedTally::count>("count");
    b.Function<&CallBack>("CallBack").Function<&Narrow>("Narrow").Function<&Lend>("Lend");
    b.Class<Part>("Part").Field<&Part::value>("value");
    // Read-only applies to replacing the part as a whole. The value field inside it can still be
    // written through the reference, as the ownership test does.
    b.Class<Holder>("Holder").Constructor<>().ReadOnlyField<&Holder::part>("part").Method<&Holder::GetPart>("GetPart");
    b.ValueType<Box>("Box").Constructor<>().ReadOnlyField<&Box::part>("part");
  }
  State s;
};

TEST_F(BridgeTest, FreeFunctionsConvertEveryKindOfValue) {
  EXPECT_EQ(RunLua(s, R"lua(
    assert(Add(2, 40) == 42)
    assert(Add(2.0, 3) == 5, "integral floats are integers")
    assert(Greet("you") == "hello you")
    assert(Greet("you", "hi") == "hi you")
    assert(Reverse("a\0b") == "b\0a", "bytes keep zeros")
    local d = Doubled({1, 2, 3})
    assert(#d == 3 and d[3] == 6)
    local n, t = Two()
    assert(n == 7 and t == "seven")
    assert(Next(Color.Red) == Color.Green)
  )lua"),
            "");
}

TEST_F(BridgeTest, WrongArgumentsNameTheFunctionThePositionAndTheType) {
  struct Case {
    const char* code;
    const char* error;
  };
  // Positions count from the first explicit argument, so the 'k' passed to Scale is #1 although
  // self comes before it. A wrong self gets its own wording, as the Point.Sum case shows.
  const Case cases[] = {
      {"Add(1, 'x')", "test\"]:1: bad argument #2 to 'Add' (integer expected, got string)"},
      {"Add(1.5, 1)", "bad argument #1 to 'Add' (integer expected, got number)"},
      {"Greet()", "bad argument #1 to 'Greet' (string expected, got no value)"},
      {"Point(1, 2):Scale('k')", "bad argument #1 to 'Point:Scale' (integer expected, got string)"},
      {"Point.Sum(game.Counter.Instance)", "bad self to 'Point:Sum' (Point expected, got game.Counter)"},
      {"Describe(Point())", "bad argument #1 to 'Describe' (Shape expected, got Point)"},
      {"Point(1, 2, 3)", "no constructor of Point takes 3 arguments"},
      {"game.Counter.Instance.nothing = 1", "game.Counter has no member 'nothing' to set"},
      {"Fail()", "test\"]:1: host refused"},
      {"game.Counter.Instance.value = 'x'",
       "test\"]:1: bad argument #1 to 'game.Counter:value' (integer expected, got string)"},
  };
  for (const auto& c : cases) {
    std::string error = RunLua(s, c.code);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " -> " << error;
  }
}

TEST_F(BridgeTest, IntegersOutsideANarrowParameterRaiseInsteadOfWrapping) {
  struct Case {
    const char* call;
    const char* error;  // "" when it is accepted
  };
  // The accepted rows sit exactly on the limits and the refused ones a step beyond: 255 fits 8
  // bits and 256 does not. 2^32 is a float with an integral value, one above the largest uint32_t.
  // Without the check, 2^32 + 3 would wrap to 3 in Add.
  const Case cases[] = {
      {"Narrow(255, -32768, 4294967295, math.mininteger)", ""},
      {"Narrow(0, 32767, 0, math.maxinteger)", ""},
      {"Narrow(256, 0, 0, 0)", "bad argument #1 to 'Narrow' (number has no integer representation in 8 bits)"},
      {"Narrow(-1, 0, 0, 0)", "(number has no integer representation in 8 bits)"},
      {"Narrow(0, -32769, 0, 0)", "bad argument #2 to 'Narrow' (number has no integer representation in 16 bits)"},
      {"Narrow(0, 0, -1, 0)", "bad argument #3 to 'Narrow' (number has no integer representation in 32 bits)"},
      {"Narrow(0, 0, 2^32, 0)", "(number has no integer representation in 32 bits)"},
      {"Add(2^32 + 3, 0)", "bad argument #1 to 'Add' (number has no integer representation in 32 bits)"},
      {"Next(2^40)", "(number has no integer representation in 32 bits)"},
  };
  for (const auto& c : cases) {
    std::string error = RunLua(s, std::string("local _ = ") + c.call);
    // An accepted call needs an exact comparison: searching for an empty string succeeds in any
    // text, so the check below would pass even when an error was raised.
    if (*c.error == 0) {
      EXPECT_EQ(error, "") << c.call;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.call << " -> " << error;
    }
  }
}

TEST_F(BridgeTest, ErrorsCrossingHostCodeKeepTheirOnePositionValueAndTraceback) {
  // positions counts the source prefixes in a message. An error that crosses the host must not
  // gain another prefix at each crossing, and the recursion checks this over 50 nested CallBack
  // calls. Values that are not strings must arrive unchanged, so the table is compared with
  // rawequal and 42 must still be a number.
  EXPECT_EQ(RunLua(s, R"lua(
    local function positions(text) local _, n = text:gsub('test"%]:%d+:', '') return n end
    local ok, e = pcall(CallBack, function() error("X") end)
    assert(not ok and positions(e) == 1 and e:find("X$"), e)

    -- through the host many times over
    local function down(n) if n == 0 then error("deep") end CallBack(function() down(n - 1) end) end
    ok, e = pcall(down, 50)
    assert(not ok and positions(e) == 1 and e:find("deep$"), e)

    -- a host error starts where the script called the host
    ok, e = pcall(CallBack, function() Fail() end)
    assert(not ok and positions(e) == 1 and e:find("host refused$"), e)

    -- an error value that is not a string arrives as it was raised
    local token = {}
    ok, e = pcall(CallBack, function() error(token) end)
    assert(not ok and rawequal(e, token), tostring(e))
    ok, e = pcall(CallBack, function() error(42) end)
    assert(not ok and e == 42, tostring(e))
  )lua"),
            "");
  try {
    s.DoString("function deepest() error('bottom') end\nCallBack(deepest)", "lib");
    FAIL();
  } catch (const script::Error& e) {
    EXPECT_STREQ(e.what(), "[string \"lib\"]:1: bottom");
    EXPECT_NE(e.trace().find("deepest"), std::string::npos) << "the trace of where it began:\n" << e.trace();
  }
}

TEST_F(BridgeTest, MembersHandedOutByReferenceKeepTheirOwner) {
  // The owners are temporaries, so the parts are the only thing left that can keep them alive. The
  // parts are globals so that later chunks can reach them. Collection runs twice because Lua calls
  // finalizers in one cycle and frees the objects in a later one.
  EXPECT_EQ(RunLua(s, R"lua(
    field, method = Holder().part, Holder():GetPart()
    inBox = Box().part
    collectgarbage(); collectgarbage()
    assert(field.value == 7 and method.value == 7 and inBox.value == 7)
    field.value = 8
    assert(field.value == 8)
  )lua"),
            "");
  // One Holder per constructor call in the chunk; Box does not count itself.
  EXPECT_EQ(gHolders, 2);
  EXPECT_EQ(RunLua(s, "field, method, inBox = nil; collectgarbage(); collectgarbage()"), "");
  EXPECT_EQ(gHolders, 0) << "owners go once nothing holds their members";

  // Here no owner can be kept alive, since the Part is a C++ local. Reading it inside the callback
  // works, but the reference saved in kept must raise once Lend has returned.
  std::string lent = RunLua(s, R"lua(
    Lend(function(p) kept = p; assert(p.value == 9) end)
    local _ = kept.value
  )lua");
  EXPECT_NE(lent.find("object has expired"), std::string::npos) << lent;
}

TEST(BridgeLifetime, AMemberOfAnEngineObjectGoesWithIt) {
  // Declared before the State so that it is destroyed after it, and the engine is still there
  // while Lua shuts down.
  TestEngine e;
  State s;
  script::RegisterEngine(s);
  Binder b(s);
  b.Class<Part>("Part").Field<&Part::value>("value");
  b.Class<Gauge, engine::Component>("Gauge").ReadOnlyField<&Gauge::part>("part");
  engine::SceneObject& object = e->scene().CreateObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
  script::PushResult<Gauge&>(s.L(), gauge);
  lua_setglobal(s.L(), "gauge");
  ASSERT_EQ(RunLua(s, "part = gauge.part; assert(part.value == 7 and not engine.IsNone(part))"), "");
  e->scene().Destroy(&object);
  e.Step();
  // The part belonged to a scene object, so it now counts as none, and reading it reports
  // destruction and not the expiry message used for a lent local.
  EXPECT_EQ(RunLua(s, "assert(engine.IsNone(part))"), "");
  EXPECT_NE(RunLua(s, "local _ = part.value").find("object has been destroyed"), std::string::npos);
}

TEST_F(BridgeTest, ValueTypesAreCopiedAndCompareByValue) {
  // The addition builds a new Point, so writing b.x leaves a alone. Scale changes a in place: (1,
  // 2) times 3 is (3, 6), whose sum is 9. Point.New() is another way to call the constructor.
  EXPECT_EQ(RunLua(s, R"lua(
    local a = Point(1, 2)
    local b = a + Point(0, 0)      -- a copy
    b.x = 10
    assert(a.x == 1 and b.x == 10)
    assert(Point(3, 4) == Point(3, 4) and Point(3, 4) ~= Point(4, 3))
    assert(tostring(Point(3, 4)) == "(3, 4)")
    a:Scale(3)
    assert(a:Sum() == 9)
    assert(Point.New().x == 0)
  )lua"),
            "");
}

TEST_F(BridgeTest, ReferenceClassesAreOneUserdataPerObjectWithProperties) {
  // Sets a known start, as the singleton may hold a value from an earlier test. The script then
  // stores 7 and adds 1, which gives the 8 checked from C++ below.
  Counter::Instance().SetValue(5);
  EXPECT_EQ(RunLua(s, R"lua(
    local c = game.Counter.Instance
    assert(rawequal(c, game.Counter.Instance), "one object, one userdata")
    assert(c.value == 5)
    c.value = 7
    assert(c:Add(1) == 8)
    c.label = "renamed"
  )lua"),
            "");
  EXPECT_EQ(Counter::Instance().value(), 8);
  EXPECT_EQ(Counter::Instance().label, "renamed");
  EXPECT_NE(RunLua(s, "game.Counter.Instance = 1").find("read-only"), std::string::npos);
}

TEST_F(BridgeTest, DerivedClassesInheritAndAreSeenAsWhatTheyAre) {
  // rawequal is not needed here; what matters is the class found at run time. The pointer is
  // declared as Shape, yet Area must resolve and return 3 * 3 = 9.
  EXPECT_EQ(RunLua(s, R"lua(
    local sq = MakeSquare()          -- a Shape pointer to a Square
    assert(sq:Kind() == "square" and sq:Area() == 9, "the dynamic class's methods")
    sq.sides = 4
    assert(sq.sides == 4, "base fields through the derived class")
    assert(Describe(sq) == "square", "derived passes as base")
    assert(Describe(Square()) == "square")
    local t = NamedTally()
    assert(t:Bump() == 1 and t:Bump() == 2 and t.count == 2, "members of an unbound base")
  )lua"),
            "");
}

TEST_F(BridgeTest, ScriptErrorsComeBackWithMessageAndTraceback) {
  s.DoString("function boom(x) error('bad ' .. x) end", "lib");
  lua_getglobal(s.L(), "boom");
  // Takes its own reference to the function at the top of the stack, so the stack slot can be
  // popped right after. Popping first would leave index -1 pointing elsewhere.
  script::Function<void(std::string)> boom(s.L(), -1);
  lua_pop(s.L(), 1);
  try {
    boom("input");
    FAIL();
  } catch (const script::Error& e) {
    EXPECT_STREQ(e.what(), "[string \"lib\"]:1: bad input");
    EXPECT_NE(e.trace().find("stack traceback"), std::string::npos);
  }
  // A failed call must leave nothing behind on the Lua stack, or repeated failures would slowly
  // fill it.
  EXPECT_EQ(lua_gettop(s.L()), 0);
}

TEST_F(BridgeTest, LuaFunctionsBecomeCallbacksAndResults) {
  std::function<int(int)> callback;
  // Must come before any script calls Hold or Held, since both go through this pointer.
  gHeld = &callback;
  Binder(s).Function<&Hold>("Hold");
  ASSERT_EQ(RunLua(s, "Hold(function(n) return n * 3 end)"), "");
  EXPECT_EQ(callback(5), 15);
  ASSERT_EQ(RunLua(s, "Hold(nil)"), "");
  EXPECT_FALSE(callback);

  // Back to Lua: a held callback reads as a function that calls it, an empty one as nil.
  Binder(s).Function<&Held>("Held");
  EXPECT_EQ(RunLua(s, "assert(Held() == nil)"), "");
  // Replaces the target from C++, so the next checks send a function that never came from Lua
  // through Held. Its exception has to surface in the script as an error.
  callback = [](int n) -> int {
    if (n < 0) throw std::invalid_argument("negative");
    return n + 1;
  };
  EXPECT_EQ(RunLua(s, "local f = Held(); assert(f(1) == 2); collectgarbage()"), "");
  EXPECT_NE(RunLua(s, "Held()(-1)").find("negative"), std::string::npos);
  // A round trip: Held returns a copy, which goes to Lua and back into the same variable. Had the
  // Lua side referred to the variable and not to a copy, the callback would end up calling itself.
  ASSERT_EQ(RunLua(s, "Hold(Held()); assert(Held()(4) == 5)"), "");
  EXPECT_EQ(callback(6), 7);
}

TEST(BridgeCallbacks, AFunctionWhoseStateHasClosedIsSkipped) {
  // Held by pointer so that the State can be closed in mid-test while triple and asStd still
  // exist. Both are also destroyed after it, so releasing them must cope with a closed State.
  auto state = std::make_unique<State>();
  state->DoString("function triple(n) return n * 3 end", "lib");
  lua_getglobal(state->L(), "triple");
  script::Function<int(int)> triple(state->L(), -1);
  lua_pop(state->L(), 1);
  std::function<int(int)> asStd = triple.ToStd();
  EXPECT_EQ(triple(2), 6);
  state.reset();
  EXPECT_FALSE(triple);
  // With the State gone the call is skipped and gives a zero result. That differs from a Function
  // that was never given anything, which throws.
  EXPECT_EQ(triple(2), 0);
  EXPECT_EQ(asStd(2), 0);
  EXPECT_THROW(script::Function<void()>()(), std::logic_error) << "an empty function is the caller's mistake";
}

TEST_F(BridgeTest, ReferencesDroppedOnOtherThreadsWaitForTheTick) {
  s.DoString("t = {}", "t");
  auto fn = std::make_unique<script::Function<void()>>();
  lua_getglobal(s.L(), "print");
  *fn = script::Function<void()>(s.L(), -1);
  lua_pop(s.L(), 1);
  // Destroys the last owner on another thread. The join guarantees that this is finished before
  // the queue is inspected.
  std::thread([&] { fn.reset(); }).join();
  // A Lua state must not be used by two threads at once, so the release is queued and not carried
  // out on the spot. Tick then empties the queue on the thread that runs the State.
  EXPECT_EQ(s.refQueue()->pending.size(), 1u);
  s.Tick();
  EXPECT_EQ(s.refQueue()->pending.size(), 0u);
}

TEST_F(BridgeTest, RequireUsesTheLoaderAndNothingElse) {
  // The loader returns the module's source text for a name and reports a missing module by
  // throwing; its message must reach the script.
  s.SetModuleLoader([](std::string& name) -> std::string {
    if (name == "main/lua/util") return "return { answer = 42 }";
    throw std::runtime_error("no archive for " + name);
  });
  EXPECT_EQ(RunLua(s, "assert(require('main/lua/util').answer == 42)"), "");
  std::string error = RunLua(s, "require('string_missing')");
  EXPECT_NE(error.find("no archive for string_missing"), std::string::npos) << error;
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.path() / "stray.lua", "return 1");
  // The file does exist where package.path points, so a search of the disk would find it. Getting
  // the loader's message proves that the standard search is not in use.
  std::string stray = RunLua(s, "package.path = '" + dir.str() + "/?.lua'; require('stray')");
  EXPECT_NE(stray.find("no archive for stray"), std::string::npos) << "the file system is never searched: " << stray;
}

TEST(EngineBindings, ClocksApplicationLogAndDestroyedObjects) {
  TestEngine e;
  State s;
  script::RegisterEngine(s);
  // Three frames of 0.5 s would make 1.5 s, but the chunk expects 1.0, because a long frame adds
  // no more than the maximum delta to game time.
  e.Step(3, 0.5);
  EXPECT_EQ(RunLua(s, R"lua(
    assert(engine.Time.frameCount == 3)
    assert(math.abs(engine.Time.time - 1.0) < 1e-9, "game time stops at the maximum frame delta")
    engine.Time.timeScale = 0
    assert(engine.Application.platform == engine.RuntimePlatform.LinuxPlayer)
    engine.LogWarning("careful", 1)
    obj = engine.CreateObject("thing")
    obj.tag = "Canvas"
    assert(engine.FindWithTag("Canvas") == obj)
    engine.Destroy(obj)
  )lua"),
            "");
  EXPECT_EQ(e->time().timeScale(), 0.0);
  EXPECT_TRUE(e.Logged("careful 1"));
  EXPECT_NE(RunLua(s, "engine.Time.frameCount = 1").find("read-only"), std::string::npos);
  // One value too large, infinity, not-a-number (0/0) and one too small. NaN fails every ordered
  // comparison, so a range check has to be written in a way that refuses it.
  for (const char* bad : {"engine.Time.timeScale = 1e20", "engine.Time.timeScale = math.huge",
                          "engine.Time.timeScale = 0/0", "engine.Time.fixedDeltaTime = 1e-300"}) {
    const std::string error = RunLua(s, bad);
    const char* property = std::string(bad).find("timeScale") != std::string::npos ? "timeScale" : "fixedDeltaTime";
    EXPECT_NE(error.find(std::string("test\"]:1: ") + property + " must be from"), std::string::npos) << bad << " -> " << error;
  }
  EXPECT_EQ(e->time().timeScale(), 0.0) << "a refused value changes nothing";
  // obj is a Lua global, so it outlives the chunk that destroyed the object. After this step it
  // must count as none, and reading its name must raise.
  e.Step();
  EXPECT_EQ(RunLua(s, "assert(engine.IsNone(obj))"), "");
  EXPECT_NE(RunLua(s, "local n = obj.name").find("object has been destroyed"), std::string::npos);
  EXPECT_EQ(RunLua(s, "engine.Application.Quit()"), "");
  EXPECT_TRUE(e->application().quitRequested());
}

}  // namespace
