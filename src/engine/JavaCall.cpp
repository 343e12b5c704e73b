/*
 * Makes JNI calls for the typed wrappers: arguments become a jvalue array, the member is looked up
 * by name and signature, the JNI function for the wanted Kind runs, and a Java exception becomes a
 * JavaError. LocalRefs owns the references made for arguments. An object result is left out of it,
 * so it outlives the call and must be passed on to Result or JavaObject::Adopt. Lookups and calls
 * are checked before their results are used, since JNI allows few calls while an exception is
 * pending.
 */
#include "engine/JavaCall.h"

#include <algorithm>
#include <vector>

#include "engine/JavaError.h"
#include "engine/JavaObject.h"
#include "engine/JavaVm.h"

namespace engine {

// Borrows the object's global reference without making a new one, so the JavaObject must outlive
// the argument.
JavaArg::JavaArg(const JavaObject& v) : value_(v.get()) {}

namespace java_detail {

namespace {

JavaVm& Vm() {
  if (JavaVm* vm = JavaVm::Current()) return *vm;
  throw JavaError("no Java VM runs in this process");
}

// Local references made for one call, freed when it returns or fails; a thread attached by
// native code frees them at no other time.
struct LocalRefs {
  JNIEnv* env;
  std::vector<jobject> refs;
  ~LocalRefs() {
    for (jobject r : refs) env->DeleteLocalRef(r);
  }
  jobject Keep(jobject r) {
    if (r != nullptr) refs.push_back(r);
    return r;
  }
};

// Merges several lambdas into one overload set, so std::visit picks the one whose parameter
// matches the held alternative exactly: a bool goes to the bool lambda, not the int32_t one.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang 14 deduces no aggregate's arguments by itself

// Builds the arguments in call order. Strings become local references owned by `locals`, so the
// array is good only while `locals` lives. A jobject is borrowed and must not be kept there, or a
// global reference would be freed as a local one.
std::vector<jvalue> Values(JavaVm& vm, JNIEnv* env, std::initializer_list<JavaArg> args, LocalRefs& locals) {
  std::vector<jvalue> values;
  values.reserve(args.size());
  for (const JavaArg& arg : args) {
    jvalue v{};
    std::visit(Overloaded{[&](std::nullptr_t) { v.l = nullptr; },
                          [&](bool b) { v.z = b ? JNI_TRUE : JNI_FALSE; },
                          [&](int32_t i) { v.i = i; },
                          [&](int64_t j) { v.j = j; },
                          [&](float f) { v.f = f; },
                          [&](double d) { v.d = d; },
                          [&](const std::string& s) { v.l = locals.Keep(vm.NewString(env, s)); },
                          [&](jobject o) { v.l = o; }},
               arg.value());
    values.push_back(v);
  }
  return values;
}

// Names the member in error texts: "java.io.File", "exists" and "()Z" give
// "java.io.File.exists()Z". JavaObject::Call passes no owner, which gives "exists()Z".
std::string Label(std::string_view owner, std::string_view name, std::string_view signature) {
  std::string label(owner);
  if (!label.empty()) label += '.';
  label += name;
  label += signature;
  return label;
}

// The JNI function is chosen from `kind` alone, so it must agree with the return type in the
// signature that gave `id`. For Void the result stays zero.
jvalue CallStatic(JNIEnv* env, Kind kind, jclass cls, jmethodID id, const jvalue* args) {
  jvalue r{};
  switch (kind) {
    case Kind::Void: env->CallStaticVoidMethodA(cls, id, args); break;
    case Kind::Boolean: r.z = env->CallStaticBooleanMethodA(cls, id, args); break;
    case Kind::Int: r.i = env->CallStaticIntMethodA(cls, id, args); break;
    case Kind::Long: r.j = env->CallStaticLongMethodA(cls, id, args); break;
    case Kind::Float: r.f = env->CallStaticFloatMethodA(cls, id, args); break;
    case Kind::Double: r.d = env->CallStaticDoubleMethodA(cls, id, args); break;
    case Kind::Object: r.l = env->CallStaticObjectMethodA(cls, id, args); break;
  }
  return r;
}

jvalue CallInstance(JNIEnv* env, Kind kind, jobject self, jmethodID id, const jvalue* args) {
  jvalue r{};
  switch (kind) {
    case Kind::Void: env->CallVoidMethodA(self, id, args); break;
    case Kind::Boolean: r.z = env->CallBooleanMethodA(self, id, args); break;
    case Kind::Int: r.i = env->CallIntMethodA(self, id, args); break;
    case Kind::Long: r.j = env->CallLongMethodA(self, id, args); break;
    case Kind::Float: r.f = env->CallFloatMethodA(self, id, args); break;
    case Kind::Double: r.d = env->CallDoubleMethodA(self, id, args); break;
    case Kind::Object: r.l = env->CallObjectMethodA(self, id, args); break;
  }
  return r;
}

}  // namespace

jvalue Invoke(Kind kind, jclass cls, jobject self, std::string_view owner, std::string_view name,
              std::string_view signature, std::initializer_list<JavaArg> args) {
  JavaVm& vm = Vm();
  JNIEnv* env = vm.Env();
  const std::string label = Label(owner, name, signature);
  if (cls == nullptr && self == nullptr) throw JavaError(label + ": called on a null object");
  LocalRefs locals{env, {}};
  std::vector<jvalue> values = Values(vm, env, args, locals);
  // JNI wants null-terminated text, which a string_view does not promise.
  const std::string methodName(name), methodSignature(signature);
  jmethodID id = nullptr;
  if (self != nullptr) {
    // The lookup uses the object's runtime class, so methods it declares or inherits are both
    // found and `cls` is not needed.
    auto objectClass = static_cast<jclass>(locals.Keep(env->GetObjectClass(self)));
    id = env->GetMethodID(objectClass, methodName.c_str(), methodSignature.c_str());
  } else {
    id = env->GetStaticMethodID(cls, methodName.c_str(), methodSignature.c_str());
  }
  // A failed lookup leaves `id` null and an exception pending, so it must stop here, before the id
  // is used.
  vm.Check(env, label);
  const jvalue r = self != nullptr ? CallInstance(env, kind, self, id, values.data())
                                   : CallStatic(env, kind, cls, id, values.data());
  vm.Check(env, label);
  return r;
}

// The new object comes back as a local reference that is not in `locals`; JavaClass::New hands it
// to JavaObject::Adopt.
jobject New(jclass cls, std::string_view owner, std::string_view signature, std::initializer_list<JavaArg> args) {
  JavaVm& vm = Vm();
  JNIEnv* env = vm.Env();
  const std::string label = Label(owner, "<init>", signature);
  LocalRefs locals{env, {}};
  std::vector<jvalue> values = Values(vm, env, args, locals);
  jmethodID id = env->GetMethodID(cls, "<init>", std::string(signature).c_str());
  vm.Check(env, label);
  jobject made = env->NewObjectA(cls, id, values.data());
  vm.Check(env, label);
  return made;
}

jvalue GetStatic(Kind kind, jclass cls, std::string_view owner, std::string_view name, std::string_view signature) {
  JavaVm& vm = Vm();
  JNIEnv* env = vm.Env();
  const std::string label = Label(owner, name, {}) + " " + std::string(signature);
  jfieldID id = env->GetStaticFieldID(cls, std::string(name).c_str(), std::string(signature).c_str());
  vm.Check(env, label);
  jvalue r{};
  switch (kind) {
    // JNI has no read for a void field, so this kind is refused rather than answered with a zero
    // value.
    case Kind::Void: throw JavaError(label + ": a field is not void");
    case Kind::Boolean: r.z = env->GetStaticBooleanField(cls, id); break;
    case Kind::Int: r.i = env->GetStaticIntField(cls, id); break;
    case Kind::Long: r.j = env->GetStaticLongField(cls, id); break;
    case Kind::Float: r.f = env->GetStaticFloatField(cls, id); break;
    case Kind::Double: r.d = env->GetStaticDoubleField(cls, id); break;
    case Kind::Object: r.l = env->GetStaticObjectField(cls, id); break;
  }
  vm.Check(env, label);
  return r;
}

jobject FindClass(std::string_view name) {
  JavaVm& vm = Vm();
  JNIEnv* env = vm.Env();
  std::string binary(name);
  // JNI takes slashes: "java.io.File" becomes "java/io/File". The error text below keeps the name
  // as given.
  std::replace(binary.begin(), binary.end(), '.', '/');
  jclass found = env->FindClass(binary.c_str());
  vm.Check(env, "class " + std::string(name));
  return found;
}

template <>
bool Result<bool>(jvalue value) {
  return value.z != JNI_FALSE;
}
template <>
int32_t Result<int32_t>(jvalue value) {
  return value.i;
}
template <>
int64_t Result<int64_t>(jvalue value) {
  return value.j;
}
template <>
float Result<float>(jvalue value) {
  return value.f;
}
template <>
double Result<double>(jvalue value) {
  return value.d;
}
template <>
std::string Result<std::string>(jvalue value) {
  JavaVm& vm = Vm();
  JNIEnv* env = vm.Env();
  // Frees the result string even when ToUtf8 throws; a null string is not kept and reads as "".
  LocalRefs locals{env, {}};
  return vm.ToUtf8(env, static_cast<jstring>(locals.Keep(value.l)));
}
template <>
JavaObject Result<JavaObject>(jvalue value) {
  return JavaObject::Adopt(value.l);
}

}  // namespace java_detail
}  // namespace engine
