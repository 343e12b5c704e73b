/*
 * Draws small canvases through the engine and checks the pixels read back from the screen.
 * SmallCanvas builds the scene and places elements by screen coordinates, a step of the engine or
 * of the input driver draws the frame, and Screen copies it out. One test compares the whole
 * picture with a stored one; the other probes single pixels and counts draw calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/ImageCompare.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::CompareWithGolden;
using testing_support::GoldenDir;
using testing_support::InputDriver;
using testing_support::Picture;
using testing_support::TestEngine;

namespace {

struct SmallCanvas {
  TestEngine e;
  SceneObject* canvas;

  SmallCanvas() {
    e->screen().SetSize(96, 64);
    canvas = &e->scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    e->scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  // An element whose bottom-left corner is (x, y) on the screen.
  template <class G>
  G& Add(const char* name, float x, float y, float w, float h, SceneObject* parent = nullptr) {
    SceneObject& o = e->scene().CreateObject(name, parent ? parent : canvas);
    G& g = o.AddComponent<G>();
    // With anchors and pivot at (0, 0), the position is the element's bottom-left corner. It is a
    // screen position for children too, not an offset from the parent.
    RectTransform& r = RectTransform::Require(o);
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta({w, h});
    r.SetPosition({x, y, 0});
    return g;
  }
  Picture Screen() {
    Picture p;
    p.rgba = e->graphics().ReadRGBA({0, 0, 96, 64}, p.width, p.height);
    return p;
  }
};

// Texels with an even x + y are blue and the others yellow, so (0, 0) is blue and (1, 0) yellow.
// Point filtering keeps the edges hard when the 4 texels are stretched over 24 pixels.
std::shared_ptr<Sprite> Checker() {
  auto t = std::make_shared<Texture>(4, 4);
  t->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, (x + y) % 2 ? Color32{255, 200, 0, 255} : Color32{0, 90, 200, 255});
  }
  return Sprite::Create(t, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
}

TEST(CanvasPixels, AnImageALabelAndAPressedButtonAsTheGoldenPicture) {
  SmallCanvas ui;
  auto& background = ui.Add<Image>("background", 0, 0, 96, 64);
  background.SetColor({0.15f, 0.15f, 0.2f, 1});
  auto& picture = ui.Add<Image>("picture", 4, 36, 24, 24);
  picture.SetSprite(Checker());
  auto& label = ui.Add<Text>("label", 32, 36, 60, 24);
  label.SetText("Hi <color=#ff4040>5</color>");
  label.SetFontSize(16);
  label.SetAlignment(TextAnchor::MiddleCenter);
  auto& face = ui.Add<Image>("button", 8, 6, 80, 24);
  face.SetColor({0.3f, 0.6f, 0.9f, 1});
  Button& button = face.sceneObject().AddComponent<Button>();
  ColorBlock colors;
  // Without a fade the pressed colour is there at once, so the picture does not depend on how many
  // frames have run.
  colors.fadeDuration = 0;
  button.SetColors(colors);
  auto& caption = ui.Add<Text>("caption", 8, 6, 80, 24, &face.sceneObject());
  caption.SetText("OK");
  caption.SetFontSize(14);
  caption.SetFontStyle(FontStyle::Bold);
  caption.SetAlignment(TextAnchor::MiddleCenter);
  // The caption covers the button exactly and lies above it. Taken out of raycasts, it lets the
  // press land on the button's own image.
  caption.SetRaycastTarget(false);

  InputDriver in(ui.e);
  // (40, 16) is inside the button, which spans 8 to 88 across and 6 to 30 up. It is not released,
  // so the picture shows it held down.
  in.Press({40, 16});
  ASSERT_EQ(button.currentState(), Selectable::State::Pressed);
  EXPECT_EQ(CompareWithGolden(ui.Screen(), GoldenDir() / "ui_canvas.png"), "");
}

TEST(CanvasPixels, AMaskClipsItsChildrenAndBatchesShareADrawCall) {
  SmallCanvas ui;
  auto& view = ui.Add<Image>("view", 16, 16, 32, 32);
  view.SetColor({0, 0, 0, 1});
  view.sceneObject().AddComponent<RectMask2D>();
  // Spans 8 to 56 both ways on the screen, while the mask spans 16 to 48. The two black pixels
  // probed below lie inside this image but outside the mask.
  auto& inside = ui.Add<Image>("inside", 8, 8, 48, 48, &view.sceneObject());
  inside.SetColor({1, 0, 0, 1});
  ui.e.Step();
  const Picture p = ui.Screen();
  auto at = [&](int x, int y) { return Color32{p.At(x, y, 0), p.At(x, y, 1), p.At(x, y, 2), p.At(x, y, 3)}; };
  EXPECT_EQ(at(20, 20), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(at(10, 10), (Color32{0, 0, 0, 255})) << "outside the mask";
  EXPECT_EQ(at(50, 20), (Color32{0, 0, 0, 255}));

  // Untextured images of one look go out in one call; a clip starts another.
  Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
  // One call for the view and one for the clipped child.
  EXPECT_EQ(canvas.drawCalls(), 2u);
  for (int i = 0; i < 20; ++i) ui.Add<Image>("more", static_cast<float>(i), 0, 2, 2);
  // The count belongs to a drawn frame, so the new images need a step before they show in it. The
  // twenty of them add one call, not twenty.
  ui.e.Step();
  EXPECT_EQ(canvas.drawCalls(), 3u);
}

}  // namespace
