/*
 * Builds user-interface objects from JSON templates and checks the result from layout through to a
 * click. The fixture fixes the screen size and supplies one texture, so positions and sprite
 * lookups are predictable. One test instantiates a whole screen, steps the engine and presses a
 * button with simulated input; the other feeds in faulty templates and checks both the message and
 * that the scene is left as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"

using namespace engine;
using nlohmann::json;
using testing_support::InputDriver;
using testing_support::TestEngine;

namespace {

// Objects refer to each other by child name, such as "Face" and "Content". The EventSystem and
// GraphicRaycaster are what let the simulated pointer reach the button, and the label opts out of
// raycasts so that the press lands on Face. A fadeDuration of 0 lets the pressed colour show at
// once.
const char* kScreen = R"json({
  "name": "screen",
  "components": [{"type": "Canvas", "referenceResolution": [800, 600]}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "events", "components": [{"type": "EventSystem"}]},
    {"name": "ok", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [200, 80], "anchoredPosition": [40, 40]},
       {"type": "Button", "transition": "ColorTint", "targetGraphic": "Face",
        "colors": {"pressed": [1, 0, 0, 1], "fadeDuration": 0}}],
     "children": [
       {"name": "Face", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [0.2, 0.3, 0.9, 1], "sprite": "ui/atlas:button", "imageType": "Sliced"}]},
       {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "OK", "fontSize": 24, "fontStyle": "Bold", "alignment": "MiddleCenter",
           "raycastTarget": false}]}]},
    {"name": "list", "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
        "sizeDelta": [300, -20]},
       {"type": "Image"}, {"type": "RectMask2D"},
       {"type": "ScrollRect", "content": "Content", "horizontal": false, "movementType": "Clamped"}],
     "children": [{"name": "Content", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 2000]}]}]}
  ]})json";

// Shared set-up: a 400 by 300 screen, half the template's reference resolution in both directions.
struct Templated : ::testing::Test {
  TestEngine e;
  Templated() {
    e->screen().SetSize(400, 300);
    auto atlas = std::make_shared<Texture>(16, 16);
    // The text before the colon in a sprite name arrives as the archive and the rest as the asset.
    // The lambda holds its own reference to the atlas, and the null it returns for other names is
    // what the "no texture" case relies on.
    e->templates().SetTextureResolver([atlas](const std::string& archive, const std::string& asset) {
      return archive == "ui/atlas" && asset == "button" ? atlas : nullptr;
    });
  }
  // Parsing comes first, so malformed JSON throws the parser's own exception, which is not a
  // std::runtime_error and would escape the catch in the mistakes test.
  SceneObject& Make(const std::string& text) {
    return e->templates().Instantiate(json::parse(text), "screen", e->scene());
  }
};

TEST_F(Templated, AScreenFromATemplateLaysOutDrawsAndClicks) {
  SceneObject& screen = Make(kScreen);
  e.Step();
  // 400 / 800 and 300 / 600 are both 0.5, so the factor does not depend on which side is matched.
  EXPECT_FLOAT_EQ(screen.GetComponent<Canvas>()->scaleFactor(), 0.5f);
  SceneObject& ok = *screen.FindChild("ok");
  Button& button = *ok.GetComponent<Button>();
  Image& face = *ok.FindChild("Face")->GetComponent<Image>();
  EXPECT_EQ(button.targetGraphic(), &face);
  EXPECT_EQ(face.type(), Image::Type::Sliced);
  ASSERT_TRUE(face.sprite());
  EXPECT_EQ(ok.FindChild("Label")->GetComponent<Text>()->fontStyle(), FontStyle::Bold);
  const auto corners = RectTransform::Of(ok)->GetWorldCorners();
  // The button starts at (40, 40) and measures 200 by 80 in canvas units; at scale 0.5 it spans
  // (20, 20) to (120, 60) in world units.
  EXPECT_EQ(corners[0], (Vector3{20, 20, 0}));
  EXPECT_EQ(corners[2], (Vector3{120, 60, 0}));

  SceneObject& list = *screen.FindChild("list");
  ScrollRect& scroll = *list.GetComponent<ScrollRect>();
  EXPECT_EQ(scroll.content(), RectTransform::Of(*list.FindChild("Content")));
  EXPECT_EQ(scroll.movementType(), ScrollRect::MovementType::Clamped);
  // The anchors stretch over the full 600 units of height and the size delta takes off 20. The
  // rect stays in canvas units, unscaled.
  EXPECT_FLOAT_EQ(RectTransform::Of(list)->rect().height, 580);

  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });
  InputDriver in(e);
  // The point (60, 40) is in screen pixels and lies inside the button's scaled rectangle.
  in.Move({60, 40});
  in.Press({60, 40});
  EXPECT_EQ(face.tint(), (Color{1, 0, 0, 1}));
  in.Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Templated, AMistakeNamesItsPlaceAndLeavesNothingBehind) {
  // The error is a fragment to be found in the message, not the whole of it.
  struct Case {
    const char* json;
    const char* error;
  };
  // The templates give their root no name, so the messages call it SceneObject. The target "." is
  // the object itself, which carries a Button but nothing to tint.
  const std::vector<Case> cases = {
      {R"({"components": [{"type": "Text", "alignment": "Middle"}]})",
       R"("alignment" is one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight, not "Middle")"},
      {R"({"components": [{"type": "ScrollRect", "content": "Missing/Content"}]})", "no object \"Missing/Content\" from SceneObject"},
      {R"({"components": [{"type": "Button", "targetGraphic": "."}]})", "\"targetGraphic\": SceneObject has no image or label"},
      {R"({"components": [{"type": "Image", "sprite": "ui/atlas:none"}]})", "no texture \"ui/atlas:none\""},
  };
  for (const Case& c : cases) {
    const size_t before = e->scene().objectCount();
    try {
      Make(c.json);
      ADD_FAILURE() << c.json;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << "what: " << error.what();
    }
    // An unchanged count shows that objects created before the mistake was found are removed
    // again.
    EXPECT_EQ(e->scene().objectCount(), before);
  }
}

}  // namespace
