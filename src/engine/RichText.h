#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// One stretch of a label's text in one style.
struct TextRun {
  std::string text;  // UTF-8, may hold line breaks
  Color color;
  int size = 14;     // pixels
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The markup of labels: <b>…</b>, <i>…</i>, <color=#RRGGBB>…</color> (also #RGB, #RRGGBBAA
// and the names red, green, blue, white, black, yellow, cyan, magenta, grey/gray, orange),
// <size=N>…</size> in pixels. Tags nest; a tag left open lasts to the end. A tag that is
// not one of these, or that closes what is not open, is text like any other.
class RichText {
 public:
  struct Style {
    Color color = Color::white();
    int size = 14;
    bool bold = false;
    bool italic = false;
  };

  // The runs of `text` starting in `base`; with `markup` false the whole text is one run.
  static std::vector<TextRun> Parse(std::string_view text, const Style& base, bool markup = true);
  // A colour of the markup ("#ff8800", "#f80", "#ff880080", "red"), or none.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
