/*
 * Renders meshes, lines, trails and rain into a 32 by 32 target and checks the pixels or the
 * component's own counts. Canvas holds the engine, the target and a camera that maps one world
 * unit to one pixel, so the coordinates given to the shapes can be compared directly with the
 * pixels probed. The usual path is to build the objects, step the engine to render them, then call
 * Read. Where a golden picture is compared too, the probes come first and say which part went
 * wrong.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/RainEffect.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "support/ImageCompare.h"
#include "support/TestEngine.h"

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::RenderTarget;
using engine::SceneObject;
using engine::Vector3;
using testing_support::Picture;
using testing_support::TestEngine;

namespace {

// A 32 × 32 target seen by an orthographic camera: one world unit per pixel, world (0, 0) at
// the bottom-left corner. The pictures are SDL 2.26's software renderer's, compared exactly:
// another SDL may place the edge pixels of slanted triangles differently.
struct Canvas {
  TestEngine e;
  std::shared_ptr<RenderTarget> target = std::make_shared<RenderTarget>(32, 32);

  Canvas() {
    SceneObject& o = e->scene().CreateObject("camera");
    Camera& c = o.AddComponent<Camera>();
    c.SetOrthographic(true);
    // The size is half the height of the view: 16 up and 16 down from a camera at (16, 16) shows
    // world 0 to 32, one unit for each of the target's 32 pixels.
    c.SetOrthographicSize(16);
    c.SetBackgroundColor(Color::black());
    c.SetTargetTexture(target);
    o.transform().SetPosition({16, 16, -10});
  }
  Picture Read() {
    // Reading takes the pixels of the active target, so it is switched to the camera's for the
    // read and put back to the default afterwards.
    e->graphics().SetActiveRenderTarget(target);
    Picture p;
    p.rgba = e->graphics().ReadRGBA({0, 0, 32, 32}, p.width, p.height);
    e->graphics().SetActiveRenderTarget(nullptr);
    return p;
  }
  static Color32 At(const Picture& p, int x, int y) { return {p.At(x, y, 0), p.At(x, y, 1), p.At(x, y, 2), p.At(x, y, 3)}; }
};

TEST(Drawing, AMeshWithVertexColoursAndATexturedMeshGiveTheGoldenPixels) {
  Canvas c;
  // A triangle blending red, green and blue over the left half.
  SceneObject& tri = c.e->scene().CreateObject("triangle");
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{2, 2, 0}, {14, 2, 0}, {8, 14, 0}});
  // One colour for each vertex, in the order of the vertices: red at the bottom left, green at the
  // bottom right, blue at the top.
  mesh->SetColors({Color::red(), Color::green(), Color::blue()});
  mesh->SetTriangles({0, 1, 2});
  tri.AddComponent<engine::MeshFilter>().SetMesh(mesh);
  // No material is set here; the colours come from the mesh alone.
  tri.AddComponent<engine::MeshRenderer>();
  // A textured square turned 45 degrees on the right, through its material's texture.
  SceneObject& square = c.e->scene().CreateObject("square");
  square.transform().SetPosition({24, 16, 0});
  // The corners lie about 5.66 from the centre, so after the turn the square reaches from about
  // 10.3 to 21.7 in y. The bottom-left corner (-4, -4) becomes the lowest point, and (24, 26) is
  // clear of the square.
  square.transform().SetRotation(engine::Quaternion::Euler(0, 0, 45));
  auto quad = std::make_shared<engine::Mesh>();
  quad->SetVertices({{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}});
  quad->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Two triangles that share the diagonal from corner 0 to corner 2.
  quad->SetTriangles({0, 1, 2, 0, 2, 3});
  square.AddComponent<engine::MeshFilter>().SetMesh(quad);
  // Four quadrants of 8 × 8 texels (SDL's software triangles place texels by whole pixels of
  // the texture at the corners, so a texture of a few pixels would not show its parts).
  auto texture = std::make_shared<engine::Texture>(16, 16);
  texture->SetFilterMode(engine::FilterMode::Point);
  const Color32 quadrant[4] = {{255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 16; ++y) {
    // Integer division picks the quadrant: texel (10, 3) gives 0 * 2 + 1 = 1, cyan, and (12, 12)
    // gives 1 * 2 + 1 = 3, white. Row 0 is the bottom one, matching UV (0, 0) at the square's
    // bottom-left corner.
    for (int x = 0; x < 16; ++x) texture->SetPixel32(x, y, quadrant[(y / 8) * 2 + x / 8]);
  }
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
  material->SetMainTexture(texture);
  square.AddComponent<engine::MeshRenderer>().SetMaterial(material);
  c.e.Step();

  const Picture p = c.Read();
  EXPECT_GT(Canvas::At(p, 3, 3).r, 180) << "near the red corner";
  EXPECT_GT(Canvas::At(p, 8, 12).b, 150) << "near the blue corner";
  // Covered by neither shape, so it shows the camera's background.
  EXPECT_EQ(Canvas::At(p, 1, 20), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(Canvas::At(p, 24, 13), (Color32{255, 255, 0, 255})) << "the bottom-left quadrant, turned to the bottom";
  EXPECT_EQ(Canvas::At(p, 27, 16), (Color32{0, 255, 255, 255})) << "bottom-right, turned to the right";
  EXPECT_EQ(Canvas::At(p, 24, 19), (Color32{255, 255, 255, 255})) << "top-right, turned to the top";
  EXPECT_EQ(Canvas::At(p, 24, 26), (Color32{0, 0, 0, 255})) << "outside the turned square";
  EXPECT_EQ(testing_support::CompareWithGolden(p, testing_support::GoldenDir() / "render_mesh.png"), "");
}

TEST(Drawing, LinesFaceTheCameraWithCapsAndGradientsAndGiveTheGoldenPixels) {
  Canvas c;
  SceneObject& straight = c.e->scene().CreateObject("straight");
  auto& a = straight.AddComponent<engine::LineRenderer>();
  a.SetPositions({{6, 26, 0}, {26, 26, 0}});
  a.SetStartWidth(4);
  a.SetEndWidth(4);
  a.SetStartColor(Color::white());
  a.SetEndColor(Color::white());
  // The line itself starts at x = 6, so pixel (5, 26), probed below, is lit by the cap alone.
  a.SetNumCapVertices(4);
  SceneObject& bent = c.e->scene().CreateObject("bent");
  bent.transform().SetPosition({0, 2, 0});
  auto& b = bent.AddComponent<engine::LineRenderer>();
  b.SetUseWorldSpace(false);  // points in the object's space: moved up by 2
  // With the object at y = 2 the bend runs from (4, 6) up to (16, 18) and down to (28, 6) in the
  // world.
  b.SetPositions({{4, 4, 0}, {16, 16, 0}, {28, 4, 0}});
  b.SetStartWidth(2);
  b.SetEndWidth(6);
  b.SetStartColor(Color::red());
  b.SetEndColor(Color::blue());
  c.e.Step();

  const Picture p = c.Read();
  EXPECT_EQ(Canvas::At(p, 16, 26), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(Canvas::At(p, 16, 27), (Color32{255, 255, 255, 255})) << "4 wide: rows 24 to 27";
  EXPECT_EQ(Canvas::At(p, 16, 28), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(Canvas::At(p, 5, 26), (Color32{255, 255, 255, 255})) << "the round cap reaches past the end";
  // (7, 9) is 3 of the 24 units across, an eighth of the way along, so it is still mostly red.
  // (25, 9) mirrors it near the blue end.
  EXPECT_GT(Canvas::At(p, 7, 9).r, 200) << "red at the start";
  EXPECT_GT(Canvas::At(p, 25, 9).b, 150) << "blue at the end";
  EXPECT_EQ(testing_support::CompareWithGolden(p, testing_support::GoldenDir() / "render_line.png"), "");
}

TEST(Drawing, TrailsKeepWhereTheObjectWasForTheirTime) {
  Canvas c;
  SceneObject& mover = c.e->scene().CreateObject("mover");
  auto& trail = mover.AddComponent<engine::TrailRenderer>();
  trail.SetTime(0.1f);
  trail.SetStartWidth(2);
  // The object moves 4 units a step, well over this distance, so each step adds a point.
  trail.SetMinVertexDistance(1);
  // Four steps put points at x = 4, 8, 12 and 16. They take 0.08 s together, less than the trail's
  // 0.1 s, so none has expired when they are counted.
  for (int i = 0; i < 4; ++i) {
    mover.transform().SetPosition({4.0f + 4.0f * static_cast<float>(i), 16, 0});
    c.e.Step(1, 0.02);
  }
  EXPECT_EQ(trail.positionCount(), 4);
  const Picture p = c.Read();
  EXPECT_GT(Canvas::At(p, 10, 16).r, 0) << "drawn between the points it passed";
  mover.transform().SetPosition({16, 16, 0});  // stays put: its old points expire
  // Eight steps are 0.16 s, longer than the trail lasts. What remains is the point at the object's
  // present place.
  c.e.Step(8, 0.02);
  EXPECT_EQ(trail.positionCount(), 1);
}

TEST(Drawing, RainFallsByIntensityAndPicksItsWindInItsRange) {
  Canvas c;
  SceneObject& o = c.e->scene().CreateObject("rain");
  o.transform().SetPosition({16, 16, 0});
  auto& rain = o.AddComponent<engine::RainEffect>();
  rain.SetArea({32, 32, 1});
  rain.SetMaxDrops(100);
  rain.SetIntensity(0.5f);
  rain.SetWindSpeedRange({20, 30, 150});
  c.e.Step();
  // Half of the 100 drops allowed, as the intensity is 0.5, and present after a single step.
  EXPECT_EQ(rain.dropCount(), 50u);
  EXPECT_GE(rain.windSpeed(), 20);
  EXPECT_LE(rain.windSpeed(), 30);
  // A range with equal ends leaves one possible result, so the random pick can be checked exactly.
  // The new range counts from the next pick, hence the call below.
  rain.SetWindSpeedRange({-5, -5, 150});
  rain.PickWind();
  EXPECT_FLOAT_EQ(rain.windSpeed(), -5);
  rain.SetIntensity(0);
  // The drops go at the next step, without waiting for them to reach the ground.
  c.e.Step();
  EXPECT_EQ(rain.dropCount(), 0u);
}

}  // namespace
