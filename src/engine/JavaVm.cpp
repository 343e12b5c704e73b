/*
 * Keeps the process's one Java VM, gives each thread its JNI environment, and converts text and
 * exceptions. Create and Adopt share a lock; the first to succeed fills `instance`, and later
 * calls return it whatever their arguments. The constructor caches the ids and references that the
 * text methods need. Check reads a pending exception through PendingText, which clears it, so the
 * thread can make JNI calls again by the time the JavaError is thrown.
 */
#include "engine/JavaVm.h"

#include <dlfcn.h>
#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/JavaError.h"

namespace engine {

namespace {

std::mutex createLock;
std::optional<JavaVm> instance;  // lives as long as the process: a VM cannot be made again
// Set only after `instance` is fully built, so Current can read it without the lock and does not
// see a half-made VM.
std::atomic<JavaVm*> current = nullptr;

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// A thread this bridge attached leaves the VM when it ends.
struct Detacher {
  JavaVM* vm = nullptr;
  ~Detacher() {
    if (vm != nullptr) vm->DetachCurrentThread();
  }
};

// Android's jni.h declares the first parameter as JNIEnv**, the JDK's as void**, hence the two
// forms.
jint AttachAsDaemon(JavaVM* vm, JNIEnv** env, JavaVMAttachArgs* args) {
#if defined(__ANDROID__)
  return vm->AttachCurrentThreadAsDaemon(env, args);
#else
  return vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(env), args);
#endif
}

// A global reference to a class, or a JavaError naming it.
jclass GlobalClass(JavaVm& vm, JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  vm.Check(env, std::string("class ") + name);
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

}  // namespace

JavaVm::JavaVm(JavaVM* vm) : vm_(vm) {
  JNIEnv* env = Env();
  jclass object = env->FindClass("java/lang/Object");
  Check(env, "java.lang.Object");
  // Fetched first because PendingText tests it: a failure before it is set gives a fixed text
  // instead of a call through a null id.
  toString_ = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
  env->DeleteLocalRef(object);
  Check(env, "java.lang.Object.toString");
  // Held globally because NewString uses the class in later calls and on other threads, where a
  // local reference would be invalid.
  stringClass_ = GlobalClass(*this, env, "java/lang/String");
  stringFromBytes_ = env->GetMethodID(stringClass_, "<init>", "([BLjava/nio/charset/Charset;)V");
  stringGetBytes_ = env->GetMethodID(stringClass_, "getBytes", "(Ljava/nio/charset/Charset;)[B");
  Check(env, "java.lang.String");
  jclass charsets = env->FindClass("java/nio/charset/StandardCharsets");
  Check(env, "java.nio.charset.StandardCharsets");
  jfieldID field = env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;");
  Check(env, "java.nio.charset.StandardCharsets.UTF_8");
  jobject utf8 = env->GetStaticObjectField(charsets, field);
  utf8_ = env->NewGlobalRef(utf8);
  env->DeleteLocalRef(utf8);
  env->DeleteLocalRef(charsets);
}

JavaVm* JavaVm::Current() { return current.load(); }

std::string JavaVm::DefaultLibrary() {
  // An empty JAVA_HOME counts as unset; "/opt/jdk" gives "/opt/jdk/lib/server/libjvm.so".
  if (const char* home = std::getenv("JAVA_HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/lib/server/libjvm.so";
  }
#ifdef OUTPOST_JVM_LIBRARY
  return OUTPOST_JVM_LIBRARY;
#else
  return "libjvm.so";
#endif
}

JavaVm& JavaVm::Create(const Options& options) {
  std::lock_guard lock(createLock);
  if (instance) return *instance;
  const std::string library = options.library.empty() ? DefaultLibrary() : options.library;
  // Loaded here rather than linked, so a program that never asks for a VM runs without one.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw JavaError("cannot load the Java VM " + library + ": " + dlerror());
  auto create = reinterpret_cast<CreateJavaVM>(dlsym(handle, "JNI_CreateJavaVM"));
  if (create == nullptr) throw JavaError(library + " has no JNI_CreateJavaVM");

  std::vector<std::string> texts;
  std::string classPath;
  // Entries "a" and "b.jar" give "a:b.jar", with no leading colon.
  for (const std::string& entry : options.classPath) classPath += (classPath.empty() ? "" : ":") + entry;
  texts.push_back("-Djava.class.path=" + classPath);
  // The host keeps its own handling of SIGINT, SIGTERM and SIGQUIT.
  texts.push_back("-Xrs");
  texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
  std::vector<JavaVMOption> vmOptions;
  // The options point into the strings of `texts`, so nothing may be added to it from here until
  // the VM is created.
  for (std::string& t : texts) vmOptions.push_back({t.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option the VM does not know makes the start fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (const jint result = create(&vm, reinterpret_cast<void**>(&env), &args); result != JNI_OK) {
    throw JavaError("cannot start the Java VM (JNI_CreateJavaVM returned " + std::to_string(result) + ")");
  }
  // JNI_CreateJavaVM has attached this thread, so Env in the constructor returns at once and sets
  // up no Detacher.
  instance.emplace(vm);
  current = &*instance;
  return *instance;
}

JavaVm& JavaVm::Adopt(JavaVM* vm) {
  std::lock_guard lock(createLock);
  if (instance) return *instance;
  instance.emplace(vm);
  current = &*instance;
  return *instance;
}

JavaVm* JavaVm::FromPlatform() {
#if defined(__ANDROID__)
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (env == nullptr || env->GetJavaVM(&vm) != JNI_OK) return nullptr;
  return &Adopt(vm);
#else
  return nullptr;
#endif
}

JNIEnv* JavaVm::Env() {
  JNIEnv* env = nullptr;
  const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_OK) return env;
  if (state != JNI_EDETACHED) throw JavaError("the Java VM does not offer JNI 1.6");
  // A daemon thread does not keep the VM from ending.
  char name[] = "outpost native";
  JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
  if (AttachAsDaemon(vm_, &env, &args) != JNI_OK) throw JavaError("cannot attach this thread to the Java VM");
  // Built when a thread is first attached here and destroyed when that thread ends. Threads that
  // were already attached return above, so whoever attached them remains in charge of detaching.
  thread_local Detacher detacher;
  detacher.vm = vm_;
  return env;
}

jstring JavaVm::NewString(JNIEnv* env, std::string_view utf8) {
  const auto size = static_cast<jsize>(utf8.size());
  jbyteArray bytes = env->NewByteArray(size);
  Check(env, "a Java string");
  env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(utf8.data()));
  auto text = static_cast<jstring>(env->NewObject(stringClass_, stringFromBytes_, bytes, utf8_));
  // Freed before the check, which may throw; DeleteLocalRef is one of the calls JNI permits while
  // an exception is pending.
  env->DeleteLocalRef(bytes);
  Check(env, "a Java string");
  return text;
}

std::string JavaVm::ToUtf8(JNIEnv* env, jstring text) {
  std::optional<std::string> out = TryUtf8(env, text);
  if (!out) Check(env, "the text of a Java string");
  return out.value_or(std::string());
}

// Reports failure by an empty optional rather than through Check, because Check calls PendingText
// and PendingText calls this; throwing here would send a failing read round in a circle.
std::optional<std::string> JavaVm::TryUtf8(JNIEnv* env, jstring text) {
  if (text == nullptr) return std::string();
  auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, stringGetBytes_, utf8_));
  if (env->ExceptionCheck()) return std::nullopt;
  const jsize size = env->GetArrayLength(bytes);
  std::string out(static_cast<size_t>(size), '\0');
  env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(out.data()));
  env->DeleteLocalRef(bytes);
  return out;
}

std::string JavaVm::PendingText(JNIEnv* env) {
  static constexpr const char* kUnreadable = "a Java exception whose text could not be read";
  jthrowable thrown = env->ExceptionOccurred();
  // Must come before toString is called, since JNI forbids method calls while an exception is
  // pending. `thrown` still holds the exception.
  env->ExceptionClear();
  if (toString_ == nullptr) {  // the VM's own classes are not set up yet
    env->DeleteLocalRef(thrown);
    return kUnreadable;
  }
  auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString_));
  env->DeleteLocalRef(thrown);
  std::optional<std::string> out;
  if (!env->ExceptionCheck()) out = TryUtf8(env, text);
  if (text != nullptr) env->DeleteLocalRef(text);
  if (!out) {
    // Drops the second exception, raised by toString or by reading its text, so that none is
    // pending on return.
    env->ExceptionClear();
    return kUnreadable;
  }
  return *out;
}

void JavaVm::Check(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return;
  throw JavaError(std::string(what) + ": " + PendingText(env));
}

}  // namespace engine
