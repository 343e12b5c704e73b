#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/ApiType.h"
#include "script/ClassInfo.h"
#include "script/Signature.h"

namespace script {

// What the binder has put into one Lua state, member by member, in the order it was bound:
// the tables scripts reach (namespaces and classes), and in each its functions, properties,
// constants and enumerations with their types. The editor definitions and the API reference
// are written from it, so they say what the registration does.
class ApiRecord {
 public:
  struct Member {
    enum class Kind : uint8_t {
      Function,     // called with "." (a static function of a class, a function of a namespace)
      Method,       // called with ":"
      Constructor,  // Class(...) and Class.New(...)
      Property,     // read (and written) as a field; isStatic: a field of the class table
      Field,        // a data member, read (and written) as a field
      Operator,     // a metamethod; name is the event ("__add")
      Constant,
      Enum,         // a table of integers
    };
    Kind kind = Kind::Function;
    std::string name;
    bool isStatic = false;
    bool writable = false;
    // Functions: one per form (none for a hand-written function bound without one).
    // Properties, fields and constants: one whose result is the value's type.
    std::vector<Signature> signatures;
    int arity = -1;                                    // a hand-written constructor's
    std::string value;                                 // a constant's literal, when it has one
    std::vector<std::pair<std::string, int64_t>> enumMembers;  // in the order bound

    // The forms as a script calls them; a hand-written constructor known only by its arity
    // takes that many values of any type.
    std::vector<ApiSignature> Forms() const;
    // The type of a property, field or constant.
    ApiType ValueType() const;
  };

  // A table scripts reach: a namespace ("" is the global table) or a class.
  struct Table {
    std::string name;     // "NetFrameWork.NetSystem"
    std::string folder;   // the source folder whose bindings made it ("net")
    const ClassInfo* info = nullptr;  // classes only
    std::vector<Member> members;
    std::string note;     // where scripts find it, when that is not everywhere
    bool isClass() const { return info != nullptr; }
  };

  void AddNamespace(const std::string& name, const std::string& folder);
  void AddClass(const ClassInfo& info, const std::string& folder);
  void AddMember(const ClassInfo& info, Member member);
  // A member of the namespace or class table of that name (a namespace not seen before is
  // recorded as one of `folder`).
  void AddToTable(const std::string& table, const std::string& folder, Member member);
  void AddEnumType(const std::type_info& type, const std::string& name);
  // The tables of another state's record (the state a background work function runs in),
  // each with `note` saying where scripts find it. Tables this record has already are kept.
  void Append(const ApiRecord& other, const std::string& note);

  const std::vector<Table>& tables() const { return tables_; }
  // The tables grouped by folder, folders in the order their first binding came (the order
  // the program binds them in), and within a folder in binding order.
  std::vector<const Table*> InFolderOrder() const;
  const Table* Find(const std::string& name) const;
  const Table* FindClass(const ClassInfo* info) const;
  // The name scripts know the enumeration by, or "" when none is bound for it.
  std::string EnumName(const std::type_info& type) const;
  // A type as the language server writes it: "integer", "engine.Vector3?", "string[]",
  // "fun(arg1: integer): boolean", "string|table". A class not bound in this state is "any".
  std::string TypeName(const ApiType& type) const;

 private:
  Table& TableNamed(const std::string& name, const std::string& folder);
  std::vector<Table> tables_;
  std::unordered_map<std::string, size_t> byName_;
  std::unordered_map<const ClassInfo*, size_t> byClass_;
  std::unordered_map<std::type_index, std::string> enums_;
};

}  // namespace script
