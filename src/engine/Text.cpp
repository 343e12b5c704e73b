/*
 * Draws a label by turning its text into a picture in screen pixels and placing that as one
 * textured quad. Draw calls Populate, which compares the current settings, rectangle size and
 * canvas scale with the Key of the last picture and calls Redraw only when they differ. Setters
 * therefore just store values. Layout is shared by drawing and by the preferred-size queries,
 * which lay out the text anew at each call and leave the picture alone.
 */
#include "engine/Text.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FontLibrary.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"

namespace engine {

void Text::SetText(std::string text) { text_ = std::move(text); }

// The picture and its key are not copied, so the clone makes its own at its first drawing.
Component* Text::CloneInto(SceneObject& target, CloneMap&) const {
  Text& copy = target.AddComponent<Text>();
  copy.CopyGraphic(*this);
  copy.text_ = text_;
  copy.fontSize_ = fontSize_;
  copy.fontStyle_ = fontStyle_;
  copy.alignment_ = alignment_;
  copy.richText_ = richText_;
  copy.horizontal_ = horizontal_;
  copy.vertical_ = vertical_;
  copy.lineSpacing_ = lineSpacing_;
  return &copy;
}

void Text::SetFontSize(int size) { fontSize_ = std::max(1, size); }

Text::Key Text::CurrentKey(float scale) const {
  const Rect& r = rectTransform().rect();
  return Key{text_,       fontSize_,   fontStyle_, alignment_, richText_, horizontal_,
             vertical_,   lineSpacing_, color(),   r.width,    r.height,  scale};
}

TextLayout Text::Layout(const Key& key, bool wrap) const {
  RichText::Style base;
  base.color = key.color;
  base.size = key.fontSize;
  base.bold = key.style == FontStyle::Bold || key.style == FontStyle::BoldAndItalic;
  base.italic = key.style == FontStyle::Italic || key.style == FontStyle::BoldAndItalic;
  std::vector<TextRun> runs = RichText::Parse(key.text, base, key.richText);
  // Sizes, the markup's too, are in canvas units; the glyphs are drawn in screen pixels.
  for (TextRun& run : runs) run.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * key.scale)));
  TextLayout::Settings settings;
  // A wrapWidth of zero means no wrapping, and a maxHeight of zero no limit. The 0.001 floor keeps
  // a rectangle of no height truncating instead of showing every line.
  settings.wrapWidth = wrap && key.horizontal == HorizontalWrapMode::Wrap ? key.width * key.scale : 0;
  settings.maxHeight = key.vertical == VerticalWrapMode::Truncate ? std::max(key.height * key.scale, 0.001f) : 0;
  settings.lineSpacing = key.lineSpacing;
  settings.alignment = key.alignment;
  return TextLayout(Engine::Current().subsystems().Get<FontLibrary>(), runs, settings);
}

void Text::Redraw(const Key& key) {
  // Stored before the empty check, so that text with nothing to show is remembered too and not
  // laid out again at each drawing.
  drawn_ = key;
  const TextLayout layout = Layout(key, true);
  pictureScale_ = key.scale;
  if (layout.width() <= 0 || layout.height() <= 0) {
    picture_.reset();
    return;
  }
  const std::vector<uint8_t> topDown = layout.Render();
  // Textures keep their rows from the bottom.
  const size_t row = static_cast<size_t>(layout.width()) * 4;
  std::vector<uint8_t> bottomUp(topDown.size());
  // Row y goes to row height - 1 - y: with 20 rows, row 0 lands in row 19.
  for (size_t y = 0; y < static_cast<size_t>(layout.height()); ++y) {
    std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                bottomUp.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(layout.height()) - 1 - y) * row));
  }
  // The texture is reused while its size is unchanged, so only its pixels are replaced.
  if (!picture_ || picture_->width() != layout.width() || picture_->height() != layout.height()) {
    picture_ = std::make_shared<Texture>(layout.width(), layout.height(), TextureFormat::RGBA32, false, "text");
    picture_->SetFilterMode(FilterMode::Point);
  }
  picture_->SetRGBA(bottomUp);
  picture_->Apply();
}

float Text::preferredWidth() {
  const Canvas* c = canvas();
  const float scale = c != nullptr ? c->scaleFactor() : 1.0f;
  return static_cast<float>(Layout(CurrentKey(scale), false).width()) / scale;
}

float Text::preferredHeight() {
  const Canvas* c = canvas();
  const float scale = c != nullptr ? c->scaleFactor() : 1.0f;
  Key key = CurrentKey(scale);
  // Lines below the rectangle must count too, so truncation is turned off for this measurement.
  key.vertical = VerticalWrapMode::Overflow;
  return static_cast<float>(Layout(key, true).height()) / scale;
}

const Texture* Text::Populate(std::vector<Vertex>& vertices, std::vector<int>& indices, const Canvas& canvas) {
  const Key key = CurrentKey(canvas.scaleFactor());
  if (!drawn_ || !(*drawn_ == key)) Redraw(key);
  if (!picture_) return nullptr;
  const Rect& r = rectTransform().rect();
  // Back from pixels to canvas units: 300 pixels at scale 1.5 are 200 units.
  const float w = static_cast<float>(picture_->width()) / pictureScale_;
  const float h = static_cast<float>(picture_->height()) / pictureScale_;
  // The anchor's value is read as a 3 by 3 grid, row by row from the top: 5 is column 2, row 1, so
  // right-aligned and vertically centred. y grows upwards.
  const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
  const float x0 = column == 0 ? r.xMin() : column == 1 ? r.center().x - w / 2 : r.xMax() - w;
  const float y0 = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.yMin();
  // The picture carries the colour already.
  AddQuad(vertices, indices, x0, y0, x0 + w, y0 + h, {0, 0}, {1, 1}, tint());
  return picture_.get();
}

void Text::Draw(CanvasBatch& batch, const Canvas& canvas) {
  vertices_.clear();
  indices_.clear();
  const Texture* texture = Populate(vertices_, indices_, canvas);
  if (vertices_.empty()) return;
  const Matrix4x4& toScreen = rectTransform().localToWorldMatrix();
  for (Vertex& v : vertices_) v.position = toScreen.MultiplyPoint3x4(v.position);
  // Glyphs stay sharp on whole pixels: the picture moves to the nearest one.
  const float dx = std::round(vertices_[0].position.x) - vertices_[0].position.x;
  const float dy = std::round(vertices_[0].position.y) - vertices_[0].position.y;
  // One offset, taken from the first corner, moves all of them, so the quad keeps its size: a
  // corner at x 10.4 shifts everything by -0.4.
  for (Vertex& v : vertices_) v.position = v.position + Vector3{dx, dy, 0};
  batch.Add(vertices_, indices_, texture, *material());
}

}  // namespace engine
