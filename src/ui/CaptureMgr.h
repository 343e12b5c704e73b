#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ObjectRef.h"
#include "engine/Rect.h"
#include "engine/RenderTarget.h"
#include "engine/Task.h"
#include "engine/Texture.h"

// Pictures of the screen, of a camera's view and of textures, saved as PNG files. The two
// tasks wait for the end of the frame, so the frame's drawing is complete when they read.
class CaptureMgr {
 public:
  // A screenshot of the whole screen, written at the end of the frame; a relative name is
  // placed in the data area.
  static void CaptureByPlatform(const std::string& mFileName);
  // Through a render target of the texture's size, so any texture can be saved; true.
  static bool SaveTextureToPNG(const engine::Texture& inputTex, const std::string& filePath);
  // All of the render target, read while it is the active one; true. A file that cannot be
  // written raises std::runtime_error.
  static bool SaveRenderTextureToPNG(const std::shared_ptr<engine::RenderTarget>& rt, const std::string& filePath);
  // Tasks for a component's task runner.
  static engine::Task CaptureByRectEnum(engine::Rect mRect, std::string mFileName);
  static engine::Task CaptureByCamera(engine::ObjectRef<engine::Camera> mCamera, engine::Rect mRect, std::string mFileName);

  // Writes bytes to a file, replacing it; raises std::runtime_error when it cannot.
  static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};
