#include "engine/TriangleBatch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr float kEps = 1e-3f;

bool Same(float a, float b) { return std::fabs(a - b) <= kEps; }
bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Whole(float v) { return Same(v, std::round(v)); }
}  // namespace

// Two triangles that share a diagonal of an upright rectangle: its corners top-left,
// top-right, bottom-left, bottom-right (target rows run down).
struct TriangleBatch::Pair {
  std::array<int, 4> corner;  // TL, TR, BL, BR
};

bool TriangleBatch::FindRectangle(size_t first, Pair& pair) const {
  if (first + 6 > indices.size()) return false;
  std::array<int, 4> ids{};
  int n = 0;
  for (size_t i = first; i < first + 6; ++i) {
    const int id = indices[i];
    if (std::find(ids.begin(), ids.begin() + n, id) != ids.begin() + n) continue;
    if (n == 4) return false;
    ids[static_cast<size_t>(n++)] = id;
  }
  if (n != 4) return false;
  // The triangles must share exactly two corners, which then lie on a diagonal.
  int shared = 0;
  for (size_t i = first; i < first + 3; ++i) {
    for (size_t j = first + 3; j < first + 6; ++j) shared += indices[i] == indices[j];
  }
  if (shared != 2) return false;
  const SDL_Vertex& v0 = vertices[static_cast<size_t>(ids[0])];
  float x0 = v0.position.x, x1 = x0, y0 = v0.position.y, y1 = y0;
  for (int id : ids) {
    const SDL_Vertex& v = vertices[static_cast<size_t>(id)];
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    if (!SameColour(v.color, v0.color)) return false;
  }
  if (Same(x0, x1) || Same(y0, y1)) return false;
  pair.corner = {-1, -1, -1, -1};
  for (int id : ids) {
    const SDL_FPoint p = vertices[static_cast<size_t>(id)].position;
    const bool left = Same(p.x, x0), right = Same(p.x, x1), top = Same(p.y, y0), bottom = Same(p.y, y1);
    if (!(left || right) || !(top || bottom)) return false;
    int& slot = pair.corner[static_cast<size_t>((bottom ? 2 : 0) + (right ? 1 : 0))];
    if (slot != -1) return false;
    slot = id;
  }
  // The shared corners must be opposite ones, or the triangles overlap.
  auto isShared = [&](int id) {
    int count = 0;
    for (size_t i = first; i < first + 6; ++i) count += indices[i] == id;
    return count == 2;
  };
  const bool mainDiagonal = isShared(pair.corner[0]) && isShared(pair.corner[3]);
  const bool otherDiagonal = isShared(pair.corner[1]) && isShared(pair.corner[2]);
  return mainDiagonal || otherDiagonal;
}

bool TriangleBatch::Copy(SDL_Renderer* renderer, SDL_Texture* texture, const Pair& pair) const {
  const SDL_Vertex& tl = vertices[static_cast<size_t>(pair.corner[0])];
  const SDL_Vertex& tr = vertices[static_cast<size_t>(pair.corner[1])];
  const SDL_Vertex& bl = vertices[static_cast<size_t>(pair.corner[2])];
  const SDL_Vertex& br = vertices[static_cast<size_t>(pair.corner[3])];
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float u0 = std::min({tl.tex_coord.x, tr.tex_coord.x, bl.tex_coord.x, br.tex_coord.x});
  const float u1 = std::max({tl.tex_coord.x, tr.tex_coord.x, bl.tex_coord.x, br.tex_coord.x});
  const float v0 = std::min({tl.tex_coord.y, tr.tex_coord.y, bl.tex_coord.y, br.tex_coord.y});
  const float v1 = std::max({tl.tex_coord.y, tr.tex_coord.y, bl.tex_coord.y, br.tex_coord.y});
  const float sx = u0 * static_cast<float>(tw), sy = v0 * static_cast<float>(th);
  const float sw = (u1 - u0) * static_cast<float>(tw), sh = (v1 - v0) * static_cast<float>(th);
  // A copy takes whole texels only.
  if (!Whole(sx) || !Whole(sy) || !Whole(sw) || !Whole(sh) || std::round(sw) < 1 || std::round(sh) < 1) return false;
  // Each corner's place in the source rectangle: (0 or 1 across, 0 or 1 down).
  auto place = [&](const SDL_Vertex& v, int& s, int& t) {
    const float fs = (v.tex_coord.x - u0) / (u1 - u0), ft = (v.tex_coord.y - v0) / (v1 - v0);
    if (!(Same(fs, 0) || Same(fs, 1)) || !(Same(ft, 0) || Same(ft, 1))) return false;
    s = Same(fs, 1), t = Same(ft, 1);
    return true;
  };
  std::array<std::array<int, 2>, 4> want{};
  const SDL_Vertex* corners[4] = {&tl, &tr, &bl, &br};
  for (size_t i = 0; i < 4; ++i) {
    if (!place(*corners[i], want[i][0], want[i][1])) return false;
  }
  // Source corner (s, t) lands, after an optional left-right flip and a clockwise turn by
  // quarter steps, on target corner (column, row) of the rectangle.
  for (int quarter = 0; quarter < 4; ++quarter) {
    for (int flip = 0; flip < 2; ++flip) {
      bool match = true;
      for (size_t i = 0; i < 4 && match; ++i) {
        int s = want[i][0], t = want[i][1];
        if (flip) s = 1 - s;
        for (int q = 0; q < quarter; ++q) {  // clockwise on a grid whose rows run down
          const int ns = 1 - t, nt = s;
          s = ns, t = nt;
        }
        const int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
        match = s == column && t == row;
      }
      if (!match) continue;
      const float x0 = tl.position.x, y0 = tl.position.y;
      const float w = tr.position.x - x0, h = bl.position.y - y0;
      const bool sideways = quarter % 2 == 1;
      // The copy is turned about its centre: sideways, its unturned shape is the target's
      // turned by a quarter.
      const SDL_FRect dst = sideways ? SDL_FRect{x0 + (w - h) / 2, y0 + (h - w) / 2, h, w} : SDL_FRect{x0, y0, w, h};
      const SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                         static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
      SDL_SetTextureColorMod(texture, tl.color.r, tl.color.g, tl.color.b);
      SDL_SetTextureAlphaMod(texture, tl.color.a);
      SDL_RenderCopyExF(renderer, texture, &src, &dst, 90.0 * quarter, nullptr,
                        flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      return true;
    }
  }
  return false;
}

void TriangleBatch::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (pending_.empty()) return;
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), pending_.data(),
                     static_cast<int>(pending_.size()));
  pending_.clear();
}

void TriangleBatch::Submit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend) {
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, blend);
  SDL_SetRenderDrawBlendMode(renderer, blend);
  pending_.clear();
  const size_t count = indices.size() / 3 * 3;
  for (size_t i = 0; i < count;) {
    Pair pair;
    if (texture != nullptr && FindRectangle(i, pair)) {
      Flush(renderer, texture);
      if (Copy(renderer, texture, pair)) {
        i += 6;
        continue;
      }
      // Not a copy: SDL must not take the pair for a rectangle either, so a triangle of
      // nothing (a corner of the first alone) goes between them.
      pending_.insert(pending_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                      indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
      int separator = indices[i];
      for (size_t k = i; k < i + 3; ++k) {
        if (std::find(indices.begin() + static_cast<std::ptrdiff_t>(i + 3),
                      indices.begin() + static_cast<std::ptrdiff_t>(i + 6), indices[k]) ==
            indices.begin() + static_cast<std::ptrdiff_t>(i + 6)) {
          separator = indices[k];
        }
      }
      pending_.insert(pending_.end(), {separator, separator, separator});
      pending_.insert(pending_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i + 3),
                      indices.begin() + static_cast<std::ptrdiff_t>(i + 6));
      i += 6;
      continue;
    }
    pending_.insert(pending_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                    indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    i += 3;
  }
  Flush(renderer, texture);
}

}  // namespace engine
