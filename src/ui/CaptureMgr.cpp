/*
 * Turns pixels of the screen, a camera or a texture into PNG bytes and writes them to disk.
 * CaptureByPlatform hands the whole job to the engine; the other captures end in WriteFile.
 * ReadPixels takes its pixels from the active render target, which is shared engine state, so
 * these methods switch it before they read and set it again afterwards.
 */
#include "ui/CaptureMgr.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Engine.h"

void CaptureMgr::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open ends here too: the stream keeps its error state, the write does nothing and this
  // check throws.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void CaptureMgr::CaptureByPlatform(const std::string& mFileName) {
  engine::Engine& e = engine::Engine::Current();
  const std::filesystem::path path(mFileName);
  e.graphics().CaptureScreenshot(path.is_absolute() ? mFileName
                                                    : (std::filesystem::path(e.paths().persistentDataPath()) / path).string());
}

bool CaptureMgr::SaveTextureToPNG(const engine::Texture& inputTex, const std::string& filePath) {
  auto rt = std::make_shared<engine::RenderTarget>(inputTex.width(), inputTex.height(), 0);
  engine::Engine::Current().graphics().Blit(inputTex, *rt);
  // A failure in here arrives as an exception, so the returned value, which can only be true, is
  // not looked at.
  SaveRenderTextureToPNG(rt, filePath);
  rt->Release();
  return true;
}

bool CaptureMgr::SaveRenderTextureToPNG(const std::shared_ptr<engine::RenderTarget>& rt, const std::string& filePath) {
  if (!rt) throw std::invalid_argument("SaveRenderTextureToPNG needs a render texture");
  engine::Graphics& g = engine::Engine::Current().graphics();
  const std::shared_ptr<engine::RenderTarget> previous = g.activeRenderTarget();
  g.SetActiveRenderTarget(rt);
  std::vector<uint8_t> png;
  {
    engine::Texture picture(rt->width(), rt->height(), engine::TextureFormat::RGBA32, false);
    picture.ReadPixels({0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())}, 0, 0);
    png = picture.EncodeToPNG();
  }
  // Put back before the file is written, so that a write error does not leave rt as the active
  // target.
  g.SetActiveRenderTarget(previous);
  WriteFile(filePath, png);
  return true;
}

engine::Task CaptureMgr::CaptureByRectEnum(engine::Rect mRect, std::string mFileName) {
  co_await engine::EndOfFrame{};
  engine::Texture picture(static_cast<int>(mRect.width), static_cast<int>(mRect.height), engine::TextureFormat::RGB24,
                          false);
  engine::Graphics& g = engine::Engine::Current().graphics();
  const std::shared_ptr<engine::RenderTarget> previous = g.activeRenderTarget();
  // With no render target set, ReadPixels reads the screen itself.
  g.SetActiveRenderTarget(nullptr);
  picture.ReadPixels(mRect, 0, 0);
  g.SetActiveRenderTarget(previous);
  picture.Apply();
  WriteFile(mFileName, picture.EncodeToPNG());
}

engine::Task CaptureMgr::CaptureByCamera(engine::ObjectRef<engine::Camera> mCamera, engine::Rect mRect,
                                         std::string mFileName) {
  co_await engine::EndOfFrame{};
  engine::Graphics& g = engine::Engine::Current().graphics();
  auto rt = std::make_shared<engine::RenderTarget>(static_cast<int>(mRect.width), static_cast<int>(mRect.height), 0);
  // Render draws into rt at once because of this line. The camera is detached again below, before
  // rt is released, so it does not keep a released target.
  mCamera->SetTargetTexture(rt);
  mCamera->Render();
  g.SetActiveRenderTarget(rt);
  engine::Texture picture(static_cast<int>(mRect.width), static_cast<int>(mRect.height), engine::TextureFormat::RGBA32,
                          false);
  picture.ReadPixels(mRect, 0, 0);
  picture.Apply();
  mCamera->SetTargetTexture(nullptr);
  g.SetActiveRenderTarget(nullptr);
  rt->Release();
  WriteFile(mFileName, picture.EncodeToPNG());
}
