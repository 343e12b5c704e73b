/*
 * Checks the Utils toolbox: composing pictures from the terrain atlas, and helpers for view, time,
 * effects and files. A picture is made in a fixed order: PrepareTarget sets the size,
 * SetIsBottomTarget chooses the layer, CopyPixels writes atlas blocks into it, FinishOneTarget
 * lays an overlay on the bottom, and CreateTargetTexture or ApplyTargetTexture brings the result
 * into a texture. The target, its layers and the atlas are static and outlive a call, so tests
 * that compose set up all they rely on. AtlasRun supplies an engine whose package holds a small
 * atlas with known pixels.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AnchoredPlacement.h"
#include "engine/PlaneCollider.h"
#include "engine/RainEffect.h"
#include "engine/TrailRenderer.h"
#include "map/Arrow.h"
#include "map/CameraSnapshot.h"
#include "map/PolygonDrawer.h"
#include "support/ExpectNear.h"
#include "ui/LayerOps.h"
#include "ui/Utils.h"
#include "ui/UtilsFixture.h"

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using testing_support::Near;
using ui_test::AtlasRun;

namespace {

// The casts allow plain int arguments; narrowing an int to a byte inside braces would not compile.
Color32 Byte(int r, int g, int b, int a) {
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

TEST(Utils, BlockCopiesAreCutAtTheTargetsEdgesAndReadTheAtlasAsOneArray) {
  AtlasRun run(*ui_test::CoordinateAtlas(16, 16));
  Utils::PrepareTarget(100, 100);
  EXPECT_EQ(Utils::mainWidth, 16);
  Utils::SetIsBottomTarget(true);
  // The bottom layer is not cleared by Utils and may hold values of an earlier picture, so the
  // alpha 0 expected outside the block has to be written first.
  for (int i = 0; i < 100 * 100; ++i) Utils::targetColors_bottom()[static_cast<size_t>(i)] = Color::clear();
  // (-4, 0, 10, 10): 6 × 10 values at (0, 0), from atlas x 2 + 4.
  Utils::CopyPixels({2, 1, 0, 0}, {-4, 0, 10, 10});
  auto texture = Utils::CreateTargetTexture();
  EXPECT_EQ(texture->GetPixel32(0, 0), Byte(6, 1, 0, 255));
  // Four columns are cut off on the left, so x is 2 + 4 + 5 = 11 and y is 1 + 9 = 10.
  EXPECT_EQ(texture->GetPixel32(5, 9), Byte(11, 10, 0, 255));
  EXPECT_EQ(texture->GetPixel32(6, 0).a, 0) << "6 wide";
  EXPECT_EQ(texture->GetPixel32(0, 10).a, 0) << "10 high";
  // Past the right and top edges: cut there.
  Utils::CopyPixels({0, 0, 0, 0}, {96, 98, 10, 10});
  Utils::ApplyTargetTexture();
  // Only 4 x 2 values of the block fit. The last target pixel is 3 right and 1 up from the block's
  // corner, and so is its atlas pixel.
  EXPECT_EQ(texture->GetPixel32(99, 99), Byte(3, 1, 0, 255));
  // A block wider than the atlas runs on into the next atlas row.
  Utils::CopyPixels({14, 0, 0, 0}, {50, 50, 4, 1});
  Utils::ApplyTargetTexture();
  EXPECT_EQ(texture->GetPixel32(51, 50), Byte(15, 0, 0, 255));
  // Atlas columns are 0 to 15; the third value, column 16, is the first of row 1.
  EXPECT_EQ(texture->GetPixel32(52, 50), Byte(0, 1, 0, 255));
  // One reaching past the atlas's last pixel is refused.
  EXPECT_THROW(Utils::CopyPixels({10, 15, 0, 0}, {0, 0, 8, 1}), std::out_of_range);
  EXPECT_THROW(Utils::PrepareTarget(2049, 1872), std::invalid_argument);
}

TEST(Utils, OverlaysCompositeByTheirAlphaAndTheBottomLayerIsNeverCleared) {
  // Atlas column x carries alpha: column 0 alpha 0, 1 alpha 128, 2 alpha 255.
  engine::Texture atlas(3, 2);
  // Row 0 of the atlas is an opaque ground for the bottom layer, row 1 a blue overlay whose alpha
  // differs by column.
  const uint8_t alphas[3] = {0, 128, 255};
  for (int x = 0; x < 3; ++x) {
    atlas.SetPixel32(x, 0, Byte(200, 100, 0, 255));
    atlas.SetPixel32(x, 1, Byte(0, 0, 255, alphas[x]));
  }
  AtlasRun run(atlas);
  Utils::PrepareTarget(3, 1);
  Utils::SetIsBottomTarget(true);
  Utils::CopyPixels({0, 0, 0, 0}, {0, 0, 3, 1});
  Utils::FinishOneTarget();  // on the bottom layer: nothing
  Utils::SetIsBottomTarget(false);
  Utils::CopyPixels({0, 1, 0, 0}, {0, 0, 3, 1});
  Utils::FinishOneTarget();
  auto texture = Utils::CreateTargetTexture();
  EXPECT_EQ(texture->GetPixel32(0, 0), Byte(200, 100, 0, 255)) << "alpha 0 leaves the bottom";
  // Alpha is 128 / 255, about 0.502: red is 200 * 0.498 = 100, green 100 * 0.498 = 50 and blue 255
  // * 0.502 = 128.
  EXPECT_EQ(texture->GetPixel32(1, 0), Byte(100, 50, 128, 255)) << "alpha 0.5 halves, keeping the bottom alpha";
  EXPECT_EQ(texture->GetPixel32(2, 0), Byte(0, 0, 255, 255)) << "alpha 1 replaces";
  // A new overlay starts from transparent black; what it does not cover leaves the bottom.
  Utils::SetIsBottomTarget(false);
  // Finished without writing anything. Had the blue overlay been kept from the last time, pixel 1
  // would be blended again and become (50, 25, 192).
  Utils::FinishOneTarget();
  Utils::ApplyTargetTexture();
  EXPECT_EQ(texture->GetPixel32(1, 0), Byte(100, 50, 128, 255));
  // Nor does an overlay written for a target of another size.
  Utils::SetIsBottomTarget(false);
  Utils::CopyPixels({0, 1, 0, 0}, {0, 0, 3, 1});
  // 3 x 1 and 1 x 3 both have three values, so a leftover overlay would fit the new target exactly
  // and tint rows 1 and 2. The new size has to drop it.
  Utils::PrepareTarget(1, 3);
  Utils::SetIsBottomTarget(true);
  for (int y = 0; y < 3; ++y) Utils::CopyPixels({0, 0, 0, 0}, {0, static_cast<float>(y), 1, 1});
  Utils::SetIsBottomTarget(false);
  Utils::FinishOneTarget();
  auto tall = Utils::CreateTargetTexture();
  for (int y = 0; y < 3; ++y) EXPECT_EQ(tall->GetPixel32(0, y), Byte(200, 100, 0, 255)) << y;
}

TEST(Utils, TheVectorLoopsGiveWhatThePerChannelLoopsGive) {
  // Every alpha from 0 to 1 in steps, over assorted colours, against the formula itself.
  std::vector<Color> bottom, upper;
  // 257 values are one more than a multiple of 4 or 8, which leaves a remainder for a loop that
  // takes several values at a time.
  for (int i = 0; i <= 256; ++i) {
    const float a = static_cast<float>(i) / 256.0f;
    bottom.push_back({0.3f + a * 0.1f, 0.9f - a, 0.123f, 0.7f});
    // The last alpha is 1.5, to check that a value above 1 replaces the bottom as 1 does and is
    // not blended with a negative weight.
    upper.push_back({1 - a, a * 0.5f, 0.77f, i == 256 ? 1.5f : a});
  }
  std::vector<Color> expected = bottom;
  for (size_t i = 0; i < expected.size(); ++i) {
    const float a = upper[i].a;
    // Blending leaves the bottom's own alpha alone, while the other branch takes over the whole
    // value with its alpha.
    if (a < 1) {
      expected[i].r = (1 - a) * expected[i].r + a * upper[i].r;
      expected[i].g = (1 - a) * expected[i].g + a * upper[i].g;
      expected[i].b = (1 - a) * expected[i].b + a * upper[i].b;
    } else {
      expected[i] = upper[i];
    }
  }
  LayerOps::Composite(bottom.data(), upper.data(), bottom.size());
  EXPECT_EQ(bottom, expected);
  std::vector<uint8_t> bytes(bottom.size() * 4);
  LayerOps::ToBytes(bottom.data(), bytes.data(), bottom.size());
  for (size_t i = 0; i < bottom.size(); ++i) {
    // Color32::From converts one value at a time and is the reference for the bulk conversion,
    // also for the alpha of 1.5.
    const Color32 c = Color32::From(bottom[i]);
    EXPECT_EQ(Byte(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]), c) << i;
  }
}

#if defined(__linux__)
// Reads the resident size of this process from its VmRSS line. stol skips the blanks before the
// number and stops at the unit after it. Gives -1 if there is no such line.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(Utils, TheLayersCostResidentMemoryOnlyWhereAPictureWrites) {
  // The bounds leave room for a sanitizer's shadow of what is written (up to four times it).
  const long before = ResidentKiB();
  ColorLayer layer(Utils::kLayerCapacity);  // 61 MB reserved
  const long reserved = ResidentKiB();
  EXPECT_LT(reserved - before, 4 * 1024) << "reserving commits nothing";
  LayerOps::Clear(layer.data(), 256 * 256);  // a 256 × 256 picture: 1 MB of values
  const long written = ResidentKiB();
  EXPECT_LT(written - before, 8 * 1024) << "a small picture commits little of the 61 MB";
  // Read after the last measurement, so touching the end of the layer cannot add to the numbers
  // above.
  EXPECT_EQ(layer[Utils::kLayerCapacity - 1], Color::clear()) << "unwritten values read as transparent black";
}
#endif

TEST(Utils, ViewTerrainAndTime) {
  AtlasRun run(*ui_test::CoordinateAtlas(2, 2));
  engine::Engine& e = *run.engine;
  e.screen().SetSize(200, 100);
  SceneObject& eye = e.scene().CreateObject("eye");
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  // The size is half the height, so the view is 10 high and, at the screen's 2 : 1, 20 wide.
  // Points exactly on the edge, such as x = 10, count as in view.
  camera.SetOrthographicSize(5);  // 20 × 10 units
  eye.transform().SetPosition({0, 0, -10});
  struct Case {
    Vector3 point;
    bool inView;
  };
  const Case cases[] = {{{0, 0, 0}, true},   {{10, 0, 0}, true},  {{10.01f, 0, 0}, false}, {{-10, -5, 0}, true},
                        {{0, 5.01f, 0}, false}, {{0, 0, -50}, true}};  // behind: depth is not tested
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::IsInView(camera, c.point), c.inView) << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
  // Zero stands for no hit, so a caller cannot tell it from a hit at the origin.
  EXPECT_EQ(Utils::GetScreenCenterTerrainPosition(camera), Vector3::zero()) << "nothing under the centre";
  SceneObject& ground = e.scene().CreateObject("ground");
  ground.transform().SetPosition({0, 0, 3});
  ground.AddComponent<engine::PlaneCollider>().SetNormal(Vector3::back());
  eye.transform().SetPosition({4, 2, -10});
  // The camera looks along z, so the ray through the screen centre keeps its x and y and meets the
  // plane at z 3.
  EXPECT_TRUE(Near(Utils::GetScreenCenterTerrainPosition(camera), {4, 2, 3}));

  e.input().MoveMouse({12, 34});
  EXPECT_EQ(Utils::GetMousePosition(), (Vector3{12, 34, 0}));
  Utils::SetTimeScale(50);
  // The scale is given in percent: 50 is half speed.
  EXPECT_DOUBLE_EQ(e.time().timeScale(), 0.5);
  Utils::SetTimeScale(0);
  // One step goes by before the time is noted, so that the two times compared both belong to
  // frames run at scale 0.
  run.engine.Step(1, 0.1);
  const double stopped = e.time().time();
  run.engine.Step(1, 0.1);
  EXPECT_EQ(e.time().time(), stopped);
}

TEST(Utils, ArrowsPolygonsRainTweensAndTheCameraSnapshot) {
  AtlasRun run(*ui_test::CoordinateAtlas(2, 2));
  engine::Engine& e = *run.engine;
  SceneObject& go = e.scene().CreateObject("arrow");
  go.SetActive(false);
  go.AddComponent<engine::TrailRenderer>();
  Arrow& arrow = go.AddComponent<Arrow>();
  // Both the object and the component are switched off beforehand, to show that ShowArrow turns on
  // both.
  arrow.SetEnabled(false);
  Utils::ShowArrow(go, {0, 0, 0}, {100, 0, 0}, 2, 0.5f);
  EXPECT_TRUE(go.activeSelf());
  EXPECT_TRUE(arrow.isActiveAndEnabled());
  run.engine.Step();
  // The arrow stores the height with its sign turned.
  EXPECT_FLOAT_EQ(arrow.height, -2) << "the given height whatever the distance";
  SceneObject& bare = e.scene().CreateObject("bare");
  // An object without an Arrow is refused; ShowArrow does not add one.
  EXPECT_THROW(Utils::ShowArrow(bare, {}, {}, 0, 1), std::invalid_argument);

  // The drawer, by contrast, is added when the object has none.
  Utils::DrawPolygon(bare, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, Color::red());
  auto* drawer = bare.GetComponent<PolygonDrawer>();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->material->color(), Color::red());
  EXPECT_EQ(drawer->material->shader()->name(), "Sprites/Default");

  auto& rain = bare.AddComponent<engine::RainEffect>();
  Utils::SetRain(bare.transform(), 0.25f, -7, -7);
  EXPECT_FLOAT_EQ(rain.intensity(), 0.25f);
  EXPECT_FLOAT_EQ(rain.windSpeed(), -7);
  EXPECT_EQ(rain.windSpeedRange().z, 150);

  // The smallest thing that can be moved by its anchor: it stores the position it is given, so the
  // test can read what the tween wrote.
  struct Element : engine::Transform, engine::AnchoredPlacement {
    engine::Vector2 at;
    engine::Vector2 anchoredPosition() const override { return at; }
    void SetAnchoredPosition(engine::Vector2 p) override { at = p; }
  };
  SceneObject& panel = e.scene().CreateObject("panel");
  Element& element = panel.AddComponent<Element>();
  auto first = Utils::MoveAnchorPos(element, {100, 0}, 1);
  run.engine.Step(1, 0.1);
  // A second tween on the same element must stop the first, or the two would write different
  // positions in turn. Completing the first would have put x at 100, hence the check below that it
  // is less.
  auto second = Utils::MoveAnchorPos(element, {0, 0}, 1);
  EXPECT_FALSE(first->IsActive()) << "stopped without completing";
  EXPECT_LT(element.at.x, 100);

  struct Snapshot : engine::Component, CameraSnapshot {
    int calls = 0;
    void DoCameraTexture(SceneObject&, std::shared_ptr<engine::Texture>) override { ++calls; }
  };
  auto tex = std::make_shared<engine::Texture>(2, 2);
  Utils::UpdateCameraTexture(panel, tex);  // none registered: nothing
  Snapshot& snapshot = panel.AddComponent<Snapshot>();
  // Adding the component is not enough; the snapshot is called once it has been registered.
  CameraSnapshot::Register(&snapshot);
  Utils::UpdateCameraTexture(panel, tex);
  EXPECT_EQ(snapshot.calls, 1);
  EXPECT_FALSE(Utils::GetAchievement("any"));
}

TEST(Utils, FilesAreScrambledTextAndPictures) {
  AtlasRun run(*ui_test::CoordinateAtlas(2, 2));
  const std::string file = (run.engine.dataDir() / "save.txt").string();
  Utils::SaveStringToFile(file, "村庄 level 3");
  EXPECT_TRUE(Utils::CheckFileExists(file));
  EXPECT_NE(testing_support::ReadFile(file), "村庄 level 3") << "scrambled on disk";
  EXPECT_EQ(Utils::ReadStringFromFile(file), "村庄 level 3");
  EXPECT_FALSE(Utils::CheckFileExists(file + ".none"));
  EXPECT_THROW(Utils::ReadStringFromFile(file + ".none"), std::runtime_error);

  engine::Texture picture(3, 2);
  // The rectangle covers columns 1 and 2 of both rows, so (2, 1) is blue and column 0 stays
  // transparent.
  Utils::DrawColorOnTexture(picture, Color::blue(), {1, 0, 2, 2});
  EXPECT_EQ(picture.GetPixel32(2, 1), Byte(0, 0, 255, 255));
  EXPECT_EQ(picture.GetPixel32(0, 0).a, 0);
  const std::string png = (run.engine.dataDir() / "picture.png").string();
  Utils::SaveTextureToFile(png, picture);
  const std::string bytes = testing_support::ReadFile(png);
  // Unlike the text, the picture decodes as an image directly from the bytes on disk.
  EXPECT_EQ(engine::Texture::FromImage(std::vector<uint8_t>(bytes.begin(), bytes.end()))->GetPixel32(2, 1),
            Byte(0, 0, 255, 255));
}

TEST(Utils, AMissingAtlasIsAClearError) {
  testing_support::TestEngine e;
  // The atlas is held in a static and could remain from an earlier test; with it in place
  // PrepareTarget would have no need to look for the file.
  Utils::textureMain.Reset();
  try {
    Utils::PrepareTarget(4, 4);
    FAIL() << "no atlas";
  } catch (const std::runtime_error& error) {
    // Checks the wording too, because the message has to say which file is needed.
    EXPECT_NE(std::string(error.what()).find("terrain atlas"), std::string::npos) << error.what();
  }
}

}  // namespace
