/*
 * Renders small scenes and checks single pixels, plus one whole picture against a stored image.
 * Most scenes use an orthographic camera with one unit per pixel, so a world position names the
 * pixel to look at. Drawing happens in the engine's Step or in a direct Render call, and only then
 * can the target or the screen be read. Reading from a target means making it active first and
 * setting it back to null afterwards. The camera tests need no drawing and check the conversions
 * between world, viewport and screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/RenderContext.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"
#include "support/ExpectNear.h"

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::Quaternion;
using engine::RenderTarget;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;
using engine::Vector3;
using testing_support::Picture;
using testing_support::TestEngine;

using testing_support::Near;

namespace {

// An orthographic camera over a `size` × `size` target where one world unit is one pixel and
// world (0, 0) is the target's bottom-left corner.
struct PixelScene {
  TestEngine e;
  std::shared_ptr<RenderTarget> target;
  // Borrowed from the scene inside e, so it is valid only as long as e lives.
  Camera* camera;

  explicit PixelScene(int size = 32) : target(std::make_shared<RenderTarget>(size, size)) {
    SceneObject& o = e->scene().CreateObject("camera");
    camera = &o.AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height: 32 pixels need 16 to show 32 units.
    camera->SetOrthographicSize(static_cast<float>(size) / 2);
    camera->SetBackgroundColor({0.1f, 0.1f, 0.2f, 1});
    camera->SetTargetTexture(target);
    // Centring the camera puts world (0, 0) in the corner. At z = -10, objects at z = 0 lie 10
    // units in front of it.
    o.transform().SetPosition({static_cast<float>(size) / 2, static_cast<float>(size) / 2, -10});
  }

  // Returns the target's pixels as they stand, so a Step or Render has to come first.
  Picture Read() {
    e->graphics().SetActiveRenderTarget(target);
    Picture p;
    p.rgba = e->graphics().ReadRGBA({0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())},
                                    p.width, p.height);
    // Without this, later reads that expect the screen would still go to the target.
    e->graphics().SetActiveRenderTarget(nullptr);
    return p;
  }
};

std::shared_ptr<Texture> Quadrants() {
  auto t = std::make_shared<Texture>(4, 4);
  // Point filtering keeps the borders between the quadrants sharp when the texture is enlarged.
  t->SetFilterMode(engine::FilterMode::Point);
  const Color32 colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 4; ++y) {
    // Halving x and y picks the quadrant: (3, 0) gives index 1, green, and (0, 3) gives index 2,
    // blue. Row 0 is the bottom one.
    for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, colours[(y / 2) * 2 + x / 2]);
  }
  return t;
}

std::shared_ptr<Texture> Solid(Color32 c, int size = 2) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) t->SetPixel32(x, y, c);
  }
  return t;
}

// A sprite covering the whole texture. Its size in units is pixels divided by ppu, so 4 pixels at
// 0.5 make 8 units.
std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture> t, float ppu, engine::Vector2 pivot = {0, 0}) {
  // The size has to be read here, as the next statement moves t away.
  const engine::Rect all{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
  return Sprite::Create(std::move(t), all, pivot, ppu);
}

TEST(Camera, OrthographicViewportScreenAndRays) {
  PixelScene s(32);
  Camera& c = *s.camera;
  // The third value is the distance in front of the camera, 0 - (-10) = 10.
  EXPECT_TRUE(Near(c.WorldToViewportPoint({16, 16, 0}), {0.5f, 0.5f, 10}));
  EXPECT_TRUE(Near(c.WorldToViewportPoint({32, 0, 5}), {1, 0, 15}));
  EXPECT_TRUE(Near(c.WorldToScreenPoint({8, 24, 0}), {8, 24, 10}));
  EXPECT_TRUE(Near(c.ScreenToWorldPoint({8, 24, 10}), {8, 24, 0}));
  const engine::Ray ray = c.ScreenPointToRay({8, 24, 0});
  EXPECT_TRUE(Near(ray.direction(), Vector3::forward()));
  // The ray starts on the near plane, so that distance is taken off the 10 units to z = 0.
  EXPECT_TRUE(Near(ray.GetPoint(10 - c.nearClipPlane()), {8, 24, 0}));
  // The right half of the 32-pixel target is 16 wide and 32 high, hence the aspect of 0.5, and
  // viewport (0, 0) moves to pixel x = 16.
  c.SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(c.pixelWidth(), 16);
  EXPECT_FLOAT_EQ(c.aspect(), 0.5f);
  EXPECT_TRUE(Near(c.ViewportToScreenPoint({0, 0, 0}), {16, 0, 0}));
}

TEST(Camera, PerspectivePointsRaysAndRoundTrips) {
  TestEngine e;
  e->screen().SetSize(200, 100);
  SceneObject& o = e->scene().CreateObject("eye");
  Camera& c = o.AddComponent<Camera>();
  c.SetFieldOfView(90);
  o.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
  EXPECT_TRUE(Near(c.WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10}));
  EXPECT_TRUE(Near(c.WorldToViewportPoint({10, 10, 0}), {0.5f, 1, 10})) << "45 degrees up is the top edge";
  // At distance 10, a 90 degree view reaches 10 up and, with an aspect of 2, 20 sideways. Looking
  // along +x, right is -z.
  EXPECT_TRUE(Near(c.WorldToViewportPoint({10, 0, -20}), {1, 0.5f, 10})) << "and twice as wide";
  EXPECT_TRUE(Near(c.ViewportToWorldPoint(c.WorldToViewportPoint({7, 3, -2})), {7, 3, -2}));
  const engine::Ray ray = c.ScreenPointToRay({200, 100, 0});
  EXPECT_TRUE(Near(ray.origin(), {0, 0, 0}));
  // The screen's top-right corner lies 1 up and 2 to the right for each unit ahead.
  EXPECT_TRUE(Near(ray.direction(), Vector3{1, 1, -2}.normalized()));
}

TEST(Render, SpritesOnAnOrthographicCameraGiveTheGoldenPixels) {
  PixelScene s(32);
  // Four 2×2 quadrants at half a pixel per unit: 8 × 8 pixels at (4, 4), corners sharp.
  SceneObject& a = s.e->scene().CreateObject("a");
  a.transform().SetPosition({4, 4, 0});
  a.AddComponent<SpriteRenderer>().SetSprite(WholeSprite(Quadrants(), 0.5f));
  // Half-transparent green over its top-right part, drawn later by sorting order.
  SceneObject& b = s.e->scene().CreateObject("b");
  b.transform().SetPosition({10, 10, 0});
  auto& green = b.AddComponent<SpriteRenderer>();
  green.SetSprite(WholeSprite(Solid({255, 255, 255, 255}), 0.5f));
  green.SetColor({0, 1, 0, 0.5f});
  // Both sprites have the same z, so the order is what puts green on top.
  green.SetSortingOrder(1);
  // Turned a quarter about its centre pivot (counter-clockwise) and flipped: red, on the
  // right before turning, lands top-right; blue top-left.
  SceneObject& c = s.e->scene().CreateObject("c");
  c.transform().SetPosition({24, 8, 0});
  c.transform().SetRotation(Quaternion::Euler(0, 0, 90));
  auto& turned = c.AddComponent<SpriteRenderer>();
  turned.SetSprite(WholeSprite(Quadrants(), 0.5f, {0.5f, 0.5f}));
  turned.SetFlipX(true);

  // The step draws the scene. Read would otherwise return a target without these sprites.
  s.e.Step();
  const Picture p = s.Read();
  ASSERT_EQ(p.width, 32);
  auto at = [&](int x, int y) { return Color32{p.At(x, y, 0), p.At(x, y, 1), p.At(x, y, 2), p.At(x, y, 3)}; };
  // The background's 0.1 * 255 = 25.5 becomes 26, and 0.2 * 255 = 51.
  EXPECT_EQ(at(0, 0), (Color32{26, 26, 51, 255})) << "the background";
  EXPECT_EQ(at(4, 4), (Color32{255, 0, 0, 255})) << "bottom-left texel at the pivot";
  EXPECT_EQ(at(11, 4), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(at(4, 11), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(at(3, 4), (Color32{26, 26, 51, 255})) << "nothing left of the sprite";
  // Half of white's red remains, 127.5, so a difference of 1 is allowed for rounding. Green is
  // full in both layers and stays at 255.
  EXPECT_NEAR(at(10, 10).r, 128, 1) << "white under half green";
  EXPECT_EQ(at(10, 10).g, 255);
  EXPECT_EQ(at(26, 10), (Color32{255, 0, 0, 255})) << "turned and flipped";
  EXPECT_EQ(at(21, 10), (Color32{0, 0, 255, 255}));
  // The stored picture also covers the pixels that the samples above do not look at.
  EXPECT_EQ(testing_support::CompareWithGolden(p, testing_support::GoldenDir() / "render_sprites.png"), "");
}

}  // namespace

namespace {

TEST(Render, TheScreenIsReadBackAndLooksRecolourDrawings) {
  TestEngine e;
  e->screen().SetSize(16, 8);
  SceneObject& eye = e->scene().CreateObject("eye");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetOrthographic(true);
  // Half of the screen's height of 8, so here too one unit is one pixel.
  camera.SetOrthographicSize(4);
  camera.SetBackgroundColor(Color::black());
  eye.transform().SetPosition({8, 4, -1});
  EXPECT_EQ(Camera::main(), &camera);

  // Two red squares: the right one through the gray look of "UI/Button" (_type 3).
  auto red = Solid({255, 0, 0, 255}, 4);
  SceneObject& left = e->scene().CreateObject("left");
  left.transform().SetPosition({2, 2, 0});
  left.AddComponent<SpriteRenderer>().SetSprite(WholeSprite(red, 1));
  SceneObject& right = e->scene().CreateObject("right");
  right.transform().SetPosition({10, 2, 0});
  auto& grayed = right.AddComponent<SpriteRenderer>();
  grayed.SetSprite(WholeSprite(red, 1));
  auto gray = std::make_shared<engine::Material>(engine::Shader::Find("UI/Button"));
  gray->SetInt("_type", 3);
  grayed.SetMaterial(gray);
  e.Step();

  Texture grab(16, 8, engine::TextureFormat::RGB24);
  // No render target is active, so this reads the screen.
  grab.ReadPixels({0, 0, 16, 8}, 0, 0);
  EXPECT_EQ(grab.GetPixel32(3, 3), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(grab.GetPixel32(11, 3), (Color32{76, 76, 76, 255})) << "red's brightness";
  EXPECT_EQ(grab.GetPixel32(0, 7), (Color32{0, 0, 0, 255}));
  // A block reaching past the screen is clipped; the rest of the texture is left alone.
  Texture part(4, 4);
  // Only columns 14 and 15 and rows 6 and 7 exist on the 16 x 8 screen, so just a 2 x 2 block is
  // written. Texel (2, 2) keeps the alpha of 0 it started with.
  part.ReadPixels({14, 6, 4, 4}, 0, 0);
  EXPECT_EQ(part.GetPixel32(1, 1).a, 255);
  EXPECT_EQ(part.GetPixel32(2, 2).a, 0);
}

TEST(Render, LaterSortingOrderThenNearerDrawsOnTop) {
  PixelScene s(8);
  auto add = [&](Color32 colour, float z, int order) {
    SceneObject& o = s.e->scene().CreateObject("square");
    o.transform().SetPosition({0, 0, z});
    auto& r = o.AddComponent<SpriteRenderer>();
    // Two texels at 0.25 per unit make 8 units, so each square fills the whole target and the
    // sampled pixel shows whichever is on top.
    r.SetSprite(WholeSprite(Solid(colour), 0.25f));
    r.SetSortingOrder(order);
    return &r;
  };
  add({0, 255, 0, 255}, 5, 1);   // far, but a later order: on top
  add({255, 0, 0, 255}, -5, 0);  // near
  add({0, 0, 255, 255}, 0, 0);   // farther than red: under it
  s.e.Step();
  // Green was added first and lies farthest away, so neither creation order nor depth could have
  // put it on top.
  EXPECT_EQ(s.Read().At(3, 3, 1), 255);
}

TEST(Render, TrianglesBehindTheCameraAreCutAtTheNearPlane) {
  TestEngine e;
  e->screen().SetSize(32, 32);
  SceneObject& eye = e->scene().CreateObject("eye");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetFieldOfView(90);
  camera.SetBackgroundColor(Color::black());
  // A floor under the camera reaching from behind it to far ahead: only its front part shows,
  // in the lower half of the picture.
  struct Floor : engine::Renderer {
    void Draw(engine::RenderContext& context) override {
      const engine::RenderContext::Vertex v[4] = {
          {{-50, -1, -50}, Color::white(), {}}, {{50, -1, -50}, Color::white(), {}},
          {{50, -1, 50}, Color::white(), {}}, {{-50, -1, 50}, Color::white(), {}}};
      // Two triangles share the diagonal from corner 0 to corner 2 and together cover the floor.
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      // The corners are already world positions, so the matrix is the identity. No texture is
      // passed, which leaves the plain white vertex colour.
      context.DrawTriangles(engine::Matrix4x4::identity(), v, kQuad, nullptr, *material());
    }
  };
  e->scene().CreateObject("floor").AddComponent<Floor>();
  e.Step();
  Texture grab(32, 32);
  grab.ReadPixels({0, 0, 32, 32}, 0, 0);
  // The camera looks level, so the horizon is at half height, row 16. Row 2 is well below it and
  // row 30 well above.
  EXPECT_EQ(grab.GetPixel32(16, 2), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(grab.GetPixel32(16, 30), (Color32{0, 0, 0, 255})) << "nothing above the horizon";
  EXPECT_EQ(grab.GetPixel32(0, 1), (Color32{255, 255, 255, 255})) << "the near part fills the bottom";
}

TEST(Render, RenderTargetsBlitRenderOnDemandAndOutliveTheirRenderer) {
  auto picture = Quadrants();
  // Declared outside the block so that the target can outlive the engine that drew into it.
  std::shared_ptr<RenderTarget> kept;
  {
    PixelScene s(4);
    s.camera->SetEnabled(false);  // drawn only when asked
    engine::Graphics& g = s.e->graphics();
    g.Blit(*picture, *s.target);
    Texture back(4, 4);
    // ReadPixels takes its block from the active target, which has to be set before the call.
    g.SetActiveRenderTarget(s.target);
    back.ReadPixels({0, 0, 4, 4}, 0, 0);
    g.SetActiveRenderTarget(nullptr);
    EXPECT_EQ(back.GetPixels32(), picture->GetPixels32()) << "rows keep their order through a target";

    s.camera->Render();
    // The blit left red here, with a blue of 0. The background's 0.2 * 255 = 51 shows that Render
    // replaced it although the camera is disabled.
    EXPECT_EQ(s.Read().At(0, 0, 2), 51) << "Render drew the background";
    kept = s.target;
  }
  // The engine and its renderer are gone; the target and the texture's copies let go quietly.
  EXPECT_FALSE(kept->IsCreated());
}

}  // namespace
