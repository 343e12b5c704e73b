#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Rect.h"
#include "engine/Task.h"
#include "engine/TaskScheduler.h"
#include "engine/Texture.h"

// Makes a share picture: a grab of the screen, a background picture from an archive over it
// and a code image (a QR code, say) scaled into its place, written as PNG to the data area.
// The component lives on an object "CaptureTexture" of its own only while a picture is made.
class CaptureTexture : public engine::Component {
 public:
  static engine::ObjectRef<CaptureTexture> instance;
  static engine::TaskId share_task;

  // The component, made (on a new object "CaptureTexture") when there is none.
  static CaptureTexture& Instance();
  static bool IsRun() { return static_cast<bool>(instance); }

  // A new RGBA texture of the same size and pixels, through a render target.
  static std::shared_ptr<engine::Texture> TextureToTexture2D(const engine::Texture& texture);
  // A new texture of the given size and the source's format: pixel (j, i) is the source's
  // bilinear sample at (j / targetWidth, i / targetHeight); applied.
  static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, int targetWidth, int targetHeight);

  // Starts the share picture (see the class comment) and keeps its task in share_task.
  void TextureTwoTransToOne(engine::Rect rect, std::string bgImgPath, std::string bgImgName, std::string bgModuleName,
                            std::shared_ptr<engine::Texture> tex, engine::Rect loadRect, std::string name);

 private:
  engine::Task SharePicture(engine::Rect rect, std::string bgImgPath, std::string bgImgName, std::string bgModuleName,
                            std::shared_ptr<engine::Texture> tex, engine::Rect loadRect, std::string name);
};
