#include "script/LuaDefinitions.h"

#include <array>
#include <ostream>
#include <string_view>

#include "script/State.h"

namespace script {

namespace {

using Member = ApiRecord::Member;
using Kind = ApiRecord::Member::Kind;

bool IsIdentifier(std::string_view name) {
  static constexpr std::array<std::string_view, 22> kKeywords = {
      "and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "goto",  "if",
      "in",    "local", "nil", "not",  "or",     "repeat", "return", "then", "true",    "until", "while"};
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  for (std::string_view k : kKeywords) {
    if (name == k) return false;
  }
  return true;
}

// owner.name, or owner["name"] for a name that is no identifier; a name of the global table
// alone.
std::string PathOf(const std::string& owner, const std::string& name) {
  if (owner.empty()) return IsIdentifier(name) ? name : "_G[" + QuotedLiteral(name) + "]";
  return IsIdentifier(name) ? owner + "." + name : owner + "[" + QuotedLiteral(name) + "]";
}

std::string ParamName(const std::string& name) { return IsIdentifier(name) ? name : name + "_"; }

// The language server's operators, by metamethod; the unary ones take no operand.
struct OperatorName {
  std::string_view event;
  std::string_view name;
  bool unary;
};
constexpr std::array<OperatorName, 16> kOperators = {{{"__add", "add", false},
                                                      {"__sub", "sub", false},
                                                      {"__mul", "mul", false},
                                                      {"__div", "div", false},
                                                      {"__mod", "mod", false},
                                                      {"__pow", "pow", false},
                                                      {"__idiv", "idiv", false},
                                                      {"__band", "band", false},
                                                      {"__bor", "bor", false},
                                                      {"__bxor", "bxor", false},
                                                      {"__shl", "shl", false},
                                                      {"__shr", "shr", false},
                                                      {"__concat", "concat", false},
                                                      {"__unm", "unm", true},
                                                      {"__bnot", "bnot", true},
                                                      {"__len", "len", true}}};

class DefinitionWriter {
 public:
  DefinitionWriter(const ApiRecord& record, std::ostream& out) : record_(record), out_(out) {}

  void Write() {
    out_ << "---@meta\n"
            "-- The Lua API of Outpost for the Lua language server, written by `outpost --lua-api` from the\n"
            "-- bindings themselves. Do not edit: regenerate with `./run api`.\n";
    std::string folder = "\x01";
    for (const ApiRecord::Table* t : record_.InFolderOrder()) {
      if (t->folder != folder) {
        folder = t->folder;
        out_ << "\n-- " << (folder.empty() ? std::string("(no folder)") : "src/" + folder) << "\n";
      }
      if (!t->note.empty()) out_ << "\n-- " << t->note;
      if (t->isClass()) {
        WriteClass(*t);
      } else {
        WriteNamespace(*t);
      }
    }
  }

 private:
  std::string Type(const ApiType& type) const { return record_.TypeName(type); }

  std::string FunType(const ApiSignature& s, const std::string& self) const {
    std::string text = "fun(";
    bool first = true;
    if (!self.empty()) {
      text += "self: " + self;
      first = false;
    }
    for (const ApiParam& p : s.params) {
      if (!first) text += ", ";
      first = false;
      text += ParamName(p.name) + (p.optional ? "?: " : ": ") + Type(p.type);
    }
    if (s.moreValues) text += std::string(first ? "" : ", ") + "...: any";
    text += ")";
    for (size_t i = 0; i < s.results.size(); ++i) text += (i == 0 ? ": " : ", ") + Type(s.results[i]);
    return text;
  }

  std::string ValueType(const Member& m) const { return Type(m.ValueType()); }

  void WriteNamespace(const ApiRecord::Table& t) {
    if (!t.name.empty()) out_ << "\n" << PathOf(Owner(t.name), Last(t.name)) << " = {}\n";
    WriteStatics(t);
  }

  void WriteClass(const ApiRecord::Table& t) {
    const ClassInfo* base = t.info->base;
    out_ << "\n---@class " << t.name;
    if (base != nullptr && record_.FindClass(base) != nullptr) out_ << ": " << base->name;
    out_ << "\n";
    for (const Member& m : t.members) {
      if (m.kind != Kind::Property && m.kind != Kind::Field) continue;
      std::string note = m.isStatic ? "of the class table" : "";
      if (!m.writable) note += note.empty() ? "read-only" : ", read-only";
      out_ << "---@field " << m.name << " " << ValueType(m) << (note.empty() ? "" : " (" + note + ")") << "\n";
    }
    // Class(...) and Class.New(...) take every form of the constructors.
    std::vector<ApiSignature> constructors;
    for (const Member& m : t.members) {
      if (m.kind != Kind::Constructor) continue;
      for (ApiSignature& s : Forms(m)) {
        if (s.results.empty()) s.results.push_back(ClassType(*t.info));  // one written by hand
        constructors.push_back(std::move(s));
      }
    }
    for (const ApiSignature& s : constructors) out_ << "---@overload " << FunType(s, "") << "\n";
    for (const Member& m : t.members) {
      if (m.kind == Kind::Operator) WriteOperator(m);
    }
    out_ << PathOf(Owner(t.name), Last(t.name)) << " = {}\n";
    if (!constructors.empty()) WriteFunction(t.name, "New", false, constructors);
    for (const Member& m : t.members) {
      if (m.kind == Kind::Method) WriteFunction(t.name, m.name, true, Forms(m));
    }
    WriteStatics(t);
  }

  // What a table holds as plain fields: functions, constants, enumerations.
  void WriteStatics(const ApiRecord::Table& t) {
    for (const Member& m : t.members) {
      switch (m.kind) {
        case Kind::Function: WriteFunction(t.name, m.name, false, Forms(m)); break;
        case Kind::Constant:
          out_ << "\n";
          if (m.value.empty()) {
            out_ << "---@type " << ValueType(m) << "\n" << PathOf(t.name, m.name) << " = nil\n";
          } else {
            out_ << PathOf(t.name, m.name) << " = " << m.value << "\n";
          }
          break;
        case Kind::Enum: {
          const std::string path = PathOf(t.name, m.name);
          out_ << "\n---@enum " << (t.name.empty() ? m.name : t.name + "." + m.name) << "\n" << path << " = {\n";
          for (const auto& [name, value] : m.enumMembers) {
            out_ << "  " << (IsIdentifier(name) ? name : "[" + QuotedLiteral(name) + "]") << " = " << value << ",\n";
          }
          out_ << "}\n";
          break;
        }
        default: break;
      }
    }
  }

  void WriteOperator(const Member& m) {
    for (const OperatorName& op : kOperators) {
      if (m.name != op.event) continue;
      for (const ApiSignature& s : Forms(m)) {
        const std::string result = s.results.empty() ? "nil" : Type(s.results.front());
        if (op.unary || s.params.empty()) {
          out_ << "---@operator " << op.name << ": " << result << "\n";
        } else {
          out_ << "---@operator " << op.name << "(" << Type(s.params.front().type) << "): " << result << "\n";
        }
      }
    }
  }

  // The first form is the function's own; the others are overloads. A hand-written function
  // bound without its forms takes and gives anything.
  void WriteFunction(const std::string& owner, const std::string& name, bool method,
                     const std::vector<ApiSignature>& forms) {
    out_ << "\n";
    if (forms.empty()) {
      out_ << "---@param ... any\n---@return any ...\n";
      Declare(owner, name, method, "...");
      return;
    }
    for (size_t i = 1; i < forms.size(); ++i) out_ << "---@overload " << FunType(forms[i], method ? owner : "") << "\n";
    const ApiSignature& s = forms.front();
    std::string params;
    for (const ApiParam& p : s.params) {
      out_ << "---@param " << ParamName(p.name) << (p.optional ? "? " : " ") << Type(p.type) << "\n";
      params += (params.empty() ? "" : ", ") + ParamName(p.name);
    }
    if (s.moreValues) {
      out_ << "---@param ... any\n";
      params += params.empty() ? "..." : ", ...";
    }
    for (const ApiType& r : s.results) out_ << "---@return " << Type(r) << "\n";
    Declare(owner, name, method, params);
  }

  void Declare(const std::string& owner, const std::string& name, bool method, const std::string& params) {
    if (IsIdentifier(name) && (owner.empty() || IsPath(owner))) {
      out_ << "function " << (owner.empty() ? name : owner + (method ? ":" : ".") + name) << "(" << params
           << ") end\n";
    } else {
      const std::string all = method ? (params.empty() ? "self" : "self, " + params) : params;
      out_ << PathOf(owner, name) << " = function(" << all << ") end\n";
    }
  }

  static std::vector<ApiSignature> Forms(const Member& m) { return m.Forms(); }

  static ApiType ClassType(const ClassInfo& info) {
    ApiType t = ApiType::Of(ApiType::Kind::Class);
    t.info = &info;
    return t;
  }

  static bool IsPath(const std::string& path) {
    size_t start = 0;
    while (true) {
      const size_t dot = path.find('.', start);
      if (!IsIdentifier(std::string_view(path).substr(start, dot == std::string::npos ? std::string::npos : dot - start)))
        return false;
      if (dot == std::string::npos) return true;
      start = dot + 1;
    }
  }

  static std::string Owner(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(0, dot);
  }
  static std::string Last(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
  }

  const ApiRecord& record_;
  std::ostream& out_;
};

}  // namespace

void WriteLuaDefinitions(const ApiRecord& record, std::ostream& out) { DefinitionWriter(record, out).Write(); }

}  // namespace script
