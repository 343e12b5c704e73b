#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/RichText.h"

namespace engine {

class FontLibrary;

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

// A label's text broken into lines and drawn into a picture with SDL_ttf. Lines break at
// line breaks and, when a width is given, before a word (or a Chinese, Japanese or Korean
// character) that would pass it; a word longer than the width is broken between characters.
// Every run is drawn with the font that has its characters (FontLibrary). Sizes are in
// pixels.
class TextLayout {
 public:
  struct Settings {
    float wrapWidth = 0;        // 0 or less: lines only end at line breaks
    float maxHeight = 0;        // above 0: the lines that do not fit below it are dropped
    float lineSpacing = 1;      // times each line's height
    TextAnchor alignment = TextAnchor::UpperLeft;  // only its horizontal part acts here
  };

  TextLayout(FontLibrary& fonts, const std::vector<TextRun>& runs, const Settings& settings);

  // The picture's size: the widest line by the lines' height.
  int width() const { return width_; }
  int height() const { return height_; }
  size_t lineCount() const { return lines_.size(); }
  // The text as it was broken, one string per line (what tests and the preferred sizes read).
  std::vector<std::string> lineTexts() const;

  // The lines drawn into RGBA pixels, rows from the top, each aligned within the width.
  std::vector<uint8_t> Render() const;

 private:
  struct Part {
    std::string text;
    size_t run;
    size_t face;
    int width = 0;
  };
  // What the line breaker moves as one: a word, a run of blanks, one wide character, or a
  // line break.
  struct Atom {
    std::vector<Part> parts;
    int width = 0;
    bool blank = false;
    bool lineBreak = false;
  };
  struct Line {
    std::vector<Part> parts;
    int width = 0;
    int ascent = 0;
    int height = 0;
  };

  std::vector<Atom> Atoms(const std::vector<TextRun>& runs);
  void Measure(Atom& atom);
  void Break(std::vector<Atom> atoms, float wrapWidth);
  void FinishLine(Line& line, float lineSpacing);
  void* FontOf(const Part& p) const;

  FontLibrary& fonts_;
  std::vector<TextRun> runs_;
  Settings settings_;
  std::vector<Line> lines_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
