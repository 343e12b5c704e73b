#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <jni.h>

namespace engine {

// The process's Java VM: on Android the one SDL runs in (Adopt), elsewhere one created here
// (Create), for the tests and for desktop runs that want one. A VM cannot be made twice in a
// process, so it is kept until the process ends. Every thread may use it: Env() attaches a
// thread that is not attached yet, and the thread is detached again when it ends.
class JavaVm {
 public:
  struct Options {
    std::string library;                 // libjvm to load; empty: DefaultLibrary()
    std::vector<std::string> classPath;  // folders and jars
    std::vector<std::string> vmOptions;  // further options ("-Xmx64m")
  };

  // The VM of this process, or null while there is none.
  static JavaVm* Current();
  // Loads libjvm and starts a VM; a second call returns the first VM. Throws JavaError.
  static JavaVm& Create(const Options& options);
  // Uses a VM the platform made.
  static JavaVm& Adopt(JavaVM* vm);
  // The VM the platform runs the program in (Android: SDL's), adopted; null where there is
  // none (a desktop).
  static JavaVm* FromPlatform();
  // libjvm of the JDK found at build time, or of $JAVA_HOME when that is set.
  static std::string DefaultLibrary();

  // The calling thread's JNI environment; throws JavaError when the thread cannot attach.
  JNIEnv* Env();

  // Text between UTF-8 and Java strings. Ill-formed UTF-8 becomes U+FFFD there, and an unpaired
  // surrogate '?' here (Java's own UTF-8 coder does both). A null string reads as "".
  jstring NewString(JNIEnv* env, std::string_view utf8);
  std::string ToUtf8(JNIEnv* env, jstring text);

  // Turns a pending Java exception into a JavaError "what: <exception>"; nothing when none is
  // pending.
  void Check(JNIEnv* env, std::string_view what);

  JavaVM* vm() const { return vm_; }

  explicit JavaVm(JavaVM* vm);
  JavaVm(const JavaVm&) = delete;
  JavaVm& operator=(const JavaVm&) = delete;

 private:
  std::string PendingText(JNIEnv* env);
  // The text, or none when reading it raised (the exception is left pending).
  std::optional<std::string> TryUtf8(JNIEnv* env, jstring text);

  JavaVM* vm_;
  jclass stringClass_ = nullptr;
  jmethodID stringFromBytes_ = nullptr;
  jmethodID stringGetBytes_ = nullptr;
  jmethodID toString_ = nullptr;
  jobject utf8_ = nullptr;
};

}  // namespace engine
