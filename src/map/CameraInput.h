#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/EventChannel.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/ObjectRef.h"
#include "engine/PointerEventData.h"

// What the map's and the battlefield's camera input share: the user interface's raycaster and
// event system, found by their tags ("Canvas", "EventSystem") when the component starts; the
// tenth of a second after a two-finger frame in which single-pointer input is ignored; and the
// test whether the pointer is over the user interface.
class CameraInput : public engine::Component {
 public:
  void Start() override;

  engine::ObjectRef<engine::GraphicRaycaster> graphic_raycaster;
  engine::ObjectRef<engine::EventSystem> event_system;
  double multi_touch_time = 0;  // game time of the last frame with two or more touches

 protected:
  // Two or more touches send `multiTouchEvent` with the first two and end the frame's input,
  // as does the tenth of a second after them: false then.
  bool SinglePointerFrame(const char* multiTouchEvent);
  // The user-interface elements under the pointer (none without a canvas raycaster).
  std::vector<engine::RaycastResult> InterfaceHits() const;
  // Windows, macOS or a Linux desktop: moves count without a button.
  static bool DesktopBuild();
  static void Send(const char* name, std::vector<engine::EventChannel::Arg> args);
};
