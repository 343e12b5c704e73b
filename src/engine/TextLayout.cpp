/*
 * Breaks styled runs of text into lines and renders them to an RGBA picture, top row first. Atoms
 * cuts the runs into pieces that normally stay together (words, blanks, single wide characters,
 * line breaks) and measures them; Break fills lines with them, and FinishLine settles each line's
 * width, ascent and height. The constructor does all this once and adds up the total size, which
 * Render then uses to allocate and paint. A Part keeps a run index and a font face, from which
 * FontOf finds the font again.
 */
#include "engine/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Color32.h"
#include "engine/FontLibrary.h"

namespace engine {

namespace {

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a malformed byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The last byte needed is at i + extra. If the text ends before it, only the lead byte is
  // consumed, so the next call looks at what follows afresh.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each following byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29 = 0xE9.
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

// The reverse of NextCodePoint: U+00E9 is written as C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Characters a line may break before and after, as in Chinese, Japanese and Korean text.
bool Wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// U+3000 lies in the Wide ranges as well; Atoms marks it blank, so it is dropped at a wrap like a
// space.
bool Blank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

TextLayout::TextLayout(FontLibrary& fonts, const std::vector<TextRun>& runs, const Settings& settings)
    : fonts_(fonts), runs_(runs), settings_(settings) {
  if (runs_.empty()) return;
  Break(Atoms(runs_), settings_.wrapWidth);
  for (const Line& l : lines_) {
    width_ = std::max(width_, l.width);
    height_ += l.height;
  }
}

void* TextLayout::FontOf(const Part& p) const {
  const TextRun& r = runs_[p.run];
  return fonts_.Get(p.face, r.size, r.bold, r.italic);
}

std::vector<TextLayout::Atom> TextLayout::Atoms(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  // A word may run across several runs, since only a blank, a wide character or a line break ends
  // it; a change of style in mid-word gives a new Part, not a place to wrap.
  Atom word;
  auto endWord = [&] {
    if (word.parts.empty()) return;
    Measure(word);
    atoms.push_back(std::move(word));
    word = Atom{};
  };
  auto append = [&](Atom& atom, size_t run, char32_t c) {
    // A line break has no glyph to look up; its empty part still records the run, which gives an
    // empty line its height.
    const size_t face = c == '\n' ? 0 : fonts_.FaceFor(c, runs[run].bold);
    if (atom.parts.empty() || atom.parts.back().run != run || atom.parts.back().face != face) {
      atom.parts.push_back(Part{{}, run, face});
    }
    if (c != '\n') AppendUtf8(atom.parts.back().text, c == '\t' ? U' ' : c);
  };
  for (size_t run = 0; run < runs.size(); ++run) {
    const std::string& s = runs[run].text;
    size_t i = 0;
    while (i < s.size()) {
      const char32_t c = NextCodePoint(s, i);
      // Dropping carriage returns makes CR LF count as one line break.
      if (c == '\r') continue;
      if (c == '\n' || Wide(c) || Blank(c)) {
        endWord();
        // Blanks in a row within one run share an atom, which is measured again as a whole.
        if (Blank(c) && !atoms.empty() && atoms.back().blank && atoms.back().parts.back().run == run) {
          append(atoms.back(), run, c);
          Measure(atoms.back());
          continue;
        }
        Atom single;
        single.lineBreak = c == '\n';
        single.blank = Blank(c);
        append(single, run, c);
        Measure(single);
        atoms.push_back(std::move(single));
        continue;
      }
      append(word, run, c);
    }
  }
  endWord();
  return atoms;
}

void TextLayout::Measure(Atom& atom) {
  atom.width = 0;
  for (Part& p : atom.parts) {
    int w = 0, h = 0;
    auto* font = static_cast<TTF_Font*>(FontOf(p));
    if (font != nullptr && !p.text.empty()) TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
    p.width = w;
    atom.width += w;
  }
}

void TextLayout::FinishLine(Line& line, float lineSpacing) {
  line.width = 0;
  int skip = 0;
  for (Part& p : line.parts) {
    auto* font = static_cast<TTF_Font*>(FontOf(p));
    int w = 0, h = 0;
    // Measured again because Break joins neighbouring parts, and the width of the joined text can
    // differ from the sum of its pieces.
    if (font != nullptr && !p.text.empty()) TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
    p.width = w;
    line.width += w;
    if (font != nullptr) {
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      skip = std::max(skip, TTF_FontLineSkip(font));
    }
  }
  // The largest line skip among the fonts sets the height: 20 at spacing 1.5 gives 30 pixels.
  line.height = static_cast<int>(std::lround(static_cast<float>(skip) * lineSpacing));
}

void TextLayout::Break(std::vector<Atom> atoms, float wrapWidth) {
  const bool wrapping = wrapWidth > 0;
  const int limit = wrapping ? static_cast<int>(std::floor(wrapWidth)) : 0;
  Line line;
  int lineWidth = 0;
  bool wrapped = false;  // the line began where a long line was broken
  Atom pendingBlank;     // blanks between words: shown only if a word follows on the line
  bool full = false;
  size_t lastRun = 0;

  auto add = [&](const Atom& atom) {
    for (const Part& p : atom.parts) {
      // Same run and face means same font, so the text is joined into one part and rendered in one
      // call.
      if (!line.parts.empty() && line.parts.back().run == p.run && line.parts.back().face == p.face) {
        line.parts.back().text += p.text;
      } else {
        line.parts.push_back(p);
      }
      lastRun = p.run;
    }
    lineWidth += atom.width;
  };
  auto finish = [&](bool byWrap) {
    if (full) return;
    if (line.parts.empty()) line.parts.push_back(Part{{}, lastRun, 0});  // an empty line keeps its height
    FinishLine(line, settings_.lineSpacing);
    int used = 0;
    for (const Line& l : lines_) used += l.height;
    // The first line that would pass the limit is dropped and sets full, after which no more lines
    // are stored: with a limit of 50 and lines of 20, two are kept.
    if (settings_.maxHeight > 0 && static_cast<float>(used + line.height) > settings_.maxHeight) {
      full = true;
    } else {
      lines_.push_back(std::move(line));
    }
    line = Line{};
    lineWidth = 0;
    pendingBlank = Atom{};
    wrapped = byWrap;
  };
  auto place = [&](const Atom& atom) {
    if (full) return;
    if (atom.lineBreak) {
      lastRun = atom.parts.front().run;
      finish(false);
      return;
    }
    if (atom.blank) {
      if (line.parts.empty()) {
        if (!wrapped) add(atom);  // indentation is kept; blanks where a line was broken are not
      } else {
        for (const Part& p : atom.parts) pendingBlank.parts.push_back(p);
        pendingBlank.width += atom.width;
      }
      return;
    }
    // The waiting blank is counted with the word: 60 + 5 + 40 passes a limit of 100, so the word
    // moves down and finish discards the blank.
    if (wrapping && !line.parts.empty() && lineWidth + pendingBlank.width + atom.width > limit) finish(true);
    const bool oneCharacter = atom.parts.size() == 1 && [&] {
      size_t i = 0;
      NextCodePoint(atom.parts.front().text, i);
      return i == atom.parts.front().text.size();
    }();
    if (wrapping && line.parts.empty() && atom.width > limit && !oneCharacter) {
      // A word wider than the line: one character at a time.
      for (const Part& p : atom.parts) {
        size_t i = 0;
        while (i < p.text.size()) {
          const size_t start = i;
          NextCodePoint(p.text, i);
          Atom one;
          one.parts.push_back(Part{p.text.substr(start, i - start), p.run, p.face});
          Measure(one);
          // An empty line takes a character even if it is too wide, so each line makes progress.
          // With a limit of 10 and characters 4 wide, two fit.
          if (!line.parts.empty() && lineWidth + one.width > limit) finish(true);
          add(one);
        }
      }
      return;
    }
    if (!pendingBlank.parts.empty()) add(pendingBlank);
    pendingBlank = Atom{};
    add(atom);
  };
  for (const Atom& atom : atoms) place(atom);
  // Text ending in a line break is followed by an empty line, and runs without any text still
  // produce one, both subject to the height limit.
  if (!line.parts.empty() || lines_.empty() || (!atoms.empty() && atoms.back().lineBreak)) finish(false);
}

std::vector<std::string> TextLayout::lineTexts() const {
  std::vector<std::string> texts;
  for (const Line& l : lines_) {
    std::string s;
    for (const Part& p : l.parts) s += p.text;
    texts.push_back(std::move(s));
  }
  return texts;
}

std::vector<uint8_t> TextLayout::Render() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  if (rgba.empty()) return rgba;
  // Only the column matters here; Text places the picture vertically.
  const int column = static_cast<int>(settings_.alignment) % 3;
  int top = 0;
  for (const Line& line : lines_) {
    int x = column == 0 ? 0 : column == 1 ? (width_ - line.width) / 2 : width_ - line.width;
    for (const Part& p : line.parts) {
      auto* font = static_cast<TTF_Font*>(FontOf(p));
      if (font == nullptr || p.text.empty()) {
        // x moves on even when nothing can be drawn, so the parts after it keep their places.
        x += p.width;
        continue;
      }
      const Color32 c = Color32::From(runs_[p.run].color);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
      if (glyphs == nullptr) {
        x += p.width;
        continue;
      }
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (argb == nullptr) {
        x += p.width;
        continue;
      }
      // Lines up the baselines: with a line ascent of 20, a font whose ascent is 12 starts 8
      // pixels lower.
      const int y0 = top + line.ascent - TTF_FontAscent(font);
      SDL_LockSurface(argb);
      for (int sy = 0; sy < argb->h; ++sy) {
        const int dy = y0 + sy;
        // Glyphs can reach beyond the picture, for instance when the line spacing is below 1, and
        // those pixels are cut off.
        if (dy < 0 || dy >= height_) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
          const int dx = x + sx;
          if (dx < 0 || dx >= width_) continue;
          const uint32_t px = row[sx];
          const uint32_t sa = px >> 24;
          if (sa == 0) continue;
          uint8_t* d = &rgba[(static_cast<size_t>(dy) * static_cast<size_t>(width_) + static_cast<size_t>(dx)) * 4];
          const uint32_t sr = (px >> 16) & 0xFF, sg = (px >> 8) & 0xFF, sb = px & 0xFF;
          const uint32_t da = d[3];
          // Source over destination, straight alpha.
          const uint32_t outA = sa + da * (255 - sa) / 255;
          auto mix = [&](uint32_t s, uint32_t dc) {
            // Weights each colour by its alpha and divides by the resulting alpha: on an empty
            // pixel the glyph's colour comes out unchanged.
            return static_cast<uint8_t>((s * sa + dc * da * (255 - sa) / 255) / std::max<uint32_t>(outA, 1));
          };
          d[0] = mix(sr, d[0]);
          d[1] = mix(sg, d[1]);
          d[2] = mix(sb, d[2]);
          d[3] = static_cast<uint8_t>(outA);
        }
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
      x += p.width;
    }
    top += line.height;
  }
  return rgba;
}

}  // namespace engine
