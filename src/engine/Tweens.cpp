/*
 * Keeps the active tweens and moves them on once per Update, and builds ready-made tweens for
 * properties of engine objects. New tweens wait in added_ and join running_ at the start of the
 * next Update; killing and counting look at both lists. An object shortcut gives its tween two
 * callbacks that share a heap-held start value: the first fills it when the tween starts, the
 * second blends from it to the target value. Killing does not unlist a tween; the sweep that ends
 * Update does.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/AnchoredPlacement.h"
#include "engine/ErrorReport.h"
#include "engine/Material.h"
#include "engine/ObjectRef.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// A tween of an engine object: it ends quietly once the object has gone.
template <class T>
std::function<bool()> Alive(T& object) {
  return [ref = ObjectRef<T>(object)] { return static_cast<bool>(ref); };
}
}  // namespace

std::shared_ptr<Tween> Tweens::Add(std::shared_ptr<Tween> tween) {
  added_.push_back(tween);
  return tween;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>(*this);
  Add(s);
  return s;
}

void Tweens::Adopt(const Tween& tween) {
  auto same = [&](const std::shared_ptr<Tween>& t) { return t.get() == &tween; };
  // The tween may be waiting or already running, so both lists are searched, by address; one found
  // in neither changes nothing. The caller needs its own shared_ptr, as this erase may release the
  // last one.
  std::erase_if(running_, same);
  std::erase_if(added_, same);
}

void Tweens::Update(float gameSeconds, float realSeconds) {
  running_.insert(running_.end(), added_.begin(), added_.end());
  added_.clear();
  // A copy: callbacks may add or kill tweens.
  const std::vector<std::shared_ptr<Tween>> now = running_;
  // Tweens added by a callback land in added_ and wait for the next Update; one killed earlier in
  // this pass is skipped by the test below.
  for (const auto& t : now) {
    if (!t->IsActive()) continue;
    // Asked before Advance, whose callbacks would use the missing object.
    if (t->targetGone()) {
      t->Kill();
      continue;
    }
    try {
      t->Advance(t->independentUpdate() ? realSeconds : gameSeconds);
      if (t->IsComplete() && t->autoKill()) t->Kill();
    } catch (const std::exception& e) {
      // A tween whose callback throws is ended and logged, and the loop goes on with the others.
      t->Kill();
      LogEscapedException(log_, e);
    }
  }
  std::erase_if(running_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

int Tweens::Kill(const void* target, bool complete) {
  int count = 0;
  // Tweens without a target hold null, so a null `target` matches them. added_ is copied after
  // running_ is done, so a tween that a kill callback adds for the same target is killed and
  // counted too.
  for (auto* list : {&running_, &added_}) {
    const std::vector<std::shared_ptr<Tween>> now = *list;
    for (const auto& t : now) {
      if (t->target() != target || !t->IsActive()) continue;
      t->Kill(complete);
      ++count;
    }
  }
  return count;
}

int Tweens::KillAll(bool complete) {
  int count = 0;
  for (auto* list : {&running_, &added_}) {
    const std::vector<std::shared_ptr<Tween>> now = *list;
    for (const auto& t : now) {
      if (!t->IsActive()) continue;
      t->Kill(complete);
      ++count;
    }
  }
  return count;
}

size_t Tweens::playingCount() const {
  size_t n = 0;
  for (auto* list : {&running_, &added_}) {
    for (const auto& t : *list) n += t->IsPlaying();
  }
  return n;
}

// The start value is given, so there is no begin callback. No target is set here; the caller must
// set one for Kill to find the tween by object. An overshooting easing passes `to`: from 0 to 10,
// a k of 1.1 sets 11.
std::shared_ptr<Tween> Tweens::To(float from, float to, float duration, std::function<void(float)> set) {
  return Add(std::make_shared<Tween>(duration, nullptr, [from, to, set = std::move(set)](float k) {
    set(Mathf::LerpUnclamped(from, to, k));
  }));
}

std::shared_ptr<Tween> Tweens::DOColor(SpriteRenderer& renderer, const Color& to, float duration) {
  // Held by both callbacks: begin writes the colour, apply reads it. Reading it at the start lets
  // a delayed tween begin from the colour the renderer has by then.
  auto start = std::make_shared<Color>();
  ObjectRef<SpriteRenderer> ref(renderer);
  auto t = std::make_shared<Tween>(
      duration, [ref, start] { *start = ref->color(); },
      [ref, start, to](float k) { ref->SetColor(Color::LerpUnclamped(*start, to, k)); });
  t->SetTarget(&renderer, Alive(renderer));
  return Add(t);
}

std::shared_ptr<Tween> Tweens::DOFade(SpriteRenderer& renderer, float alpha, float duration) {
  auto start = std::make_shared<float>();
  ObjectRef<SpriteRenderer> ref(renderer);
  auto t = std::make_shared<Tween>(
      duration, [ref, start] { *start = ref->color().a; },
      [ref, start, alpha](float k) {
        // The colour is read afresh each time, so red, green and blue set elsewhere during the
        // fade are kept.
        Color c = ref->color();
        c.a = Mathf::LerpUnclamped(*start, alpha, k);
        ref->SetColor(c);
      });
  t->SetTarget(&renderer, Alive(renderer));
  return Add(t);
}

std::shared_ptr<Tween> Tweens::DOColor(const std::shared_ptr<Material>& material, const Color& to, float duration) {
  if (!material) throw std::invalid_argument("DOColor needs a material");
  auto start = std::make_shared<Color>();
  auto t = std::make_shared<Tween>(
      duration, [material, start] { *start = material->color(); },
      [material, start, to](float k) { material->SetColor(Color::LerpUnclamped(*start, to, k)); });
  // No alive test here: the callbacks own the material through shared_ptr, so it lasts as long as
  // they do.
  t->SetTarget(material.get());
  return Add(t);
}

std::shared_ptr<Tween> Tweens::DOMove(Transform& transform, Vector3 to, float duration, bool local) {
  auto start = std::make_shared<Vector3>();
  ObjectRef<Transform> ref(transform);
  // `local` picks the same space for reading the start and for writing; mixing them would make a
  // child of a moved parent jump.
  auto t = std::make_shared<Tween>(
      duration, [ref, start, local] { *start = local ? ref->localPosition() : ref->position(); },
      [ref, start, to, local](float k) {
        const Vector3 p = Vector3::LerpUnclamped(*start, to, k);
        local ? ref->SetLocalPosition(p) : ref->SetPosition(p);
      });
  t->SetTarget(&transform, Alive(transform));
  return Add(t);
}

std::shared_ptr<Tween> Tweens::DOScale(Transform& transform, Vector3 to, float duration) {
  auto start = std::make_shared<Vector3>();
  ObjectRef<Transform> ref(transform);
  auto t = std::make_shared<Tween>(
      duration, [ref, start] { *start = ref->localScale(); },
      [ref, start, to](float k) { ref->SetLocalScale(Vector3::LerpUnclamped(*start, to, k)); });
  t->SetTarget(&transform, Alive(transform));
  return Add(t);
}

std::shared_ptr<Tween> Tweens::DORotate(Transform& transform, Vector3 euler, float duration, bool local) {
  auto start = std::make_shared<Quaternion>();
  // Only the end orientation is kept, so full turns are lost: 360 about one axis ends where 0
  // does.
  const Quaternion to = Quaternion::Euler(euler);
  ObjectRef<Transform> ref(transform);
  auto t = std::make_shared<Tween>(
      duration, [ref, start, local] { *start = local ? ref->localRotation() : ref->rotation(); },
      [ref, start, to, local](float k) {
        const Quaternion q = Quaternion::SlerpUnclamped(*start, to, k);
        local ? ref->SetLocalRotation(q) : ref->SetRotation(q);
      });
  t->SetTarget(&transform, Alive(transform));
  return Add(t);
}

std::shared_ptr<Tween> Tweens::DOAnchorPos(Transform& element, Vector2 to, float duration, bool snapping) {
  if (dynamic_cast<AnchoredPlacement*>(&element) == nullptr) {
    throw std::invalid_argument("only a user-interface element has an anchored position to tween");
  }
  auto start = std::make_shared<Vector2>();
  ObjectRef<Transform> ref(element);
  auto placement = [ref]() -> AnchoredPlacement& { return dynamic_cast<AnchoredPlacement&>(*ref); };
  auto t = std::make_shared<Tween>(
      duration, [placement, start] { *start = placement().anchoredPosition(); },
      [placement, start, to, snapping](float k) {
        Vector2 p = Vector2::LerpUnclamped(*start, to, k);
        // Only the written value is rounded and the start stays exact, so rounding does not add up
        // over frames: 3.4 becomes 3, 2.5 becomes 3.
        if (snapping) p = {std::round(p.x), std::round(p.y)};
        placement().SetAnchoredPosition(p);
      });
  t->SetTarget(&element, Alive(element));
  return Add(t);
}

}  // namespace engine
