/*
 * Picks the backend from the Java VM pointer at the moment of the call, so a VM must be current
 * before it; each call makes a new object.
 */
#include "platform/PlatformBackend.h"

#include "engine/JavaVm.h"
#include "platform/Bridge_android.h"
#include "platform/DesktopPlatform.h"

std::shared_ptr<PlatformBackend> PlatformBackend::Choose(const std::string& answerObject) {
  std::shared_ptr<PlatformBackend> chosen;
  if (engine::JavaVm::Current() != nullptr) {
    chosen = std::make_shared<Bridge_android>();
  } else {
    chosen = std::make_shared<DesktopPlatform>(answerObject);
  }
  return chosen;
}
