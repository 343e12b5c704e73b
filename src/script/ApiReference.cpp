#include "script/ApiReference.h"

#include <map>
#include <ostream>
#include <string_view>

namespace script {

namespace {

using Member = ApiRecord::Member;
using Kind = ApiRecord::Member::Kind;

// Text inside a table cell: a pipe would end the cell.
std::string Cell(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string Code(std::string_view text) { return "`" + Cell(text) + "`"; }

// How a script writes what a metamethod does, with {a} for the object and {b} for the
// operand: "{a} + {b}".
std::string Expression(std::string_view event, const std::string& a, const std::string& b) {
  struct Form {
    std::string_view event;
    std::string_view text;
  };
  static constexpr Form kForms[] = {
      {"__add", "{a} + {b}"},
      {"__sub", "{a} - {b}"},
      {"__mul", "{a} * {b}"},
      {"__div", "{a} / {b}"},
      {"__mod", "{a} % {b}"},
      {"__pow", "{a} ^ {b}"},
      {"__unm", "-{a}"},
      {"__idiv", "{a} // {b}"},
      {"__band", "{a} & {b}"},
      {"__bor", "{a} | {b}"},
      {"__bxor", "{a} ~ {b}"},
      {"__shl", "{a} << {b}"},
      {"__shr", "{a} >> {b}"},
      {"__bnot", "~{a}"},
      {"__concat", "{a} .. {b}"},
      {"__len", "#{a}"},
      {"__eq", "{a} == {b}"},
      {"__lt", "{a} < {b}"},
      {"__le", "{a} <= {b}"},
      {"__call", "{a}(...)"},
      {"__tostring", "tostring({a})"},
      {"__close", "local x <close> = {a}"},
  };
  std::string text(event);
  for (const Form& f : kForms) {
    if (f.event == event) text = f.text;
  }
  for (const auto& [key, value] : {std::pair<std::string_view, const std::string&>{"{a}", a}, {"{b}", b}}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

class ReferenceWriter {
 public:
  ReferenceWriter(const ApiRecord& record, std::ostream& out) : record_(record), out_(out) {}

  void Write() {
    out_ << "# The Lua API\n\n"
            "What scripts can reach, written by `outpost --lua-reference` from the bindings themselves\n"
            "(the same record gives the editor definitions `docs/lua-api.lua`). Do not edit: regenerate\n"
            "both with `./run api`. Types are written as the Lua language server writes them: `T?` may\n"
            "be nil, `T[]` is an array table, `fun(...)` a Lua function, `A|B` either; a parameter\n"
            "marked `?` may be left out. Parameters the bindings do not name are `arg1`, `arg2`, ...\n"
            "Static members are called with `.`, methods with `:`; properties and fields read (and,\n"
            "unless read-only, write) as fields.\n";
    WriteContents();
    std::string folder = "\x01";
    for (const ApiRecord::Table* t : record_.InFolderOrder()) {
      if (t->folder != folder) {
        folder = t->folder;
        out_ << "\n## " << FolderTitle(folder) << "\n";
      }
      WriteTable(*t);
    }
  }

 private:
  std::string Type(const ApiType& type) const { return record_.TypeName(type); }

  std::string Params(const ApiSignature& s) const {
    std::string text = "(";
    for (size_t i = 0; i < s.params.size(); ++i) {
      const ApiParam& p = s.params[i];
      text += (i == 0 ? "" : ", ") + p.name + (p.optional ? "?: " : ": ") + Type(p.type);
    }
    if (s.moreValues) text += s.params.empty() ? "..." : ", ...";
    return text + ")";
  }

  std::string Results(const ApiSignature& s) const {
    std::string text;
    for (const ApiType& r : s.results) text += (text.empty() ? "" : ", ") + Type(r);
    return text;
  }

  std::string Call(const ApiSignature& s) const {
    const std::string results = Results(s);
    return Params(s) + (results.empty() ? "" : " → " + results);
  }

  std::string ValueType(const Member& m) const { return Type(m.ValueType()); }

  // Every form of a function, one per line of its cell; "(...)" for one written by hand and
  // bound without its forms.
  std::string Calls(const Member& m) const {
    std::vector<ApiSignature> forms = m.Forms();
    if (forms.empty()) return Code("(...)");
    std::string cell;
    for (const ApiSignature& s : forms) cell += (cell.empty() ? "" : "<br>") + Code(Call(s));
    return cell;
  }

  static bool HasSection(const ApiRecord::Table& t) { return t.isClass() || !t.members.empty(); }
  static std::string Title(const ApiRecord::Table& t) { return t.name.empty() ? "The global table" : Code(t.name); }
  static std::string FolderTitle(const std::string& folder) {
    return folder.empty() ? std::string("Other bindings") : "`src/" + folder + "`";
  }

  // The anchor a Markdown renderer gives a heading: lower case, punctuation dropped, blanks
  // as hyphens, a repeated one numbered.
  std::string Anchor(const std::string& heading) {
    std::string a;
    for (char c : heading) {
      if (c >= 'A' && c <= 'Z') {
        a += static_cast<char>(c - 'A' + 'a');
      } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
        a += c;
      } else if (c == ' ') {
        a += '-';
      }
    }
    const int n = anchors_[a]++;
    return n == 0 ? a : a + "-" + std::to_string(n);
  }

  void WriteContents() {
    out_ << "\n";
    anchors_.clear();
    Anchor("The Lua API");
    std::string folder = "\x01";
    for (const ApiRecord::Table* t : record_.InFolderOrder()) {
      if (t->folder != folder) {
        folder = t->folder;
        out_ << (folder == record_.InFolderOrder().front()->folder ? "" : "\n") << "- " << FolderTitle(folder) << ":";
        Anchor(FolderTitle(folder));
        first_ = true;
      }
      if (!HasSection(*t)) continue;
      const std::string title = Title(*t);
      out_ << (first_ ? " " : ", ") << "[" << title << "](#" << Anchor(title) << ")";
      first_ = false;
    }
    out_ << "\n";
  }

  void WriteTable(const ApiRecord::Table& t) {
    if (!HasSection(t)) return;
    const std::string title = Title(t);
    out_ << "\n### " << title << "\n\n";
    if (!t.note.empty()) out_ << t.note << " ";
    if (t.isClass()) {
      bool instances = t.info->base != nullptr;
      for (const Member& m : t.members) instances = instances || !m.isStatic || m.kind == Kind::Constructor;
      out_ << (t.info->isValue ? "A value type: copied whenever it crosses into Lua."
               : instances     ? "A class: each object is one userdata, shared with the host."
                               : "A table of static members.");
      if (t.info->base != nullptr && record_.FindClass(t.info->base) != nullptr) {
        out_ << " Derives from " << Code(t.info->base->name) << ", whose members it has too.";
      }
      out_ << "\n";
    } else {
      out_ << (t.name.empty() ? "Globals the host defines." : "A namespace table.") << "\n";
    }
    if (t.members.empty()) return;
    out_ << "\n| member | kind | type |\n|---|---|---|\n";
    // Every constructor in one row, where the first one was bound.
    bool constructors = false;
    for (const Member& m : t.members) {
      if (m.kind != Kind::Constructor) {
        WriteMember(t, m);
      } else if (!constructors) {
        constructors = true;
        std::string cell;
        for (const Member& c : t.members) {
          if (c.kind == Kind::Constructor) cell += (cell.empty() ? "" : "<br>") + Calls(c);
        }
        out_ << "| " << Code(t.name + "(...)") << ", " << Code(t.name + ".New(...)") << " | constructor | " << cell
             << " |\n";
      }
    }
  }

  // A member of a class table as ".Name"; of a namespace by its whole name.
  static std::string Static(const ApiRecord::Table& t, const Member& m) {
    if (t.isClass()) return "." + m.name;
    return t.name.empty() ? m.name : t.name + "." + m.name;
  }

  void WriteMember(const ApiRecord::Table& t, const Member& m) {
    switch (m.kind) {
      case Kind::Constructor: break;
      case Kind::Function:
        out_ << "| " << Code(Static(t, m)) << " | "
             << (t.isClass() ? "static function" : "function") << " | " << Calls(m) << " |\n";
        break;
      case Kind::Method: out_ << "| " << Code(":" + m.name) << " | method | " << Calls(m) << " |\n"; break;
      case Kind::Property:
      case Kind::Field: {
        std::string kind = m.kind == Kind::Field ? "field" : "property";
        if (m.isStatic) kind = "static " + kind;
        if (!m.writable) kind += ", read-only";
        out_ << "| " << Code((m.isStatic ? "." : "") + m.name) << " | " << kind << " | " << Code(ValueType(m))
             << " |\n";
        break;
      }
      case Kind::Operator: {
        // Each form as the script writes it: engine.Vector2 * number → engine.Vector2.
        std::string cell;
        for (const ApiSignature& s : m.Forms()) {
          const std::string operand = s.params.empty() ? t.name : Type(s.params.front().type);
          const std::string results = Results(s);
          cell += (cell.empty() ? "" : "<br>") +
                  Code(Expression(m.name, t.name, operand) + (results.empty() ? "" : " → " + results));
        }
        out_ << "| " << Code(Expression(m.name, "a", "b")) << " | operator (" << Code(m.name) << ") | " << cell
             << " |\n";
        break;
      }
      case Kind::Constant:
        out_ << "| " << Code(Static(t, m)) << " | constant | " << Code(ValueType(m))
             << (m.value.empty() ? "" : " = " + Code(m.value)) << " |\n";
        break;
      case Kind::Enum: {
        std::string values;
        for (const auto& [name, value] : m.enumMembers) {
          values += (values.empty() ? "" : ", ") + Code(name + " = " + std::to_string(value));
        }
        out_ << "| " << Code(Static(t, m)) << " | enumeration | " << values << " |\n";
        break;
      }
    }
  }

  const ApiRecord& record_;
  std::ostream& out_;
  std::map<std::string, int> anchors_;
  bool first_ = true;
};

}  // namespace

void WriteApiReference(const ApiRecord& record, std::ostream& out) { ReferenceWriter(record, out).Write(); }

}  // namespace script
