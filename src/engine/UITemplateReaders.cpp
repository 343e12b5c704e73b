// The template readers of the user-interface toolkit (Templates registers them), so screens
// are templates: a canvas with images, labels, buttons and scroll views.
//
//   {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//    "sizeDelta": [200, 60], "anchoredPosition": [10, -10]}        (or "offsetMin"/"offsetMax")
//   {"type": "Canvas", "sortingOrder": 0, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}
//   {"type": "GraphicRaycaster"}   {"type": "EventSystem", "pixelDragThreshold": 10}   {"type": "RectMask2D"}
//   {"type": "Image", "color": [r, g, b, a], "sprite": ..., "imageType": "Simple" | "Sliced",
//    "preserveAspect": false, "raycastTarget": true, "material": "UI/Gray"}
//   {"type": "Text", "text": "...", "fontSize": 14, "fontStyle": "Bold", "alignment": "MiddleCenter",
//    "color": [...], "richText": true, "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow",
//    "lineSpacing": 1, "raycastTarget": false}
//   {"type": "Button", "interactable": true, "transition": "ColorTint" | "SpriteSwap" | "None",
//    "colors": {"normal": [...], "highlighted": [...], "pressed": [...], "disabled": [...],
//               "multiplier": 1, "fadeDuration": 0.1},
//    "sprites": {"highlighted": sprite, "pressed": sprite, "disabled": sprite}, "targetGraphic": "Icon"}
//   {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
//    "vertical": true, "movementType": "Elastic", "elasticity": 0.1, "inertia": true,
//    "decelerationRate": 0.135, "scrollSensitivity": 20}
//
// Objects named by a field are paths from the component's object: "." itself, "a/b" below it,
// ".." its parent ("../Other" a sibling); resolved once the whole template exists.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Shader.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"

namespace engine {

namespace {

using nlohmann::json;
using Context = Templates::Context;

// Turns the text of field `key` into one of the listed enum values. An absent field gives
// `otherwise`; a present one must match a name exactly, upper and lower case included, so a
// misspelling fails instead of falling back to the default.
template <class E>
E Named(const TemplateFields& f, const Context& c, const char* key, E otherwise,
        std::initializer_list<std::pair<const char*, E>> names) {
  if (!f.Has(key)) return otherwise;
  const std::string value = f.Text(key, "");
  std::string choices;
  for (const auto& [name, e] : names) {
    if (value == name) return e;
    // Collects the names passed over for the failure message: Simple and Sliced become "Simple,
    // Sliced".
    choices += choices.empty() ? name : std::string(", ") + name;
  }
  // No return follows, so this relies on Fail not returning.
  c.Fail(std::string("\"") + key + "\" is one of " + choices + ", not \"" + value + "\"");
}

// The object a path names from `from`, or a clear failure.
SceneObject& Resolve(SceneObject& from, const std::string& path, const Context& c) {
  SceneObject* at = &from;
  size_t start = 0;
  // Takes one part of the path at a time and stops at the first object that is not there.
  // "../Other" goes to the parent, then to its child Other. Empty parts and "." stay where they
  // are, so "a//b" equals "a/b" and an empty path gives `from` itself.
  while (at != nullptr && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      at = at->parent();
    } else if (!part.empty() && part != ".") {
      at = at->FindChild(part);
    }
    // That was the last part. Going on would add 1 to npos, which wraps to 0 and starts the path
    // again.
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Null means a missing child or no parent to go up to. Fail must not return, as the next line
  // dereferences the pointer.
  if (at == nullptr) c.Fail("no object \"" + path + "\" from " + from.name());
  return *at;
}

// Calls `set` with the object a field names, once the template's tree exists.
template <class F>
void ObjectField(SceneObject& o, const TemplateFields& f, const Context& c, const char* key, F set) {
  if (!f.Has(key)) return;
  const std::string path = f.Text(key, ".");
  // The lambda outlives this call, so the path, the context and `set` are captured by value; the
  // object is captured by reference and must still exist when it runs.
  c.Later([&o, path, c, set] { set(Resolve(o, path, c)); });
}

// The first five fields fall back to the value the RectTransform already has, so a template
// changes just what it names.
void ReadRectTransform(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  RectTransform& r = RectTransform::Require(o);
  r.SetAnchorMin(f.Vec2("anchorMin", r.anchorMin()));
  r.SetAnchorMax(f.Vec2("anchorMax", r.anchorMax()));
  r.SetPivot(f.Vec2("pivot", r.pivot()));
  r.SetSizeDelta(f.Vec2("sizeDelta", r.sizeDelta()));
  r.SetAnchoredPosition(f.Vec2("anchoredPosition", r.anchoredPosition()));
  // Applied after size and position, so an offset given beside them has the last word. An absent
  // one must not be set at all, or its zero would replace the earlier settings.
  if (f.Has("offsetMin")) r.SetOffsetMin(f.Vec2("offsetMin", {}));
  if (f.Has("offsetMax")) r.SetOffsetMax(f.Vec2("offsetMax", {}));
}

void ReadCanvas(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  Canvas& canvas = o.AddComponent<Canvas>();
  // Absent fields are written too: order 0, match 0 and a zero resolution.
  canvas.SetSortingOrder(f.Integer("sortingOrder", 0));
  canvas.SetMatchWidthOrHeight(f.Number("matchWidthOrHeight", 0));
  canvas.SetReferenceResolution(f.Vec2("referenceResolution", {}));
}

// Reads the fields that images and labels share. Colour defaults to white, while the raycast
// setting defaults to what the component already has, so each kind of graphic keeps its own
// default.
void ReadGraphic(Graphic& g, const TemplateFields& f, const Context& c) {
  g.SetColor(f.Colour("color", Color::white()));
  g.SetRaycastTarget(f.Bool("raycastTarget", g.raycastTarget()));
  if (f.Has("material")) {
    // The field names a shader, not a stored material. An unknown name fails; a known one gives
    // this graphic a new Material of its own, not shared with other graphics using the same
    // shader.
    auto shader = Shader::Find(f.Text("material", ""));
    if (!shader) c.Fail("no shader \"" + f.Text("material", "") + "\"");
    g.SetMaterial(std::make_shared<Material>(shader));
  }
}

void ReadImage(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  RectTransform::Require(o);
  Image& image = o.AddComponent<Image>();
  ReadGraphic(image, f, c);
  image.SetSprite(f.SpriteField("sprite"));
  image.SetType(Named(f, c, "imageType", Image::Type::Simple, {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}}));
  image.SetPreserveAspect(f.Bool("preserveAspect", false));
}

void ReadText(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  RectTransform::Require(o);
  Text& text = o.AddComponent<Text>();
  ReadGraphic(text, f, c);
  text.SetText(f.Text("text", ""));
  text.SetFontSize(f.Integer("fontSize", 14));
  // One name is read, not a list, so bold italic text needs "BoldAndItalic".
  text.SetFontStyle(Named(f, c, "fontStyle", FontStyle::Normal,
                          {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                           {"BoldAndItalic", FontStyle::BoldAndItalic}}));
  text.SetAlignment(Named(f, c, "alignment", TextAnchor::UpperLeft,
                          {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                           {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                           {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                           {"LowerRight", TextAnchor::LowerRight}}));
  text.SetSupportRichText(f.Bool("richText", true));
  // The two overflow defaults differ, Wrap here and Overflow for the vertical one, and each field
  // accepts only its own two names: "Truncate" fails here.
  text.SetHorizontalOverflow(Named(f, c, "horizontalOverflow", HorizontalWrapMode::Wrap,
                                   {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}));
  text.SetVerticalOverflow(Named(f, c, "verticalOverflow", VerticalWrapMode::Overflow,
                                 {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}}));
  text.SetLineSpacing(f.Number("lineSpacing", 1));
}

// The caller adds the component and passes it as a Selectable; `o` is needed as well, since the
// targetGraphic path starts from it.
void ReadSelectable(Selectable& s, SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  s.SetInteractable(f.Bool("interactable", true));
  s.SetTransition(Named(f, c, "transition", Selectable::Transition::ColorTint,
                        {{"None", Selectable::Transition::None},
                         {"ColorTint", Selectable::Transition::ColorTint},
                         {"SpriteSwap", Selectable::Transition::SpriteSwap}}));
  if (f.Has("colors")) {
    const json& block = fields.at("colors");
    // Tested before fields are read from it, so that an array or a string gives this message.
    if (!block.is_object()) c.Fail("\"colors\" is an object of colours");
    const TemplateFields cf(block, c);
    // Starts from the ColorBlock defaults, so a template may give only some entries: "pressed"
    // alone leaves the other three colours, the multiplier and the fade at their defaults. Without
    // "colors" SetColors is not called and the component keeps what it has.
    ColorBlock colors;
    colors.normalColor = cf.Colour("normal", colors.normalColor);
    colors.highlightedColor = cf.Colour("highlighted", colors.highlightedColor);
    colors.pressedColor = cf.Colour("pressed", colors.pressedColor);
    colors.disabledColor = cf.Colour("disabled", colors.disabledColor);
    colors.colorMultiplier = cf.Number("multiplier", colors.colorMultiplier);
    colors.fadeDuration = cf.Number("fadeDuration", colors.fadeDuration);
    s.SetColors(colors);
  }
  if (f.Has("sprites")) {
    const json& block = fields.at("sprites");
    if (!block.is_object()) c.Fail("\"sprites\" is an object of sprites");
    const TemplateFields sf(block, c);
    s.SetSpriteState({sf.SpriteField("highlighted"), sf.SpriteField("pressed"), sf.SpriteField("disabled")});
  }
  // Deferred, since the graphic may sit on a child that is not built yet: "Icon" is looked up
  // below this object once the tree exists. Without the field no target is set here.
  ObjectField(o, f, c, "targetGraphic", [&s, c](SceneObject& target) {
    Graphic* g = target.GetComponent<Graphic>();
    // An object without a Graphic is an error, so a wrong path does not end as a silent null
    // target.
    if (g == nullptr) c.Fail("\"targetGraphic\": " + target.name() + " has no image or label");
    s.SetTargetGraphic(g);
  });
}

void ReadButton(SceneObject& o, const json& fields, const Context& c) {
  RectTransform::Require(o);
  // No field is read for the button alone; ReadSelectable reads them all.
  ReadSelectable(o.AddComponent<Button>(), o, fields, c);
}

void ReadScrollRect(SceneObject& o, const json& fields, const Context& c) {
  const TemplateFields f(fields, c);
  RectTransform::Require(o);
  ScrollRect& s = o.AddComponent<ScrollRect>();
  s.SetHorizontal(f.Bool("horizontal", true));
  s.SetVertical(f.Bool("vertical", true));
  s.SetMovementType(Named(f, c, "movementType", ScrollRect::MovementType::Elastic,
                          {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                           {"Elastic", ScrollRect::MovementType::Elastic},
                           {"Clamped", ScrollRect::MovementType::Clamped}}));
  // Elasticity, deceleration and scroll sensitivity fall back to the component's own values, so
  // changed defaults in ScrollRect carry over; the switches and the movement type have their
  // defaults fixed here.
  s.SetElasticity(f.Number("elasticity", s.elasticity()));
  s.SetInertia(f.Bool("inertia", true));
  s.SetDecelerationRate(f.Number("decelerationRate", s.decelerationRate()));
  s.SetScrollSensitivity(f.Number("scrollSensitivity", s.scrollSensitivity()));
  // Content and viewport may lie below this object, so both are resolved later: "Viewport/Content"
  // steps to the child Viewport and from there to Content.
  ObjectField(o, f, c, "content", [&s](SceneObject& target) { s.SetContent(&RectTransform::Require(target)); });
  ObjectField(o, f, c, "viewport", [&s](SceneObject& target) { s.SetViewport(&RectTransform::Require(target)); });
}

}  // namespace

// Ties each "type" name to its reader, so it has to run before a template using these names is
// read. Components with no fields, or just one, get a short lambda.
void AddUITemplateReaders(Templates& t) {
  t.AddReader("RectTransform", &ReadRectTransform);
  t.AddReader("Canvas", &ReadCanvas);
  t.AddReader("GraphicRaycaster", [](SceneObject& o, const json&, const Context&) { o.AddComponent<GraphicRaycaster>(); });
  t.AddReader("EventSystem", [](SceneObject& o, const json& fields, const Context& c) {
    o.AddComponent<EventSystem>().SetPixelDragThreshold(TemplateFields(fields, c).Integer("pixelDragThreshold", 10));
  });
  t.AddReader("RectMask2D", [](SceneObject& o, const json&, const Context&) { o.AddComponent<RectMask2D>(); });
  t.AddReader("Image", &ReadImage);
  t.AddReader("Text", &ReadText);
  t.AddReader("Button", &ReadButton);
  t.AddReader("ScrollRect", &ReadScrollRect);
}

}  // namespace engine
