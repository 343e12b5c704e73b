#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// A flying arrow: from `from` to `to` (in its parent's space) in `span_time` seconds, along an
// arc on the negative z side whose height is `fixed_height` when that is below 0, else the
// distance times `height_rate`. Set up by Utils.ShowArrow; it flies in the fixed steps and
// stays where its last step put it. Its object needs a trail renderer (the trail lasts 80 % of
// the flight).
class Arrow : public engine::Component {
 public:
  engine::Vector3 from;
  engine::Vector3 to;
  float span_time = 0.5f;
  float height_rate = 0.3f;
  float fixed_height = 0;
  float dTime = 0;
  float len = 0;
  float height = 0;
  bool is_end = false;

  void Start() override;
  void FixedUpdate() override;
};
