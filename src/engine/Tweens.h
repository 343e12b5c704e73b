#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class AnchoredPlacement;
class Log;
class Material;
class SpriteRenderer;
class Transform;

// Runs the tweens of a run: each frame, after the updates, every playing tween moves on by the
// frame's game time (or real time) and those that completed or were killed are dropped. The
// shortcuts make the usual tweens of engine objects, each targeting its object.
class Tweens {
 public:
  explicit Tweens(Log& log) : log_(log) {}

  // Runs `tween` from the next frame on.
  std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);
  std::shared_ptr<Sequence> NewSequence();
  // The tween is run by a sequence from now on, not here.
  void Adopt(const Tween& tween);

  void Update(float gameSeconds, float realSeconds);
  // Kills the tweens of `target` (completing them first with `complete`); how many.
  int Kill(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  size_t playingCount() const;

  // A float from `from` to `to` through `set`.
  std::shared_ptr<Tween> To(float from, float to, float duration, std::function<void(float)> set);
  std::shared_ptr<Tween> DOColor(SpriteRenderer& renderer, const Color& to, float duration);
  std::shared_ptr<Tween> DOFade(SpriteRenderer& renderer, float alpha, float duration);
  std::shared_ptr<Tween> DOColor(const std::shared_ptr<Material>& material, const Color& to, float duration);
  std::shared_ptr<Tween> DOMove(Transform& transform, Vector3 to, float duration, bool local = false);
  std::shared_ptr<Tween> DOScale(Transform& transform, Vector3 to, float duration);
  std::shared_ptr<Tween> DORotate(Transform& transform, Vector3 euler, float duration, bool local = false);
  // The anchored position of a user-interface element (its transform).
  std::shared_ptr<Tween> DOAnchorPos(Transform& element, Vector2 to, float duration, bool snapping = false);

 private:
  Log& log_;
  std::vector<std::shared_ptr<Tween>> running_;
  std::vector<std::shared_ptr<Tween>> added_;
};

}  // namespace engine
