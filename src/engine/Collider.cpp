/*
 * Ties each collider's registration to its lifetime, so the engine's Physics must outlive it.
 */
#include "engine/Collider.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

Collider::Collider() : physics_(Engine::Current().physics()) { physics_.Add(this); }
Collider::~Collider() { physics_.Remove(this); }

}  // namespace engine
