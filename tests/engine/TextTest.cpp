/*
 * Checks the way from marked-up text to pixels: RichText splits a string into styled runs,
 * TextLayout breaks the runs into lines, and Render draws them with faces chosen by FontLibrary.
 * Parsing needs no engine, whereas the layout tests take their fonts from a TestEngine's package
 * files. Widths and heights are mostly measured first and then used as limits, so that the
 * expected line breaks depend little on the exact font metrics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FontLibrary.h"
#include "engine/RichText.h"
#include "engine/TextLayout.h"
#include "support/TestEngine.h"

using engine::Color;
using engine::FontLibrary;
using engine::RichText;
using engine::TextLayout;
using engine::TextRun;
using testing_support::TestEngine;

namespace {

// The style outside all tags; a run that no tag changes must come out with exactly these values.
const RichText::Style kBase{Color::white(), 20, false, false};

TEST(RichText, TagsChangeTheStyleOfTheirTextAndAnythingElseIsText) {
  const Color red{1, 0, 0, 1};
  // The colour #ff880080: 0x88 is 136 / 255 = 0.5333 and 0x80 is 128 / 255 = 0.50196. The digits
  // are written out because runs are compared exactly.
  const Color half{1, 0.533333361f, 0, 0.501960814f};
  struct Case {
    std::string text;
    std::vector<TextRun> runs;
  };
  // A closing tag returns to the style before its opening tag, so tags nest: "big" is red and 30.
  // The short form #f00 doubles each digit and equals #ff0000.
  const std::vector<Case> cases = {
      {"plain", {{"plain", Color::white(), 20, false, false}}},
      {"a<b>bold</b>c",
       {{"a", Color::white(), 20, false, false}, {"bold", Color::white(), 20, true, false}, {"c", Color::white(), 20, false, false}}},
      {"<color=#ff0000>r<size=30>big</size></color>x",
       {{"r", red, 20, false, false}, {"big", red, 30, false, false}, {"x", Color::white(), 20, false, false}}},
      {"<color=#f00>r</color>", {{"r", red, 20, false, false}}},
      {"<color=#ff880080>h</color>", {{"h", half, 20, false, false}}},
      {"<color=red>n</color>", {{"n", red, 20, false, false}}},
      {"<i>open to the end", {{"open to the end", Color::white(), 20, false, true}}},
      // Not tags: shown as they are.
      {"1 < 2 > 0", {{"1 < 2 > 0", Color::white(), 20, false, false}}},
      {"<u>x</u>", {{"<u>x</u>", Color::white(), 20, false, false}}},
      {"</b>x", {{"</b>x", Color::white(), 20, false, false}}},
      {"<color=#12>x", {{"<color=#12>x", Color::white(), 20, false, false}}},
      {"<size=0>x", {{"<size=0>x", Color::white(), 20, false, false}}},
      {"<size=abc>x", {{"<size=abc>x", Color::white(), 20, false, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
  // With the last argument false, even valid tags stay as text.
  EXPECT_EQ(RichText::Parse("<b>x</b>", kBase, false), (std::vector<TextRun>{{"<b>x</b>", Color::white(), 20, false, false}}));
}

struct Laid {
  std::vector<std::string> lines;
  int width;
  int height;
};

// Lays out text in the base style and copies out the results. A wrap or maxHeight of 0 means no
// limit.
Laid Lay(FontLibrary& fonts, const std::string& text, float wrap, float maxHeight = 0) {
  TextLayout::Settings s;
  s.wrapWidth = wrap;
  s.maxHeight = maxHeight;
  TextLayout layout(fonts, RichText::Parse(text, kBase), s);
  return {layout.lineTexts(), layout.width(), layout.height()};
}

TEST(TextLayout, BreaksAtWordsAndWideCharactersWithinTheWidth) {
  TestEngine e;
  FontLibrary fonts(e->packageFiles(), e->log());
  const int word = Lay(fonts, "word", 0).width;
  // Below, the width of two words plus 12 has to be too narrow for three; a word wider than 20
  // makes sure of that.
  ASSERT_GT(word, 20);
  const int lineHeight = Lay(fonts, "word", 0).height;

  EXPECT_EQ(Lay(fonts, "word word word", 0).lines, (std::vector<std::string>{"word word word"}));
  // Blanks where a line breaks are dropped; leading ones of the text stay.
  EXPECT_EQ(Lay(fonts, "word word  word", static_cast<float>(word * 2 + 12)).lines,
            (std::vector<std::string>{"word word", "word"}));
  EXPECT_EQ(Lay(fonts, "  word", 0).lines, (std::vector<std::string>{"  word"}));
  // Each newline starts a line, so the one at the end leaves an empty last line; empty text,
  // checked last, has no lines at all.
  EXPECT_EQ(Lay(fonts, "a\n\nb\n", 0).lines, (std::vector<std::string>{"a", "", "b", ""}));
  // A word wider than the line is broken between characters.
  const Laid longWord = Lay(fonts, "wordwordword", static_cast<float>(word) + 2);
  // Only 2 pixels are left after "word", too few for a fifth character.
  EXPECT_EQ(longWord.lines, (std::vector<std::string>{"word", "word", "word"}));
  // Chinese breaks between any two characters, drawn with the CJK face.
  const Laid cjk = Lay(fonts, "中文中文中文", 45);
  // At size 20 a Chinese character is about 20 wide, so 45 holds two but not three.
  EXPECT_EQ(cjk.lines, (std::vector<std::string>{"中文", "中文", "中文"}));
  EXPECT_EQ(cjk.height, 3 * Lay(fonts, "中", 0).height);
  // Lines past the height are dropped.
  EXPECT_EQ(Lay(fonts, "a\nb\nc", 0, static_cast<float>(lineHeight * 2)).lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Lay(fonts, "", 0).lines.size(), 0u);
}

TEST(TextLayout, DrawsEachScriptWithAFaceThatHasItAndLogsAMissingGlyphOnce) {
  TestEngine e;
  FontLibrary fonts(e->packageFiles(), e->log());
  // Faces are numbered: 0 is the regular one, 1 the bold and 2 the CJK one.
  EXPECT_EQ(fonts.FaceFor(U'A', false), 0u);
  EXPECT_EQ(fonts.FaceFor(U'A', true), 1u);
  EXPECT_EQ(fonts.FaceFor(U'中', false), 2u);
  EXPECT_EQ(fonts.FaceFor(U'中', true), 2u);  // no bold CJK face: made bold by SDL_ttf

  TextLayout::Settings s;
  TextLayout mixed(fonts, RichText::Parse("Ab中", kBase), s);
  const std::vector<uint8_t> pixels = mixed.Render();
  // Four bytes a pixel, the last of them alpha.
  ASSERT_EQ(pixels.size(), static_cast<size_t>(mixed.width() * mixed.height() * 4));
  // The CJK glyph is drawn: the right third of the picture has ink.
  int ink = 0;
  for (int y = 0; y < mixed.height(); ++y) {
    // The Chinese character is about as wide as "A" and "b" together, so the right third lies
    // within it. Pixels more than half opaque count as ink.
    for (int x = mixed.width() * 2 / 3; x < mixed.width(); ++x) ink += pixels[(size_t(y) * size_t(mixed.width()) + size_t(x)) * 4 + 3] > 128;
  }
  EXPECT_GT(ink, 10);

  const std::string hieroglyph = "\xF0\x93\x80\x80";  // U+13000: no face has it
  // The glyph is missing three times over two layouts, but both use the same FontLibrary, so a
  // single warning is expected.
  Lay(fonts, hieroglyph + hieroglyph, 0);
  Lay(fonts, hieroglyph, 0);
  EXPECT_EQ(e.Count(engine::LogKind::Warning), 1u);
  EXPECT_TRUE(e.Logged("no font has a glyph for U+13000"));
}

}  // namespace
