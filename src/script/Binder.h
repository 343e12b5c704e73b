#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "script/ApiRecord.h"
#include "script/Call.h"
#include "script/ClassInfo.h"
#include "script/State.h"
#include "script/Table.h"

namespace script {

namespace detail {
// The Lua side of registration, shared by every class.
void PushNamedFunction(lua_State* L, lua_CFunction f, const std::string& name);
void CreateClassTables(lua_State* L, ClassInfo* info, const ClassInfo* base, const Table& parent, const std::string& shortName);
void SetMember(lua_State* L, const ClassInfo* info, const char* table, const std::string& name, lua_CFunction f,
               const std::string& displayName);
void SetStatic(lua_State* L, const ClassInfo* info, const std::string& name, lua_CFunction f, const std::string& displayName);
void SetStaticProperty(lua_State* L, const ClassInfo* info, const std::string& name, lua_CFunction getter,
                       lua_CFunction setter);
void SetConstructor(lua_State* L, const ClassInfo* info, int arity, lua_CFunction f);
void SetMeta(lua_State* L, const ClassInfo* info, const char* event, lua_CFunction f, const std::string& displayName);
void UsePropertyIndex(lua_State* L, const ClassInfo* info);
Table ClassTable(lua_State* L, const ClassInfo* info);
int GcUserdata(lua_State* L);
std::string LiteralNumber(long long value);
std::string LiteralNumber(unsigned long long value);
std::string LiteralNumber(double value);
template <class N>
  requires std::is_arithmetic_v<N>
std::string LiteralNumber(N value) {
  if constexpr (std::is_floating_point_v<N>) {
    return LiteralNumber(static_cast<double>(value));
  } else if constexpr (std::is_signed_v<N>) {
    return LiteralNumber(static_cast<long long>(value));
  } else {
    return LiteralNumber(static_cast<unsigned long long>(value));
  }
}
// The folder of src/ a registration is written in ("net" for src/net/lua_net.cpp).
std::string FolderOf(const char* file);
ApiRecord::Member MakeMember(ApiRecord::Member::Kind kind, const std::string& name, bool isStatic,
                             std::initializer_list<Signature> signatures);
template <class V>
std::string Literal(const V& value) {
  using D = std::decay_t<V>;
  if constexpr (std::is_same_v<D, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_enum_v<D>) {
    return std::to_string(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_arithmetic_v<D>) {
    return LiteralNumber(value);
  } else {
    // Texts are left out: a constant text may be a path or a platform's name, which the
    // written definitions must not depend on.
    return {};
  }
}
template <class T>
int ValueEquals(lua_State* L) {
  Header* a = ToHeader(L, 1);
  Header* b = ToHeader(L, 2);
  if (a == nullptr || b == nullptr || !DerivesFrom(a->type, &InfoOf<T>()) || !DerivesFrom(b->type, &InfoOf<T>())) {
    lua_pushboolean(L, 0);
    return 1;
  }
  lua_pushboolean(L, Stack<T>::Get(L, 1) == Stack<T>::Get(L, 2));
  return 1;
}
}  // namespace detail

template <class T>
class ClassBuilder;

// Registers host functions, classes, enumerations and constants in a table of the Lua
// state: the globals, or a namespace table below them ("engine", "NetFrameWork").
//
//   script::Binder b(state);
//   b.Namespace("NetFrameWork").Class<NetSystem>("NetSystem")
//       .StaticProperty<&NetSystem::Instance>("Instance")
//       .Method<&NetSystem::Connect>("Connect", {"address", "port", "forceNoCrypt"});
//
// Static members are called with ".", instance members with ":"; properties and fields read
// and write as fields; what is not registered is not reachable. Everything bound is recorded
// in the state's ApiRecord with its types (parameter names are optional: unnamed ones are
// arg1, arg2, ...), under the folder of the file that made the Binder.
class Binder {
 public:
  // `file` is the caller's (std::source_location would say it too, but the clang of the fuzz
  // build has no std::source_location yet; both compilers have the builtin).
  explicit Binder(State& state, const char* file = __builtin_FILE())
      : L_(state.L()), table_(state.Globals()), prefix_(), folder_(detail::FolderOf(file)) {}
  Binder(lua_State* L, Table table, std::string prefix, std::string folder = {})
      : L_(L), table_(std::move(table)), prefix_(std::move(prefix)), folder_(std::move(folder)) {}

  // The nested table of that name (made when missing).
  Binder Namespace(const std::string& name) const;

  // A reference class: pushed as the object itself (singletons, engine objects, objects
  // shared with C++). Base, if given, must be bound already.
  template <class T, class Base = void>
  ClassBuilder<T> Class(const std::string& name) const;
  // A value class: copied whenever it crosses into Lua.
  template <class T, class Base = void>
  ClassBuilder<T> ValueType(const std::string& name) const;

  template <auto F>
  const Binder& Function(const std::string& name, ParamNames params = {}) const {
    SetFunction(name, &detail::Bound<F>);
    Record(detail::MakeMember(Kind::Function, name, true, {Signature(&detail::DescribeCall<F, false>, params)}));
    return *this;
  }
  // A hand-written function, with the forms it takes for the record (Signature::As).
  const Binder& RawFunction(const std::string& name, lua_CFunction f, std::initializer_list<Signature> forms = {}) const;

  template <class E>
  const Binder& Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> members) const {
    Table t = NewEnumTable(name);
    ApiRecord::Member m = detail::MakeMember(Kind::Enum, name, true, {});
    for (const auto& [memberName, value] : members) {
      t.Set(memberName, static_cast<lua_Integer>(value));
      m.enumMembers.emplace_back(memberName, static_cast<int64_t>(value));
    }
    if constexpr (std::is_enum_v<E>) State::From(L_).api().AddEnumType(typeid(E), prefix_ + name);
    Record(std::move(m));
    return *this;
  }

  template <class V>
  const Binder& Constant(const std::string& name, V&& value) const {
    ApiRecord::Member m =
        detail::MakeMember(Kind::Constant, name, true, {Signature(&detail::DescribeConstant<std::decay_t<V>>)});
    m.value = detail::Literal(value);
    PushResult(L_, std::forward<V>(value));
    SetRaw(name);
    Record(std::move(m));
    return *this;
  }

  const Table& table() const { return table_; }
  lua_State* L() const { return L_; }

 private:
  using Kind = ApiRecord::Member::Kind;
  Table NewEnumTable(const std::string& name) const;
  void SetFunction(const std::string& name, lua_CFunction f) const;
  void SetRaw(const std::string& name) const;  // table_[name] = the value on top (popped)
  void Record(ApiRecord::Member member) const;
  lua_State* L_;
  Table table_;
  std::string prefix_;  // "engine." for names shown in errors
  std::string folder_;
};

template <class T>
class ClassBuilder {
 public:
  ClassBuilder(lua_State* L, std::string fullName) : L_(L), name_(std::move(fullName)) {}

  // Constructors, chosen by the number of arguments; called as Class(...) or Class.New(...).
  template <class... A>
  ClassBuilder& Constructor(ParamNames params = {}) {
    detail::SetConstructor(L_, info(), static_cast<int>(sizeof...(A)), &detail::Construct<T, A...>);
    return Record(Kind::Constructor, "New", true, {Signature::As<T&(A...)>(params)});
  }

  // A constructor written by hand for `arity` arguments (one that picks between overloads by
  // the arguments' types, say); it returns the new object on top of the stack.
  ClassBuilder& RawConstructor(int arity, lua_CFunction f, std::initializer_list<Signature> forms = {}) {
    detail::SetConstructor(L_, info(), arity, f);
    ApiRecord::Member m = detail::MakeMember(Kind::Constructor, "New", true, forms);
    if (m.signatures.empty()) m.arity = arity;
    State::From(L_).api().AddMember(*info(), std::move(m));
    return *this;
  }

  template <auto F>
  ClassBuilder& Method(const std::string& name, ParamNames params = {}) {
    detail::SetMember(L_, info(), "__methods", name, &detail::Bound<F, SelfFor<F>>, name_ + ":" + name);
    return Record(Kind::Method, name, false, {Signature(&detail::DescribeCall<F, true>, params)});
  }
  // A method written by hand, with the forms it takes (Signature::As, without the object).
  ClassBuilder& RawMethod(const std::string& name, lua_CFunction f, std::initializer_list<Signature> forms = {}) {
    detail::SetMember(L_, info(), "__methods", name, f, name_ + ":" + name);
    return Record(Kind::Method, name, false, forms);
  }

  template <auto F>
  ClassBuilder& StaticMethod(const std::string& name, ParamNames params = {}) {
    detail::SetStatic(L_, info(), name, &detail::Bound<F>, name_ + "." + name);
    return Record(Kind::Function, name, true, {Signature(&detail::DescribeCall<F, false>, params)});
  }
  ClassBuilder& RawStatic(const std::string& name, lua_CFunction f, std::initializer_list<Signature> forms = {}) {
    detail::SetStatic(L_, info(), name, f, name_ + "." + name);
    return Record(Kind::Function, name, true, forms);
  }

  // obj.Name reads through G and, with S given, obj.Name = v writes through S.
  template <auto G, auto S = nullptr>
  ClassBuilder& Property(const std::string& name) {
    detail::UsePropertyIndex(L_, info());
    detail::SetMember(L_, info(), "__getters", name, &detail::BoundGetter<G, SelfFor<G>>, name_ + ":" + name);
    constexpr bool writable = !std::is_same_v<decltype(S), std::nullptr_t>;
    if constexpr (writable) {
      detail::SetMember(L_, info(), "__setters", name, &detail::BoundSetter<S, SelfFor<S>>, name_ + ":" + name);
    }
    constexpr Kind kind = std::is_member_object_pointer_v<decltype(G)> ? Kind::Field : Kind::Property;
    return Record(kind, name, false, {Signature(&detail::DescribeValue<G>)}, writable);
  }
  template <auto M>
  ClassBuilder& Field(const std::string& name) {
    return Property<M, M>(name);
  }
  template <auto M>
  ClassBuilder& ReadOnlyField(const std::string& name) {
    return Property<M>(name);
  }

  // Class.Name: G is a function without arguments or the address of a static variable.
  template <auto G, auto S = nullptr>
  ClassBuilder& StaticProperty(const std::string& name) {
    lua_CFunction getter = nullptr;
    lua_CFunction setter = nullptr;
    if constexpr (kIsVariable<G>) {
      getter = &detail::BoundStaticVariableGet<G>;
      setter = &detail::BoundStaticVariableSet<G>;
    } else {
      getter = &detail::Bound<G>;
      if constexpr (!std::is_same_v<decltype(S), std::nullptr_t>) setter = &detail::Bound<S>;
    }
    detail::SetStaticProperty(L_, info(), name, getter, setter);
    return Record(Kind::Property, name, true, {Signature(&detail::DescribeValue<G>)}, setter != nullptr);
  }
  // A static property that cannot be written even when G is a variable.
  template <auto G>
  ClassBuilder& StaticReadOnly(const std::string& name) {
    if constexpr (kIsVariable<G>) {
      detail::SetStaticProperty(L_, info(), name, &detail::BoundStaticVariableGet<G>, nullptr);
    } else {
      detail::SetStaticProperty(L_, info(), name, &detail::Bound<G>, nullptr);
    }
    return Record(Kind::Property, name, true, {Signature(&detail::DescribeValue<G>)});
  }

  // A metamethod ("__add", "__tostring", "__lt", "__len", ...) from a member or free function.
  template <auto F>
  ClassBuilder& Meta(const char* event) {
    detail::SetMeta(L_, info(), event, &detail::Bound<F, SelfFor<F>>, name_ + "." + event);
    return Record(Kind::Operator, event, false, {Signature(&detail::DescribeCall<F, true>)});
  }
  ClassBuilder& RawMeta(const char* event, lua_CFunction f, std::initializer_list<Signature> forms = {}) {
    detail::SetMeta(L_, info(), event, f, name_ + "." + event);
    return Record(Kind::Operator, event, false, forms);
  }

  // The class table, to nest enumerations or constants in it.
  Binder Members() const {
    const ApiRecord::Table* entry = State::From(L_).api().FindClass(info());
    return Binder(L_, detail::ClassTable(L_, info()), name_ + ".", entry != nullptr ? entry->folder : std::string());
  }

 private:
  using Kind = ApiRecord::Member::Kind;
  // Members (functions or data) of T or of its bases take the object as a T.
  template <auto F>
  using SelfFor = std::conditional_t<std::is_member_pointer_v<decltype(F)>, T, void>;
  template <auto G>
  static constexpr bool kIsVariable =
      std::is_pointer_v<decltype(G)> && !std::is_function_v<std::remove_pointer_t<decltype(G)>>;
  ClassInfo* info() const { return &InfoOf<T>(); }
  ClassBuilder& Record(Kind kind, const std::string& name, bool isStatic, std::initializer_list<Signature> forms,
                       bool writable = false) {
    ApiRecord::Member m = detail::MakeMember(kind, name, isStatic, forms);
    m.writable = writable;
    State::From(L_).api().AddMember(*info(), std::move(m));
    return *this;
  }
  lua_State* L_;
  std::string name_;
};

namespace detail {
template <class T, class Base>
ClassBuilder<T> RegisterClass(lua_State* L, const Table& parent, const std::string& prefix, const std::string& name,
                              bool value, const std::string& folder) {
  ClassInfo& info = InfoOf<T>();
  info.name = prefix + name;
  info.isValue = value;
  const ClassInfo* base = nullptr;
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base class must be a base of the class");
    base = &InfoOf<Base>();
    info.base = base;
    info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    info.fromObject = [](engine::Object* o) -> void* { return static_cast<T*>(o); };
    if constexpr (requires(T* t) { t->weak_from_this(); }) {
      info.shareObject = [](engine::Object* o) -> std::shared_ptr<void> {
        T* t = static_cast<T*>(o);
        auto owner = t->weak_from_this().lock();
        return owner ? std::shared_ptr<void>(owner, t) : nullptr;
      };
    }
  }
  if constexpr (std::is_destructible_v<T>) {
    info.destroy = [](void* p) { static_cast<T*>(p)->~T(); };
  }
  if constexpr (std::is_polymorphic_v<T>) State::From(L).RegisterDynamic(std::type_index(typeid(T)), &info);
  CreateClassTables(L, &info, base, parent, name);
  State::From(L).api().AddClass(info, folder);
  if constexpr (std::equality_comparable<T>) {
    if (value) {
      SetMeta(L, &info, "__eq", &ValueEquals<T>, info.name + ".__eq");
      State::From(L).api().AddMember(
          info, MakeMember(ApiRecord::Member::Kind::Operator, "__eq", false, {Signature::As<bool(const T&)>()}));
    }
  }
  return ClassBuilder<T>(L, info.name);
}
}  // namespace detail

template <class T, class Base>
ClassBuilder<T> Binder::Class(const std::string& name) const {
  return detail::RegisterClass<T, Base>(L_, table_, prefix_, name, false, folder_);
}

template <class T, class Base>
ClassBuilder<T> Binder::ValueType(const std::string& name) const {
  return detail::RegisterClass<T, Base>(L_, table_, prefix_, name, true, folder_);
}

}  // namespace script
