/*
 * Renders a tiny known scene, captures it in several ways and checks single pixels of the saved
 * PNG files. ShareRun builds the scene and a scrambled archive holding the background, so pixel
 * positions can be worked out by hand. Captures are requested first and carried out when the
 * engine steps, so files are read only after a step. Pixel rows count from the bottom.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "ui/CaptureMgr.h"
#include "ui/CaptureTexture.h"
#include "ui/UtilsFixture.h"

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Texture;

namespace {

std::shared_ptr<Texture> Load(const std::filesystem::path& file) {
  const std::string bytes = testing_support::ReadFile(file);
  return Texture::FromImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// A run whose screen (32 × 16) shows a red square (x 26 to 29) on grey, with a background picture in the
// archive "share/bg" (asset "bg") of module main.
struct ShareRun {
  // Declared before the engine reference because members are initialised in this order and the
  // reference is taken from it.
  std::unique_ptr<ui_test::AtlasRun> run;
  engine::Engine& e;
  explicit ShareRun(int backgroundWidth, int backgroundHeight)
      : run(std::make_unique<ui_test::AtlasRun>(*ui_test::CoordinateAtlas(2, 2))), e(*run->engine) {
    e.screen().SetSize(32, 16);
    SceneObject& eye = e.scene().CreateObject("eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // Half the view's height: 16 units over 16 pixels, so one unit is one pixel. With the camera
    // centred on (16, 8), world (0, 0) falls on the bottom-left corner of the screen.
    camera.SetOrthographicSize(8);
    camera.SetBackgroundColor(Color::gray());
    eye.transform().SetPosition({16, 8, -1});
    auto red = std::make_shared<Texture>(4, 4);
    for (int i = 0; i < 16; ++i) red->SetPixel32(i % 4, i / 4, {255, 0, 0, 255});
    SceneObject& square = e.scene().CreateObject("square");
    square.transform().SetPosition({26, 4, 0});
    // With the pivot at the corner and one pixel per unit, the square covers x 26 to 29 and y 4 to
    // 7.
    square.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Create(red, {0, 0, 4, 4}, {0, 0}, 1));
    Texture background(backgroundWidth, backgroundHeight);
    for (int y = 0; y < backgroundHeight; ++y) {
      for (int x = 0; x < backgroundWidth; ++x) background.SetPixel32(x, y, {0, 0, 200, 255});
    }
    engine::ArchiveWriter w;
    w.Add("bg", engine::AssetKind::Texture, background.EncodeToPNG());
    std::vector<uint8_t> bytes = w.Finish();
    // Scrambled in place after the archive is finished, with the key the test run uses; otherwise
    // the loader could not read it.
    DESEncrypt::Apply(bytes.data(), bytes.size(), ui_test::kKey);
    // Module, archive name and extension form the path, so "share/bg" of main is found at
    // File/main/share/bg.vbn.
    testing_support::WriteFile(run->engine.packageDir() / "File" / "main" / "share" / "bg.vbn",
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
};

// A 2 × 2 checker with black at bottom-left and top-right. Its asymmetry would show a flipped or
// shifted copy.
std::shared_ptr<Texture> CodeImage() {
  auto code = std::make_shared<Texture>(2, 2);
  code->SetPixel32(0, 0, {0, 0, 0, 255});
  code->SetPixel32(1, 0, {255, 255, 255, 255});
  code->SetPixel32(0, 1, {255, 255, 255, 255});
  code->SetPixel32(1, 1, {0, 0, 0, 255});
  return code;
}

TEST(CaptureTexture, ScaleTextureSamplesBilinearlyAtTheTargetsFractions) {
  testing_support::TestEngine e;
  Texture source(2, 2, engine::TextureFormat::RGB24);
  source.SetPixel(0, 0, Color::black());
  source.SetPixel(1, 0, Color::white());
  source.SetPixel(0, 1, Color::red());
  source.SetPixel(1, 1, Color::blue());
  auto scaled = CaptureTexture::ScaleTexture(source, 4, 4);
  EXPECT_EQ(scaled->format(), engine::TextureFormat::RGB24) << "the source's format";
  // Target column 1 of 4 samples the source at 1/4 and column 2 at 2/4. The expected colour goes
  // through Color32 because the result is stored in 8 bits a channel.
  EXPECT_EQ(scaled->GetPixel(1, 0), Color32::From(source.GetPixelBilinear(0.25f, 0)).ToColor());
  EXPECT_EQ(scaled->GetPixel(2, 0), Color32::From(source.GetPixelBilinear(0.5f, 0)).ToColor());
  auto copy = CaptureTexture::TextureToTexture2D(source);
  EXPECT_EQ(copy->format(), engine::TextureFormat::RGBA32);
  // Only the format changes in this copy; the pixels stay equal.
  EXPECT_EQ(copy->GetPixels32(), source.GetPixels32());
}

TEST(CaptureTexture, TheSharePictureIsTheGrabUnderTheBackgroundAndTheCodeImage) {
  ShareRun s(24, 16);  // covers the left 24 of the grabbed 32
  // Asked before Instance() is first used, since that call creates the running object.
  EXPECT_FALSE(CaptureTexture::IsRun());
  CaptureTexture::Instance().TextureTwoTransToOne({0, 0, 32, 16}, "share/bg", "bg", "main", CodeImage(), {2, 3, 4, 4},
                                                  "share.png");
  EXPECT_TRUE(CaptureTexture::IsRun());
  // One step is enough to grab the screen, lay the pictures over it, save the file and remove the
  // object.
  s.run->engine.Step();
  EXPECT_FALSE(CaptureTexture::IsRun());
  EXPECT_TRUE(s.run->engine.Logged("保存图片成功share.png"));
  EXPECT_EQ(s.e.scene().Find("CaptureTexture"), nullptr);
  auto picture = Load(s.run->engine.dataDir() / "share.png");
  EXPECT_EQ(picture->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(picture->width(), 32);
  EXPECT_EQ(picture->GetPixel32(10, 10), (Color32{0, 0, 200, 255})) << "the background";
  // x 27 lies past the background's 24 columns and inside the red square, so the grabbed screen
  // shows.
  EXPECT_EQ(picture->GetPixel32(27, 5), (Color32{255, 0, 0, 255})) << "the screen beside it";
  // Column 25 is past the background but left of the square, which leaves the camera's grey: 0.5
  // becomes 128.
  EXPECT_EQ(picture->GetPixel32(25, 12), (Color32{128, 128, 128, 255}));
  // The code image, 4 × 4 at (2, 3): its dark corner bottom-left.
  EXPECT_EQ(picture->GetPixel32(2, 3), (Color32{0, 0, 0, 255}));
  // The code image starts at x 2, so the column just left of it still shows the background.
  EXPECT_EQ(picture->GetPixel32(1, 3), (Color32{0, 0, 200, 255})) << "outside the code image";
}

TEST(CaptureTexture, ABackgroundOfTheRectanglesSizeLeavesNoScreenAndAMissingOneFails) {
  {
    // The inner scope ends this run, and its engine, before the second one is built.
    ShareRun s(32, 16);
    CaptureTexture::Instance().TextureTwoTransToOne({0, 0, 32, 16}, "share/bg", "bg", "main", CodeImage(),
                                                    {0, 0, 2, 2}, "whole.png");
    s.run->engine.Step();
    auto picture = Load(s.run->engine.dataDir() / "whole.png");
    // Column 27 would be red if any of the screen still showed through.
    for (int x : {5, 27, 30}) EXPECT_EQ(picture->GetPixel32(x, 5), (Color32{0, 0, 200, 255})) << x;
  }
  ShareRun s(8, 8);
  CaptureTexture::Instance().TextureTwoTransToOne({0, 0, 32, 16}, "share/none", "bg", "main", CodeImage(), {0, 0, 2, 2},
                                                  "missing.png");
  s.run->engine.Step();
  // A background that cannot be loaded stops the work before saving, and the object is not
  // removed, so IsRun stays true.
  EXPECT_TRUE(CaptureTexture::IsRun()) << "the object stays";
  EXPECT_FALSE(std::filesystem::exists(s.run->engine.dataDir() / "missing.png"));
  EXPECT_TRUE(s.run->engine.Logged("is missing or not a texture"));
}

TEST(CaptureMgr, ScreenshotsCameraPicturesAndTexturesAsPngFiles) {
  // The background is not used here, so the smallest size will do.
  ShareRun s(1, 1);
  const auto data = s.run->engine.dataDir();
  // A bare name is placed in the data folder, whereas the calls below are given full paths.
  CaptureMgr::CaptureByPlatform("screen.png");
  SceneObject& holder = s.e.scene().CreateObject("holder");
  // A plain component is enough to run the capture tasks, which need an owner in the scene.
  auto& runner = holder.AddComponent<engine::Component>();
  runner.StartTask(CaptureMgr::CaptureByRectEnum({16, 0, 16, 8}, (data / "rect.png").string()));
  auto* camera = s.e.scene().Find("eye")->GetComponent<engine::Camera>();
  runner.StartTask(CaptureMgr::CaptureByCamera(camera, {0, 0, 32, 16}, (data / "camera.png").string()));
  s.run->engine.Step();

  auto screen = Load(data / "screen.png");
  EXPECT_EQ(screen->width(), 32);
  EXPECT_EQ(screen->GetPixel32(27, 5), (Color32{255, 0, 0, 255}));
  auto rect = Load(data / "rect.png");
  EXPECT_EQ(rect->width(), 16);
  // The rectangle starts at screen x 16, so its column 11 is screen column 27, inside the red
  // square.
  EXPECT_EQ(rect->GetPixel32(11, 5), (Color32{255, 0, 0, 255})) << "the rectangle from x 16";
  auto view = Load(data / "camera.png");
  EXPECT_EQ(view->format(), engine::TextureFormat::RGBA32);
  EXPECT_EQ(view->GetPixel32(27, 5), (Color32{255, 0, 0, 255}));
  // The camera draws into a texture for this picture; left attached, it would no longer draw to
  // the screen.
  EXPECT_EQ(camera->targetTexture(), nullptr) << "pointed back at the screen";

  Texture plain(3, 2);
  // An alpha of 4 shows that transparency and the colour beneath it survive the PNG round trip.
  plain.SetPixel32(2, 1, {1, 2, 3, 4});
  EXPECT_TRUE(CaptureMgr::SaveTextureToPNG(plain, (data / "texture.png").string()));
  EXPECT_EQ(Load(data / "texture.png")->GetPixels32(), plain.GetPixels32());
  // Missing folders are not created; the failed write throws instead of returning false.
  EXPECT_THROW(CaptureMgr::SaveTextureToPNG(plain, (data / "no" / "such" / "folder.png").string()), std::runtime_error);
}

}  // namespace
