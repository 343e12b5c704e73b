/*
 * Builds one picture from three layers and saves it as PNG, and also offers two texture helpers, a
 * copy and a scaler. TextureTwoTransToOne checks its input and starts SharePicture, which waits
 * for the end of the frame, reads the screen, writes the background and then the scaled code image
 * over it, and saves the result. The order of the layers matters, because a later one replaces the
 * pixels below it. The static instance marks a picture in progress; the task clears it and
 * destroys the component's object as its last step.
 */
#include "ui/CaptureTexture.h"

#include <filesystem>
#include <stdexcept>

#include "bundles/AssetBundleMgr.h"
#include "engine/Engine.h"
#include "engine/RenderTarget.h"
#include "ui/CaptureMgr.h"

engine::ObjectRef<CaptureTexture> CaptureTexture::instance;
engine::TaskId CaptureTexture::share_task = 0;

CaptureTexture& CaptureTexture::Instance() {
  if (!instance) instance = &engine::Engine::Current().scene().CreateObject("CaptureTexture").AddComponent<CaptureTexture>();
  return *instance;
}

std::shared_ptr<engine::Texture> CaptureTexture::TextureToTexture2D(const engine::Texture& texture) {
  engine::Graphics& g = engine::Engine::Current().graphics();
  auto rt = std::make_shared<engine::RenderTarget>(texture.width(), texture.height(), 32);
  g.Blit(texture, *rt);
  const std::shared_ptr<engine::RenderTarget> previous = g.activeRenderTarget();
  // ReadPixels reads the active target, so the copy in rt has to be active during the read; the
  // previous target returns before rt is released.
  g.SetActiveRenderTarget(rt);
  auto copy = std::make_shared<engine::Texture>(texture.width(), texture.height(), engine::TextureFormat::RGBA32, false);
  copy->ReadPixels({0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())}, 0, 0);
  copy->Apply();
  g.SetActiveRenderTarget(previous);
  rt->Release();
  return copy;
}

std::shared_ptr<engine::Texture> CaptureTexture::ScaleTexture(const engine::Texture& source, int targetWidth,
                                                              int targetHeight) {
  auto scaled = std::make_shared<engine::Texture>(targetWidth, targetHeight, source.format(), false);
  const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
  for (int i = 0; i < targetHeight; ++i) {
    for (int j = 0; j < targetWidth; ++j) {
      // The division is by the full size, so a target width of 4 samples the source at 0, 0.25,
      // 0.5 and 0.75, and not at 1.
      scaled->SetPixel(j, i, source.GetPixelBilinear(static_cast<float>(j) / w, static_cast<float>(i) / h));
    }
  }
  scaled->Apply();
  return scaled;
}

void CaptureTexture::TextureTwoTransToOne(engine::Rect rect, std::string bgImgPath, std::string bgImgName,
                                          std::string bgModuleName, std::shared_ptr<engine::Texture> tex,
                                          engine::Rect loadRect, std::string name) {
  // Checked before the task starts, so the caller gets the error from this call and not a frame
  // later inside the task.
  if (!tex) throw std::invalid_argument("TextureTwoTransToOne needs a code image");
  share_task = StartTask(SharePicture(rect, std::move(bgImgPath), std::move(bgImgName), std::move(bgModuleName),
                                      std::move(tex), loadRect, std::move(name)));
}

engine::Task CaptureTexture::SharePicture(engine::Rect rect, std::string bgImgPath, std::string bgImgName,
                                          std::string bgModuleName, std::shared_ptr<engine::Texture> tex,
                                          engine::Rect loadRect, std::string name) {
  co_await engine::EndOfFrame{};
  engine::Engine& e = engine::Engine::Current();
  // The screen's pixels in the rectangle.
  engine::Texture picture(static_cast<int>(rect.width), static_cast<int>(rect.height), engine::TextureFormat::RGB24, false);
  const std::shared_ptr<engine::RenderTarget> previous = e.graphics().activeRenderTarget();
  e.graphics().SetActiveRenderTarget(nullptr);
  picture.ReadPixels(rect, 0, 0);
  e.graphics().SetActiveRenderTarget(previous);
  picture.Apply();
  // The background over it, pixel for pixel from the corner.
  auto* background = dynamic_cast<engine::Texture*>(AssetBundleMgr::GetAsset(bgImgPath, bgImgName, bgModuleName));
  // The cast gives null both for an asset that was not found and for one of another type.
  if (background == nullptr) {
    throw std::runtime_error("the share picture's background " + bgImgPath + " (" + bgImgName + ") is missing or not a texture");
  }
  // Pixels are replaced, not blended: a transparent background pixel does not let the screen show
  // through. The screen remains only where the background does not reach.
  for (int y = 0; y < background->height(); ++y) {
    for (int x = 0; x < background->width(); ++x) picture.SetPixel(x, y, background->GetPixel(x, y));
  }
  picture.Apply();
  // The code image, scaled to its place.
  tex = ScaleTexture(*tex, static_cast<int>(loadRect.width), static_cast<int>(loadRect.height));
  // Fractions are cut off: a loadRect.x of 40.6 puts the code image's first column at x 40.
  const int ox = static_cast<int>(loadRect.x), oy = static_cast<int>(loadRect.y);
  for (int y = 0; y < tex->height(); ++y) {
    for (int x = 0; x < tex->width(); ++x) picture.SetPixel(x + ox, y + oy, tex->GetPixel(x, y));
  }
  picture.Apply();
  CaptureMgr::WriteFile((std::filesystem::path(e.paths().persistentDataPath()) / name).string(), picture.EncodeToPNG());
  e.log().Info("保存图片成功" + name);
  // Done: the task ends here (stopping it from inside would end the frame it runs in), and the
  // object and the instance go.
  share_task = {};
  // The pointer is taken before Reset, since the object can't be reached through the instance
  // afterwards. IsRun is already false when Destroy is called.
  CaptureTexture* component = instance.get();
  instance.Reset();
  if (component != nullptr) e.scene().Destroy(&component->sceneObject());
}
