/*
 * Exercises the map's drawing helpers and moving items and reads the results back from pixels,
 * transforms and meshes. The pure texture tests fill a texture, call one GraphicsTools function
 * and compare pixels, with no engine running. Tests that use scene objects make a TestEngine first
 * and keep it to the end. They add a component, set its public fields and then call Step, since
 * start-up and movement happen inside a step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/BoxCollider.h"
#include "engine/LineRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/PlaneCollider.h"
#include "engine/TrailRenderer.h"
#include "map/Arrow.h"
#include "map/GraphicsTools.h"
#include "map/PolygonDrawer.h"
#include "map/RotatingItem.h"
#include "support/ExpectNear.h"
#include "support/TestEngine.h"

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::SceneObject;
using engine::Texture;
using engine::Vector3;
using testing_support::Near;
using testing_support::TestEngine;

namespace {

// A source whose every pixel tells where it came from: red = x, green = y.
std::shared_ptr<Texture> Coordinates(int w, int h) {
  // Coordinates are stored in bytes, so a side may be at most 256; the 120 used below fits. Alpha
  // is 255 everywhere, which tells a copied pixel from an untouched one in the target.
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
  }
  return t;
}

TEST(GraphicsTools, CopyPixelsCutsTheBlockAtEveryEdgeOfTheTarget) {
  auto source = Coordinates(120, 120);
  struct Case {
    const char* what;
    Rect from, to;
    int x0, y0, w, h;  // where pixels land in the 100 × 100 target
    int sx0, sy0;      // and which source pixel lands at (x0, y0)
  };
  // The size in from plays no part: the inside case passes 99 by 99 and copies the 3 by 2 of to.
  // Overhang at a low edge also moves the source start: with to at x -10 and width 50, 40 columns
  // remain and the first reads source x 5 + 10 = 15. At a high edge only the size shrinks: from x
  // 80, 20 columns fit and the source still starts at 5.
  const Case cases[] = {
      {"left edge", {5, 5, 0, 0}, {-10, 0, 50, 20}, 0, 0, 40, 20, 15, 5},
      {"right edge", {5, 5, 0, 0}, {80, 0, 50, 20}, 80, 0, 20, 20, 5, 5},
      {"bottom edge", {0, 0, 0, 0}, {10, -4, 10, 10}, 10, 0, 10, 6, 0, 4},
      {"top edge", {0, 0, 0, 0}, {10, 95, 10, 10}, 10, 95, 10, 5, 0, 0},
      {"a corner, both ways", {2, 3, 0, 0}, {-5, -6, 10, 10}, 0, 0, 5, 4, 7, 9},
      {"inside", {1, 2, 99, 99}, {30, 40, 3, 2}, 30, 40, 3, 2, 1, 2},
  };
  for (const auto& c : cases) {
    Texture target(100, 100);
    GraphicsTools::CopyPixels(*source, target, c.from, c.to);
    // The count catches pixels written outside the expected block, which the two corner checks
    // further down would not see.
    int written = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) written += target.GetPixel32(x, y).a == 255;
    }
    EXPECT_EQ(written, c.w * c.h) << c.what;
    EXPECT_EQ(target.GetPixel32(c.x0, c.y0), (Color32{static_cast<uint8_t>(c.sx0), static_cast<uint8_t>(c.sy0), 0, 255}))
        << c.what;
    const int xl = c.x0 + c.w - 1, yl = c.y0 + c.h - 1;
    EXPECT_EQ(target.GetPixel32(xl, yl),
              (Color32{static_cast<uint8_t>(c.sx0 + c.w - 1), static_cast<uint8_t>(c.sy0 + c.h - 1), 0, 255}))
        << c.what;
  }
  Texture target(100, 100);
  GraphicsTools::CopyPixels(*source, target, {0, 0, 0, 0}, {100, 0, 10, 10});  // wholly past the right edge
  EXPECT_EQ(target.GetPixel32(99, 0).a, 0);
  // Overhang on the target is clipped, but overhang on the source throws: 115 + 10 = 125 is past
  // the source's 120 columns.
  EXPECT_THROW(GraphicsTools::CopyPixels(*source, target, {115, 0, 0, 0}, {0, 0, 10, 10}), std::out_of_range)
      << "the source block must lie inside the source";
}

TEST(GraphicsTools, CombineTexturesBlendsByTheTopAlpha) {
  struct Case {
    float alpha;
    Color32 expected;
  };
  // Bottom (200, 100, 0, 77); top (0, 0, 255, alpha).
  const Case cases[] = {{0, {200, 100, 0, 77}},
                        {0.25f, {150, 75, 64, 77}},
                        {0.5f, {100, 50, 128, 77}},
                        {1, {0, 0, 255, 255}}};
  // At alpha 0.25 the bottom keeps three quarters, so 200 becomes 150 and 100 becomes 75, and blue
  // gets a quarter of 255, rounded to 64. The bottom's alpha of 77 survives a partial blend; an
  // opaque top replaces the whole pixel, alpha included.
  for (const auto& c : cases) {
    Texture bottom(2, 1), top(2, 1);
    for (int x = 0; x < 2; ++x) {
      bottom.SetPixel32(x, 0, {200, 100, 0, 77});
      top.SetPixel(x, 0, {0, 0, 1, c.alpha});
    }
    GraphicsTools::CombineTextures(bottom, top);
    EXPECT_EQ(bottom.GetPixel32(1, 0), c.expected) << c.alpha;
  }
  // A larger top texture: its extra pixels are ignored. A smaller one: refused, nothing written.
  Texture bottom(2, 1), big(3, 1), small(1, 1);
  big.SetPixel32(0, 0, {1, 2, 3, 255});
  GraphicsTools::CombineTextures(bottom, big);
  EXPECT_EQ(bottom.GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
  small.SetPixel32(0, 0, {9, 9, 9, 255});
  EXPECT_THROW(GraphicsTools::CombineTextures(bottom, small), std::invalid_argument);
  EXPECT_EQ(bottom.GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
}

TEST(GraphicsTools, TexturesLinesAndTheObjectUnderAPoint) {
  TestEngine e;
  auto tex = GraphicsTools::CreateTexture2D(3, 2, Color::green());
  EXPECT_EQ(tex->format(), engine::TextureFormat::RGBA32);
  EXPECT_EQ(tex->GetPixel(2, 1), Color::green());
  GraphicsTools::ClearTexture2D(*tex, Color::clear());
  EXPECT_EQ(tex->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
  Texture wide(4, 1);
  wide.SetPixel32(0, 0, {255, 0, 0, 255});
  wide.SetPixel32(3, 0, {255, 0, 0, 255});
  Texture narrow(2, 1, engine::TextureFormat::RGB24);
  EXPECT_TRUE(GraphicsTools::ConvertTexture(wide, narrow));
  EXPECT_EQ(narrow.GetPixel32(0, 0).g, 0);

  SceneObject& parent = e->scene().CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  // The end points are local to the parent: with the parent at x 10, the end (0, 5, 0) is drawn at
  // (10, 5, 0).
  SceneObject& line = GraphicsTools::DrawLine(parent.transform(), {0, 0, 0}, {0, 5, 0}, Color::red(), 0.5f);
  EXPECT_EQ(line.name(), "graphics.line");
  EXPECT_EQ(line.parent(), &parent);
  auto* r = line.GetComponent<engine::LineRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(Near(r->GetPosition(1), {10, 5, 0})) << "in world space";
  EXPECT_EQ(r->numCapVertices(), 3);
  EXPECT_EQ(r->material(), GraphicsTools::s_line_mat());

  SceneObject& eye = e->scene().CreateObject("eye");
  eye.transform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  SceneObject& background = e->scene().CreateObject("background");
  background.SetTag("MapBackground");
  background.AddComponent<engine::PlaneCollider>().SetNormal(Vector3::back());
  SceneObject& tower = e->scene().CreateObject("tower");
  // At z -1 the box stands between the camera and the plane at z 0, so the ray meets the tower
  // first. With the tower inactive the same ray meets the tagged plane.
  tower.transform().SetPosition({0, 0, -1});
  tower.AddComponent<engine::BoxCollider>();
  const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
  EXPECT_EQ(GraphicsTools::GetScreenPointObject(camera, centre), &tower);
  tower.SetActive(false);
  EXPECT_EQ(GraphicsTools::GetScreenPointObject(camera, centre), nullptr) << "the background counts as nothing";
  EXPECT_EQ(GraphicsTools::GetScreenPointObject(camera, {-100, -100, 0}), nullptr);
}

TEST(MapDrawing, AnArrowFliesItsArcInTheFixedSteps) {
  TestEngine e;
  // An eighth is exact in binary, so summed steps do not drift; a flight of 0.5 seconds takes four
  // of them.
  e->time().SetFixedDeltaTime(0.125);
  SceneObject& o = e->scene().CreateObject("arrow");
  o.AddComponent<engine::TrailRenderer>();
  Arrow& arrow = o.AddComponent<Arrow>();
  arrow.from = {0, 0, 0};
  arrow.to = {10, 0, 0};
  arrow.span_time = 0.5f;
  // The start-up derives the height from both end points, so they must be set before this frame.
  // Its zero length leaves the flight time at 0.
  e.Step(1, 0);  // starts
  EXPECT_FLOAT_EQ(arrow.height, -3) << "0.3 of the distance, on the negative side";
  EXPECT_FLOAT_EQ(o.GetComponent<engine::TrailRenderer>()->time(), 0.4f);
  e.Step(2, 0.125);
  // Two steps are half the flight and the top of the arc: x is halfway to 10 and z has the full
  // height of -3.
  EXPECT_FLOAT_EQ(arrow.dTime, 0.25f);
  EXPECT_TRUE(Near(o.transform().localPosition(), {5, 0, -3}));
  EXPECT_FALSE(arrow.is_end);
  e.Step(3, 0.125);
  EXPECT_TRUE(arrow.is_end);
  EXPECT_TRUE(Near(o.transform().localPosition(), {10, 0, 0}, 1e-4f)) << "stays where the last step put it";

  // Without a trail renderer the start-up fails (and is logged); the arrow never flies.
  SceneObject& bare = e->scene().CreateObject("bare");
  Arrow& lone = bare.AddComponent<Arrow>();
  lone.to = {1, 1, 0};
  e.Step(2, 0.125);
  EXPECT_TRUE(e.Logged("an Arrow needs a TrailRenderer"));
}

TEST(MapDrawing, RotatingItemsAndPolygons) {
  TestEngine e;
  SceneObject& spinner = e->scene().CreateObject("spinner");
  RotatingItem& item = spinner.AddComponent<RotatingItem>();
  e.Step();
  for (float a : {item.rotation.x, item.rotation.y, item.rotation.z}) {
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 18);
  }
  const engine::Quaternion before = spinner.transform().localRotation();
  e.Step();
  // The turn is multiplied on the right, so it goes about the item's own axes, and one frame
  // applies it once in full.
  EXPECT_NEAR(engine::Quaternion::Angle(before * engine::Quaternion::Euler(item.rotation), spinner.transform().localRotation()),
              0, 0.01f);

  SceneObject& shape = e->scene().CreateObject("shape");
  PolygonDrawer& polygon = shape.AddComponent<PolygonDrawer>();
  polygon.vertices = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  e.Step();
  ASSERT_TRUE(polygon.mFilter);
  EXPECT_EQ(polygon.mFilter->mesh()->triangles().size(), 3u);
  EXPECT_EQ(shape.GetComponent<engine::MeshRenderer>(), polygon.mRenderer.get());
  polygon.vertices.clear();
  e.Step();
  EXPECT_TRUE(polygon.mFilter->mesh()->triangles().empty()) << "an empty list draws an empty mesh";
}

}  // namespace
