/*
 * Looks the class up once and holds it by a global reference.
 */
#include "engine/JavaClass.h"

namespace engine {

JavaClass::JavaClass(std::string_view name) : name_(name), class_(JavaObject::Adopt(java_detail::FindClass(name))) {}

}  // namespace engine
