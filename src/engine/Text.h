#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/TextLayout.h"
#include "engine/Texture.h"

namespace engine {

class FontLibrary;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A label: UTF-8 text drawn with the engine's fonts (FontLibrary) at the canvas's pixel
// scale, placed in its rectangle by its alignment. With rich text on, the markup of RichText
// sets colour, size and weight of parts of it. Lines wrap at the rectangle's width unless the
// horizontal overflow says otherwise; with a truncating vertical overflow the lines below the
// rectangle are dropped. The picture is drawn again only when what it shows changes.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { richText_ = on; }
  HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { horizontal_ = m; }
  VerticalWrapMode verticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalWrapMode m) { vertical_ = m; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }

  // The size the text wants in canvas units: unwrapped width, height at the current width.
  float preferredWidth();
  float preferredHeight();
  Component* CloneInto(SceneObject& target, CloneMap& map) const override;

  // The picture of the last drawing (tests, capture); null before the first or when empty.
  const std::shared_ptr<Texture>& picture() const { return picture_; }

 protected:
  const Texture* Populate(std::vector<Vertex>& vertices, std::vector<int>& indices, const Canvas& canvas) override;
  void Draw(CanvasBatch& batch, const Canvas& canvas) override;

 private:
  struct Key {
    std::string text;
    int fontSize;
    FontStyle style;
    TextAnchor alignment;
    bool richText;
    HorizontalWrapMode horizontal;
    VerticalWrapMode vertical;
    float lineSpacing;
    Color color;
    float width, height, scale;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key CurrentKey(float scale) const;
  TextLayout Layout(const Key& key, bool wrap) const;
  void Redraw(const Key& key);

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_ = VerticalWrapMode::Overflow;
  float lineSpacing_ = 1;

  std::optional<Key> drawn_;
  std::shared_ptr<Texture> picture_;
  float pictureScale_ = 1;
};

}  // namespace engine
