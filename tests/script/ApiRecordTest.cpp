/*
 * Checks the record that a State keeps of what is bound to it, and the two texts written from that
 * record. BindFixture fills a fresh state with a small set of types and functions; the tests then
 * read state.api() directly or pass it to the writers. Binding comes first, because a type's name
 * depends on what that state has bound. No script calls the bound functions, so their signatures
 * matter here and their results do not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "script/ApiReference.h"
#include "script/Binder.h"
#include "script/Function.h"
#include "script/LuaDefinitions.h"

using script::ApiRecord;
using script::Binder;
using script::Signature;
using script::State;

namespace {

enum class Mode { Off = 0, On = 1 };
// Never bound, so the record has no name for it and it is written as a plain integer.
enum class Unbound { A };

// Bound as a value type. BindFixture does not mention operator==, yet the reference is expected to
// list a == b, so the binder picks it up from the type.
struct Spot {
  float x = 0;
  float y = 0;
  Spot() = default;
  Spot(float px, float py) : x(px), y(py) {}
  float Length() const { return x + y; }
  friend bool operator==(const Spot&, const Spot&) = default;
};
Spot Plus(const Spot& a, const Spot& b) { return {a.x + b.x, a.y + b.y}; }

// Never bound, so a parameter of this type is written as any.
struct Hidden {};

// Has one of each kind of member to record: a static getter, a static variable, a method with an
// optional parameter, a getter and setter pair, and a plain field.
class Robot {
 public:
  virtual ~Robot() = default;
  static Robot& Instance() {
    static Robot r;
    return r;
  }
  bool Walk(const Spot& to, std::optional<float> speed) { return speed.value_or(1) > 0 && to.x >= 0; }
  Mode mode() const { return mode_; }
  void SetMode(Mode m) { mode_ = m; }
  std::string name = "robot";
  static int s_count;

 private:
  Mode mode_ = Mode::Off;
};
int Robot::s_count = 0;

// Adds nothing of its own; it is there so that the base class shows up in both texts.
class Rover : public Robot {};

// A tuple becomes several Lua results, so this one is written with two returns, integer and
// string.
std::tuple<int, std::string> Scan(const std::string&) { return {1, "one"}; }
void Listen(std::function<void(int, const std::string&)>) {}
// A returned pointer may be null, which is why its type is written with a question mark.
Spot* Nearest(const std::vector<Spot>&) { return nullptr; }
void Take(Hidden&) {}
// A raw function has no C++ parameter types to record. Without a given signature it is written as
// taking and returning anything.
int Raw(lua_State*) { return 0; }

// A small script face with one of each kind of member the binder records.
void BindFixture(State& state) {
  Binder b(state);
  Binder ns = b.Namespace("Lab").Namespace("Deep");
  ns.ValueType<Spot>("Spot")
      .Constructor<>()
      .Constructor<float, float>({"x", "y"})
      .Field<&Spot::x>("x")
      .Field<&Spot::y>("y")
      .Property<&Spot::Length>("length")
      .Meta<&Plus>("__add");
  auto robot = ns.Class<Robot>("Robot");
  // Order matters from here on: a test compares the member names in binding order and picks
  // members by index, so a new one must go at the end or the indices must change. Beep is given
  // two signatures; the first becomes the function and the second an overload, whose unnamed
  // parameter is written arg1.
  robot.StaticProperty<&Robot::Instance>("Instance")
      .StaticProperty<&Robot::s_count>("count")
      .Method<&Robot::Walk>("Walk", {"to", "speed"})
      .Property<&Robot::mode, &Robot::SetMode>("mode")
      .ReadOnlyField<&Robot::name>("name")
      .RawMethod("Beep", &Raw, {Signature::As<void(int)>({"times"}), Signature::As<void(const std::string&)>()})
      .RawStatic("Any", &Raw);
  // Members() places the enumeration and the constants in Robot's own table, which makes them its
  // members 7, 8 and 9 and gives Mode the name Lab.Deep.Robot.Mode.
  robot.Members().Enum<Mode>("Mode", {{"Off", Mode::Off}, {"On", Mode::On}}).Constant("LIMIT", 3).Constant("KEY", std::string("k"));
  ns.Class<Rover, Robot>("Rover");
  // Bound through b and not ns, so these four land in the global table, whose recorded name is
  // empty.
  b.Function<&Scan>("Scan", {"text"}).Function<&Listen>("Listen").Function<&Nearest>("Nearest").Function<&Take>("Take");
}

std::string Definitions(const State& state) {
  std::ostringstream out;
  script::WriteLuaDefinitions(state.api(), out);
  return out.str();
}

std::string Reference(const State& state) {
  std::ostringstream out;
  script::WriteApiReference(state.api(), out);
  return out.str();
}

TEST(ApiRecord, NamesTypesAsTheConversionsTreatThem) {
  State state;
  BindFixture(state);
  const ApiRecord& api = state.api();
  using namespace script;
  struct Case {
    ApiType type;
    const char* name;
  };
  // A pointer on its own may be nil and gets a question mark, but as a vector element it does not:
  // Robot* gives "Lab.Deep.Robot?" and a vector of them "Lab.Deep.Robot[]". An optional function
  // is put in parentheses, since in "fun()?" the mark could be read as part of the function type.
  const Case cases[] = {
      {TypeOf<int>(), "integer"},
      {TypeOf<uint64_t>(), "integer"},
      {TypeOf<double>(), "number"},
      {TypeOf<bool>(), "boolean"},
      {TypeOf<const std::string&>(), "string"},
      {TypeOf<const char*>(), "string"},
      {TypeOf<Bytes>(), "string"},
      {TypeOf<Table>(), "table"},
      {TypeOf<std::optional<std::string>>(), "string?"},
      {TypeOf<std::vector<int>>(), "integer[]"},
      {TypeOf<std::vector<Robot*>>(), "Lab.Deep.Robot[]"},
      {TypeOf<Mode>(), "Lab.Deep.Robot.Mode"},
      {TypeOf<Unbound>(), "integer"},
      {TypeOf<Spot&>(), "Lab.Deep.Spot"},
      {TypeOf<Robot*>(), "Lab.Deep.Robot?"},
      {TypeOf<const Robot*>(), "Lab.Deep.Robot?"},
      {TypeOf<std::shared_ptr<Spot>>(), "Lab.Deep.Spot?"},
      {TypeOf<Hidden>(), "any"},  // a class this state has not bound
      {TypeOf<std::function<bool(int, Spot)>>(), "fun(arg1: integer, arg2: Lab.Deep.Spot): boolean"},
      {TypeOf<std::function<void()>>(), "fun()"},
      {TypeOf<std::optional<std::function<void()>>>(), "(fun())?"},
      {TypeOf<std::variant<std::monostate, int, std::string>>(), "nil|integer|string"},
      {TypeOf<OneOf<Table, std::string>>(), "table|string"},
      {TypeOf<AnyValue>(), "any"},
  };
  for (const Case& c : cases) EXPECT_EQ(api.TypeName(c.type), c.name);
}

TEST(ApiRecord, KeepsEveryMemberInBindingOrderUnderItsTable) {
  State state;
  BindFixture(state);
  const ApiRecord& api = state.api();
  std::vector<std::string> tables;
  for (const ApiRecord::Table* t : api.InFolderOrder()) tables.push_back(t->name);
  // Mode is missing here because an enumeration is a member of its class and not a table of its
  // own. The empty name at the end is the global table.
  EXPECT_EQ(tables, (std::vector<std::string>{"Lab", "Lab.Deep", "Lab.Deep.Spot", "Lab.Deep.Robot", "Lab.Deep.Rover", ""}));
  const ApiRecord::Table* robot = api.Find("Lab.Deep.Robot");
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->folder, "script");
  std::vector<std::string> members;
  for (const auto& m : robot->members) members.push_back(m.name);
  EXPECT_EQ(members, (std::vector<std::string>{"Instance", "count", "Walk", "mode", "name", "Beep", "Any", "Mode", "LIMIT", "KEY"}));

  const auto& walk = robot->members[2];
  EXPECT_EQ(walk.kind, ApiRecord::Member::Kind::Method);
  // Forms() gives the signatures of a member; Walk has a single one, and at(0) throws if there is
  // none.
  const script::ApiSignature s = walk.Forms().at(0);
  ASSERT_EQ(s.params.size(), 2u);
  EXPECT_EQ(s.params[0].name, "to");
  EXPECT_FALSE(s.params[0].optional);
  EXPECT_EQ(s.params[1].name, "speed");
  EXPECT_TRUE(s.params[1].optional);
  // The optional part is kept in the flag, so the type is "number" and not "number?". The
  // definitions then put the mark on the name, as in "speed? number".
  EXPECT_EQ(api.TypeName(s.params[1].type), "number");
  EXPECT_EQ(api.TypeName(s.results.at(0)), "boolean");
  EXPECT_TRUE(robot->members[1].writable);    // a static variable
  EXPECT_FALSE(robot->members[0].writable);   // a getter alone
  EXPECT_FALSE(robot->members[4].writable);   // a read-only field
  EXPECT_EQ(robot->members[8].value, "3");
  EXPECT_EQ(robot->members[9].value, "");     // texts are typed, not written out
}

TEST(ApiRecord, NamesThatDoNotFitTheParametersAreRefusedWhenWritten) {
  State state;
  // Scan takes one parameter and gets two names. Binding accepts this; the mismatch is reported
  // only when the definitions are written.
  Binder(state).Function<&Scan>("Scan", {"text", "extra"});
  EXPECT_THROW(Definitions(state), std::logic_error);
}

TEST(ApiRecord, DefinitionsAreLuaTheLanguageServerReads) {
  State state;
  BindFixture(state);
  const std::string defs = Definitions(state);
  // Each entry is a piece searched for anywhere in the text, so the order of the pieces is not
  // checked. Entries that span several lines do fix the order inside a block, such as the
  // annotations directly above their function.
  for (const char* line : {
           "---@meta\n",
           "\nLab = {}\n",
           "\nLab.Deep = {}\n",
           "---@class Lab.Deep.Spot\n---@field x number\n---@field y number\n---@field length number (read-only)\n"
           "---@overload fun(): Lab.Deep.Spot\n---@overload fun(x: number, y: number): Lab.Deep.Spot\n"
           "---@operator add(Lab.Deep.Spot): Lab.Deep.Spot\nLab.Deep.Spot = {}\n",
           "---@overload fun(x: number, y: number): Lab.Deep.Spot\n---@return Lab.Deep.Spot\nfunction Lab.Deep.Spot.New() end\n",
           "---@field Instance Lab.Deep.Robot (of the class table, read-only)\n",
           "---@field count integer (of the class table)\n",
           "---@field mode Lab.Deep.Robot.Mode\n",
           "---@field name string (read-only)\n",
           "---@param to Lab.Deep.Spot\n---@param speed? number\n---@return boolean\nfunction Lab.Deep.Robot:Walk(to, speed) end\n",
           "---@overload fun(self: Lab.Deep.Robot, arg1: string)\n---@param times integer\nfunction Lab.Deep.Robot:Beep(times) end\n",
           "---@param ... any\n---@return any ...\nfunction Lab.Deep.Robot.Any(...) end\n",
           "---@enum Lab.Deep.Robot.Mode\nLab.Deep.Robot.Mode = {\n  Off = 0,\n  On = 1,\n}\n",
           "\nLab.Deep.Robot.LIMIT = 3\n",
           "---@type string\nLab.Deep.Robot.KEY = nil\n",
           "---@class Lab.Deep.Rover: Lab.Deep.Robot\n",
           "---@param text string\n---@return integer\n---@return string\nfunction Scan(text) end\n",
           "---@param arg1 fun(arg1: integer, arg2: string)\nfunction Listen(arg1) end\n",
           "---@param arg1 Lab.Deep.Spot[]\n---@return Lab.Deep.Spot?\nfunction Nearest(arg1) end\n",
           "---@param arg1 any\nfunction Take(arg1) end\n",
       }) {
    EXPECT_NE(defs.find(line), std::string::npos) << "missing:\n" << line << "\nin:\n" << defs;
  }
  // The file is a Lua chunk that runs in a bare state: every table is declared before its
  // members.
  State bare;
  // Lua shows a chunk name that starts with "=" without that sign, so an error in the text is
  // reported as coming from "definitions".
  EXPECT_NO_THROW(bare.DoString(defs, "=definitions"));
}

TEST(ApiRecord, ReferenceHasASectionPerTableWithEveryMember) {
  State state;
  BindFixture(state);
  const std::string ref = Reference(state);
  // In these rows a colon marks a method and a dot something reached through the class table,
  // while fields and properties of an object, such as mode, have no prefix.
  for (const char* part : {
           "\n## `src/script`\n",
           "\n### `Lab.Deep.Spot`\n\nA value type",
           "| `Lab.Deep.Spot(...)`, `Lab.Deep.Spot.New(...)` | constructor | `() → Lab.Deep.Spot`<br>`(x: number, y: "
           "number) → Lab.Deep.Spot` |",
           "| `:Walk` | method | `(to: Lab.Deep.Spot, speed?: number) → boolean` |",
           "| `.Instance` | static property, read-only | `Lab.Deep.Robot` |",
           "| `mode` | property | `Lab.Deep.Robot.Mode` |",
           "| `.Mode` | enumeration | `Off = 0`, `On = 1` |",
           "| `.LIMIT` | constant | `integer` = `3` |",
           "| `.Any` | static function | `(...)` |",
           "| `a + b` | operator (`__add`) | `Lab.Deep.Spot + Lab.Deep.Spot → Lab.Deep.Spot` |",
           "| `a == b` | operator (`__eq`) | `Lab.Deep.Spot == Lab.Deep.Spot → boolean` |",
           "Derives from `Lab.Deep.Robot`",
           "\n### The global table\n",
           "| `Listen` | function | `(arg1: fun(arg1: integer, arg2: string))` |",
       }) {
    // A failure prints the wanted piece and the whole text, so a changed format can be compared
    // directly.
    EXPECT_NE(ref.find(part), std::string::npos) << "missing:\n" << part << "\nin:\n" << ref;
  }
}

}  // namespace
