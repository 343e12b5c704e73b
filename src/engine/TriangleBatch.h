#pragma once
#include <cstddef>
#include <vector>

#include <SDL.h>

namespace engine {

// Triangles for SDL's renderer, sent in their order. A pair of triangles that makes a
// rectangle upright on the target, in one colour, with the texture upright or turned by a
// quarter (any flip) is drawn as an exact texture copy: SDL's software renderer would
// otherwise take such a pair for a rectangle itself, dropping the turn and shifting flipped
// pictures by a pixel, and its triangle filler samples less exactly than its copy.
class TriangleBatch {
 public:
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Draws everything with `texture` (or none) in `blend` mode.
  void Submit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend);

 private:
  struct Pair;
  bool FindRectangle(size_t first, Pair& pair) const;
  bool Copy(SDL_Renderer* renderer, SDL_Texture* texture, const Pair& pair) const;
  void Flush(SDL_Renderer* renderer, SDL_Texture* texture);

  std::vector<int> pending_;
};

}  // namespace engine
