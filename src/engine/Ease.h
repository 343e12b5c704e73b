#pragma once

namespace engine {

// Easing curves, numbered as the tweening scripts know them.
enum class Ease {
  Unset = 0,
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for a time fraction t in 0..1 (0 and 1 map to themselves).
float Evaluate(Ease ease, float t);

}  // namespace engine
