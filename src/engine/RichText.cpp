/*
 * Turns label markup into a list of styled runs. Parse goes through the text from left to right,
 * gathering plain characters in a pending string; a tag that takes effect first flushes that
 * string as a run in the style so far and then changes the style. Colours and sizes are kept as
 * stacks, bold and italic as depth counters, starting from the base style, which no closing tag
 * can remove. Whatever ReadTag or Parse turns down stays in the text.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr std::array<NamedColor, 12> kNamed = {{
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
}};

// Gives -1 for a character that is no hex digit, which makes ParseColor refuse the whole colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  Color color;
  int size = 0;
};

// The tag spelled by `body` (what lies between '<' and '>'), or none.
std::optional<Tag> ReadTag(std::string_view body) {
  Tag tag;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const size_t eq = body.find('=');
  // Without '=' eq is npos and substr takes the whole body. Lowering the name lets tags match in
  // either letter case.
  const std::string name = Lower(body.substr(0, eq));
  std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
  // One pair of matching quotes is dropped; the length test keeps a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  const bool hasValue = eq != std::string_view::npos;
  if (name == "b" || name == "i") {
    if (hasValue) return std::nullopt;
    tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    return tag;
  }
  if (name == "color") {
    tag.kind = TagKind::Color;
    // A closing tag carries no value, so "/color" is accepted and "/color=red" is not.
    if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
    const auto c = RichText::ParseColor(value);
    if (!c) return std::nullopt;
    tag.color = *c;
    return tag;
  }
  if (name == "size") {
    tag.kind = TagKind::Size;
    if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
    int size = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value: for "12px" from_chars stops at the 'p', short of the
    // end, and the tag is refused, as it is for 0 or 1001.
    if (ec != std::errc() || end != value.data() + value.size() || size <= 0 || size > 1000) return std::nullopt;
    tag.size = size;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  if (value.empty()) return std::nullopt;
  if (value.front() != '#') {
    const std::string name = Lower(value);
    for (const NamedColor& n : kNamed) {
      if (n.name == name) return n.color;
    }
    return std::nullopt;
  }
  value.remove_prefix(1);
  std::array<int, 8> digits{};
  // Checked before the loop below, which would otherwise write past the eight entries of digits.
  if (value.size() != 3 && value.size() != 4 && value.size() != 6 && value.size() != 8) return std::nullopt;
  for (size_t i = 0; i < value.size(); ++i) {
    digits[i] = HexDigit(value[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // A short form repeats its digit, which is the same as times 17: the 8 in "#f80" gives 136,
  // about 0.533 of 255. In "#ff8800" channel 1 is digits 2 and 3, so 8 * 16 + 8 = 136 again.
  auto channel = [&](size_t i) -> float {
    const bool shortForm = value.size() <= 4;
    const int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    return static_cast<float>(v) / 255.0f;
  };
  const bool alpha = value.size() == 4 || value.size() == 8;
  return Color{channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f};
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Style& base, bool markup) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{base.color};
  std::vector<int> sizes{base.size};
  int bold = base.bold ? 1 : 0;
  int italic = base.italic ? 1 : 0;
  std::string pending;
  // Ends the run gathered so far. It reads the current style, so it must be called before a tag
  // changes that style. Nothing is added for empty text, and a run styled like the last one is
  // joined to it, so a bold tag opened and closed with nothing inside does not split the text.
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run{std::move(pending), colors.back(), sizes.back(), bold > 0, italic > 0};
    // A moved-from string has no specified content, so it is emptied before it gathers again.
    pending.clear();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.color == run.color && last.size == run.size && last.bold == run.bold && last.italic == run.italic) {
        last.text += run.text;
        return;
      }
    }
    runs.push_back(std::move(run));
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (markup && c == '<') {
      const size_t close = text.find('>', i + 1);
      const size_t nextOpen = text.find('<', i + 1);
      // A '<' can open a tag only if a '>' comes before the next '<'; in "1 < 2 <b>" the first one
      // is therefore plain text.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        if (const auto tag = ReadTag(text.substr(i + 1, close - i - 1))) {
          bool applied = true;
          switch (tag->kind) {
            case TagKind::Bold:
              // The count may not fall below what the base style brought, so a stray closing tag
              // is left as text even when the base is bold.
              applied = !tag->closing || bold > (base.bold ? 1 : 0);
              if (applied) {
                flush();
                bold += tag->closing ? -1 : 1;
              }
              break;
            case TagKind::Italic:
              applied = !tag->closing || italic > (base.italic ? 1 : 0);
              if (applied) {
                flush();
                italic += tag->closing ? -1 : 1;
              }
              break;
            case TagKind::Color:
              // The bottom entry is the base colour and is never popped, so flush can rely on
              // colors.back().
              applied = !tag->closing || colors.size() > 1;
              if (applied) {
                flush();
                tag->closing ? colors.pop_back() : colors.push_back(tag->color);
              }
              break;
            case TagKind::Size:
              applied = !tag->closing || sizes.size() > 1;
              if (applied) {
                flush();
                tag->closing ? sizes.pop_back() : sizes.push_back(tag->size);
              }
              break;
          }
          if (applied) {
            i = close + 1;
            continue;
          }
        }
      }
    }
    // A refused tag adds only its '<' here; the characters after it are scanned in the next
    // rounds.
    pending += c;
    ++i;
  }
  flush();
  return runs;
}

}  // namespace engine
