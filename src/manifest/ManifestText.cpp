/*
 * Splits manifest text into numbered lines, trims fields, reads decimal numbers and quotes text
 * for messages. Lines and trimmed pieces are views into the caller's text, which must outlive
 * them.
 */
#include "manifest/ManifestText.h"

#include <fmt/format.h>

#include <charconv>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

template <class T>
std::optional<T> Parse(std::string_view text, bool allowSign) {
  text = ManifestText::Trim(text);
  if (text.empty()) return std::nullopt;
  if (!allowSign && (text.front() < '0' || text.front() > '9')) return std::nullopt;
  // from_chars takes a minus but not a plus.
  if (allowSign && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars would take the minus left over from "+-5", so that is refused here.
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Stopping early counts as failure: "12x" leaves the x unread, and 4294967296 is out of range
  // for uint32_t.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::vector<ManifestText::Line> ManifestText::Lines(std::string_view text) {
  std::vector<Line> lines;
  size_t start = 0;
  size_t number = 1;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({text.substr(start), number});
      break;
    }
    lines.push_back({text.substr(start, end - start), number++});
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string_view ManifestText::Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<uint32_t> ManifestText::Unsigned32(std::string_view text) { return Parse<uint32_t>(text, false); }

std::optional<int32_t> ManifestText::Signed32(std::string_view text) { return Parse<int32_t>(text, true); }

std::string ManifestText::Quote(std::string_view text, size_t shown) {
  std::string out = "\"";
  for (char c : text.substr(0, shown)) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly pass the test against
    // 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += fmt::format("\\x{:02X}", u);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
  if (text.size() > shown) out += "...";
  return out;
}
