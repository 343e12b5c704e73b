/*
 * Keeps what the binder registers in one vector of tables, with maps from name and from ClassInfo
 * to positions in it, and writes types as text. A class must be added before its members; a
 * namespace table appears on first use. The maps hold indexes because the vector moves its tables
 * as it grows, and no table is ever erased. A pointer from Find or InFolderOrder therefore holds
 * only until the next table is added.
 */
#include "script/ApiRecord.h"

#include <algorithm>
#include <stdexcept>

namespace script {

std::vector<ApiSignature> ApiRecord::Member::Forms() const {
  std::vector<ApiSignature> forms;
  for (const Signature& s : signatures) {
    forms.push_back(s.Describe());
    // Zero names means the binding gave none, which is allowed. Otherwise the counts must agree,
    // so two names for three parameters stop the writing of the reference here.
    if (s.names() > 0 && s.names() != forms.back().params.size()) {
      throw std::logic_error("the binding of " + name + " names " + std::to_string(s.names()) + " parameters of " +
                             std::to_string(forms.back().params.size()));
    }
  }
  // Arity 2 gives one form with arg1 and arg2, and arity 0 one form without parameters. An arity
  // of -1 leaves the list empty, which the reference shows as "(...)".
  if (forms.empty() && arity >= 0) {
    ApiSignature s;
    for (int i = 0; i < arity; ++i) s.params.push_back({"arg" + std::to_string(i + 1), {}, false});
    forms.push_back(std::move(s));
  }
  return forms;
}

ApiType ApiRecord::Member::ValueType() const {
  if (signatures.empty()) return {};
  ApiSignature s = signatures.front().Describe();
  return s.results.empty() ? ApiType{} : s.results.front();
}

ApiRecord::Table& ApiRecord::TableNamed(const std::string& name, const std::string& folder) {
  auto it = byName_.find(name);
  // The folder passed in is ignored for a known name: a table stays in the folder that first made
  // it.
  if (it != byName_.end()) return tables_[it->second];
  byName_.emplace(name, tables_.size());
  Table& t = tables_.emplace_back();
  t.name = name;
  t.folder = folder;
  return t;
}

void ApiRecord::AddNamespace(const std::string& name, const std::string& folder) { TableNamed(name, folder); }

void ApiRecord::AddClass(const ClassInfo& info, const std::string& folder) {
  auto it = byClass_.find(&info);
  if (it != byClass_.end()) {
    // Bound again: the new registration is what scripts reach.
    tables_[it->second].members.clear();
    return;
  }
  // A namespace already recorded under this name becomes the class's table and keeps its members.
  Table& t = TableNamed(info.name, folder);
  t.info = &info;
  // The reference may be to a new table or a found one, so its index is worked out from its
  // distance to the start of the vector.
  byClass_.emplace(&info, static_cast<size_t>(&t - tables_.data()));
}

void ApiRecord::AddMember(const ClassInfo& info, Member member) {
  auto it = byClass_.find(&info);
  if (it == byClass_.end()) throw std::logic_error("a member of " + info.name + " before the class was bound");
  tables_[it->second].members.push_back(std::move(member));
}

void ApiRecord::AddToTable(const std::string& table, const std::string& folder, Member member) {
  TableNamed(table, folder).members.push_back(std::move(member));
}

void ApiRecord::AddEnumType(const std::type_info& type, const std::string& name) {
  // A later binding replaces the name here, whereas Append keeps the one already recorded.
  enums_.insert_or_assign(std::type_index(type), name);
}

std::vector<const ApiRecord::Table*> ApiRecord::InFolderOrder() const {
  std::vector<std::string> folders;
  for (const Table& t : tables_) {
    // Searching a list keeps the order of first appearance: tables from net, ui, net give the
    // folders net, ui.
    if (std::find(folders.begin(), folders.end(), t.folder) == folders.end()) folders.push_back(t.folder);
  }
  std::vector<const Table*> ordered;
  for (const std::string& folder : folders) {
    for (const Table& t : tables_) {
      if (t.folder == folder) ordered.push_back(&t);
    }
  }
  return ordered;
}

void ApiRecord::Append(const ApiRecord& other, const std::string& note) {
  for (const Table& t : other.tables_) {
    // Tables are matched by name alone, so a known one is skipped whole, even if the other record
    // has more members in it.
    if (byName_.count(t.name) != 0) continue;
    // Taken before push_back, the size is the index the copied table is about to get.
    byName_.emplace(t.name, tables_.size());
    if (t.info != nullptr) byClass_.emplace(t.info, tables_.size());
    tables_.push_back(t);
    tables_.back().note = note;
  }
  for (const auto& [type, name] : other.enums_) enums_.emplace(type, name);
}

const ApiRecord::Table* ApiRecord::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &tables_[it->second];
}

const ApiRecord::Table* ApiRecord::FindClass(const ClassInfo* info) const {
  auto it = byClass_.find(info);
  return it == byClass_.end() ? nullptr : &tables_[it->second];
}

std::string ApiRecord::EnumName(const std::type_info& type) const {
  auto it = enums_.find(std::type_index(type));
  return it == enums_.end() ? std::string() : it->second;
}

namespace {
// A compound type inside ? or [] takes brackets: (string|table)?, (fun())[].
std::string Enclosed(const std::string& name) {
  // Searching backwards from position 0 tests only the start of the text.
  const bool compound = name.find('|') != std::string::npos || name.rfind("fun(", 0) == 0;
  return compound ? "(" + name + ")" : name;
}
}  // namespace

std::string ApiRecord::TypeName(const ApiType& type) const {
  using K = ApiType::Kind;
  switch (type.kind) {
    case K::Any: return "any";
    case K::Nil: return "nil";
    case K::Boolean: return "boolean";
    case K::Integer: return "integer";
    case K::Number: return "number";
    case K::String: return "string";
    case K::Table: return "table";
    // The lookup goes by the ClassInfo's address, not by its name.
    case K::Class: return FindClass(type.info) != nullptr ? type.info->name : "any";
    case K::Enum: {
      std::string name = type.enumType != nullptr ? EnumName(*type.enumType) : std::string();
      return name.empty() ? "integer" : name;
    }
    case K::Optional: {
      std::string inner = TypeName(type.items.at(0));
      if (inner == "any" || inner == "nil" || inner.ends_with('?')) return inner;
      return Enclosed(inner) + "?";
    }
    case K::Array: {
      // An array holds no nil: a list of pointers is a list of objects.
      const ApiType& item = type.items.at(0);
      // One optional layer is removed, so an array of optional engine.Vector3 reads
      // "engine.Vector3[]".
      const ApiType& element = item.kind == K::Optional ? item.items.at(0) : item;
      return Enclosed(TypeName(element)) + "[]";
    }
    case K::Function: {
      std::string text = "fun(";
      for (size_t i = 0; i < type.items.size(); ++i) {
        if (i > 0) text += ", ";
        text += "arg" + std::to_string(i + 1) + ": " + TypeName(type.items[i]);
      }
      text += ")";
      // The first result follows a colon and later ones a comma, as in "fun(arg1: integer):
      // boolean, string".
      for (size_t i = 0; i < type.results.size(); ++i) text += (i == 0 ? ": " : ", ") + TypeName(type.results[i]);
      return text;
    }
    case K::Union: {
      std::string text;
      for (const ApiType& item : type.items) {
        if (!text.empty()) text += "|";
        text += TypeName(item);
      }
      return text.empty() ? "any" : text;
    }
  }
  // Each case above returns, so this serves only a kind outside them.
  return "any";
}

}  // namespace script
