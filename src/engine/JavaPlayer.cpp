/*
 * Connects the Java player class to the engine in both directions. RegisterNatives binds the C++
 * SendMessage to the Java native method, after which Java calls arrive there and go on to
 * NativeMessages as UTF-8 text; CurrentActivity reads a static field of the same class.
 * RegisterNatives needs a VM that is already current.
 */
#include "engine/JavaPlayer.h"

#include "engine/JavaClass.h"
#include "engine/JavaError.h"
#include "engine/JavaVm.h"
#include "engine/NativeMessages.h"

namespace engine {

namespace {

// OutpostPlayer.SendMessage(String objectName, String method, String text): runs on the
// caller's Java thread; nothing C++ may escape into the VM.
jboolean JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring text) {
  JavaVm* vm = JavaVm::Current();
  if (vm == nullptr) return JNI_FALSE;
  try {
    std::string o = vm->ToUtf8(env, objectName);
    std::string m = vm->ToUtf8(env, method);
    std::string t = vm->ToUtf8(env, text);
    return NativeMessages::SendToRunning(std::move(o), std::move(m), std::move(t)) ? JNI_TRUE : JNI_FALSE;
  } catch (const JavaError& e) {
    // ToUtf8 clears the Java exception before it throws, so JNI may be used again here. The new
    // exception is raised in the Java caller once this function returns.
    if (jclass failure = env->FindClass("java/lang/IllegalStateException")) env->ThrowNew(failure, e.what());
    return JNI_FALSE;
  }
}

}  // namespace

void JavaPlayer::RegisterNatives() {
  JavaVm* vm = JavaVm::Current();
  if (vm == nullptr) throw JavaError("no Java VM runs in this process");
  JavaClass player(kClassName);
  JNIEnv* env = vm->Env();
  // The JDK's jni.h declares these fields as plain char*, so writable arrays stand in for
  // literals.
  char name[] = "SendMessage";
  char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";
  JNINativeMethod methods[] = {{name, signature, reinterpret_cast<void*>(&SendMessage)}};
  env->RegisterNatives(player.get(), methods, 1);
  vm->Check(env, std::string(kClassName) + ".SendMessage");
}

JavaObject JavaPlayer::CurrentActivity() {
  return JavaClass(kClassName).GetStatic<JavaObject>("currentActivity", "Landroid/app/Activity;");
}

}  // namespace engine
