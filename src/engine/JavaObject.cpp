/*
 * Manages one global reference per non-null JavaObject: Adopt trades a local reference for it,
 * copying makes another to the same Java object, moving hands it over, and Release deletes it.
 * Each step fetches the environment of the calling thread, so an object may be destroyed on a
 * different thread from the one that made it.
 */
#include "engine/JavaObject.h"

#include "engine/JavaError.h"
#include "engine/JavaVm.h"

namespace engine {

namespace {
JNIEnv* EnvOrNull() {
  JavaVm* vm = JavaVm::Current();
  if (vm == nullptr) return nullptr;
  try {
    return vm->Env();
  } catch (const JavaError&) {
    return nullptr;  // a thread that cannot attach cannot free either; the VM keeps the object
  }
}
}  // namespace

JavaObject JavaObject::Adopt(jobject local) {
  JavaObject object;
  if (local == nullptr) return object;
  JNIEnv* env = EnvOrNull();
  if (env == nullptr) throw JavaError("no Java VM runs in this process");
  object.ref_ = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  return object;
}

JavaObject::~JavaObject() { Release(); }

JavaObject::JavaObject(const JavaObject& other) {
  if (other.ref_ == nullptr) return;
  if (JNIEnv* env = EnvOrNull()) ref_ = env->NewGlobalRef(other.ref_);
}

JavaObject& JavaObject::operator=(const JavaObject& other) {
  if (this != &other) {
    // The copy is made before the old reference is released by the move assignment.
    JavaObject copy(other);
    *this = std::move(copy);
  }
  return *this;
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
  if (this != &other) {
    Release();
    ref_ = other.ref_;
    other.ref_ = nullptr;
  }
  return *this;
}

void JavaObject::Release() {
  if (ref_ == nullptr) return;
  if (JNIEnv* env = EnvOrNull()) env->DeleteGlobalRef(ref_);
  // Nulled so that a second Release does nothing.
  ref_ = nullptr;
}

}  // namespace engine
