/*
 * Helpers for drawing lines, picking objects under a screen point and editing textures on the CPU.
 * They keep no state between calls apart from the one line material. The texture functions that
 * fill, convert or blend finish with Apply, while CopyPixels leaves that to its caller, so several
 * blocks can be copied before one Apply.
 */
#include "map/GraphicsTools.h"

#include <stdexcept>
#include <string>
#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Collider.h"
#include "engine/LineRenderer.h"

const std::shared_ptr<engine::Material>& GraphicsTools::s_line_mat() {
  // Built on the first call, so the shader is not looked up before a line is drawn, and then kept
  // until the program ends.
  static const std::shared_ptr<engine::Material> material =
      std::make_shared<engine::Material>(engine::Shader::Find("Particles/Alpha Blended Premultiply"));
  return material;
}

engine::SceneObject& GraphicsTools::DrawLine(engine::Transform& parent, engine::Vector3 start, engine::Vector3 end,
                                             const engine::Color& color, float width) {
  engine::SceneObject& line = parent.scene().CreateObject("graphics.line", &parent.sceneObject());
  auto& r = line.AddComponent<engine::LineRenderer>();
  r.SetMaterial(s_line_mat());
  r.SetStartColor(color);
  r.SetEndColor(color);
  r.SetStartWidth(width);
  r.SetEndWidth(width);
  r.SetNumCapVertices(3);
  // Both ends are given in the parent's space and converted here; the width is passed on unscaled.
  r.SetPositions({parent.TransformPoint(start), parent.TransformPoint(end)});
  return line;
}

engine::SceneObject* GraphicsTools::GetScreenPointObject(const engine::Camera& camera, engine::Vector3 screenPoint) {
  auto hit = engine::Engine::Current().physics().Raycast(camera.ScreenPointToRay(screenPoint), 10000);
  if (!hit || !hit->collider) return nullptr;
  engine::SceneObject& o = hit->collider->sceneObject();
  // Only one hit is examined, so the background counts as nothing and objects behind it are not
  // tried.
  return o.CompareTag("MapBackground") ? nullptr : &o;
}

bool GraphicsTools::ConvertTexture(const engine::Texture& src, engine::Texture& dst) {
  const float w = static_cast<float>(dst.width()), h = static_cast<float>(dst.height());
  for (int y = 0; y < dst.height(); ++y) {
    for (int x = 0; x < dst.width(); ++x) {
      // The half pixel samples at pixel centres: a target 4 wide reads at 0.125, 0.375, 0.625 and
      // 0.875, whatever the size of the source.
      dst.SetPixel(x, y, src.GetPixelBilinear((static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h));
    }
  }
  dst.Apply();
  return true;
}

void GraphicsTools::ClearTexture2D(engine::Texture& tex, const engine::Color& color) {
  // Widened before multiplying, so the pixel count is not computed in int.
  const std::vector<engine::Color32> fillPixels(static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height()),
                                                engine::Color32::From(color));
  tex.SetPixels32(fillPixels);
  tex.Apply();
}

std::shared_ptr<engine::Texture> GraphicsTools::CreateTexture2D(int w, int h, const engine::Color& color) {
  auto tex = std::make_shared<engine::Texture>(w, h, engine::TextureFormat::RGBA32, false);
  ClearTexture2D(*tex, color);
  return tex;
}

void GraphicsTools::CopyPixels(const engine::Texture& from_tex, engine::Texture& to_tex, const engine::Rect& from,
                               const engine::Rect& to) {
  const int toX = static_cast<int>(to.x), toY = static_cast<int>(to.y);
  const int toW = static_cast<int>(to.width), toH = static_cast<int>(to.height);
  int w = toW, h = toH;
  // Cuts what runs past the far edge: position 90 and width 20 on a texture 100 wide leave 20 -
  // 110 + 100 = 10.
  if (toX + toW > to_tex.width()) w = toW - (toX + toW) + to_tex.width();
  if (toY + toH > to_tex.height()) h = toH - (toY + toH) + to_tex.height();
  int srcX = static_cast<int>(from.x), srcY = static_cast<int>(from.y);
  // A negative position cuts the near edge and moves the source along by the same amount: at -5, a
  // width of 20 becomes 15 and reading starts 5 pixels further in. The block size comes from `to`
  // alone; `from` gives only its corner.
  if (toX < 0) {
    w += toX;
    srcX -= toX;
  }
  if (toY < 0) {
    h += toY;
    srcY -= toY;
  }
  if (w <= 0 || h <= 0) return;  // entirely past an edge: nothing to copy
  const std::vector<engine::Color> block = from_tex.GetPixels(srcX, srcY, w, h);
  to_tex.SetPixels(std::max(toX, 0), std::max(toY, 0), w, h, block);
}

void GraphicsTools::CombineTextures(engine::Texture& bottomTexture, const engine::Texture& topTexture) {
  std::vector<engine::Color> bottomColors = bottomTexture.GetPixels();
  const std::vector<engine::Color> topColors = topTexture.GetPixels();
  // Pixels are paired by index, so the top needs at least as many as the bottom; extra ones are
  // ignored. Throwing here leaves the bottom texture unchanged.
  if (topColors.size() < bottomColors.size()) {
    throw std::invalid_argument("CombineTextures: the top texture has " + std::to_string(topColors.size()) +
                                " pixels, fewer than the bottom one's " + std::to_string(bottomColors.size()));
  }
  for (size_t i = 0; i < bottomColors.size(); ++i) {
    const engine::Color& top = topColors[i];
    engine::Color& bottom = bottomColors[i];
    const float a = top.a;
    // Mixes by the top's alpha: at 0.25, a bottom red of 0.8 and a top red of 0.4 give 0.6 + 0.1 =
    // 0.7. The bottom keeps its own alpha here, whereas an opaque top pixel replaces all four
    // channels.
    if (a < 1) {
      bottom.r = (1 - a) * bottom.r + a * top.r;
      bottom.g = (1 - a) * bottom.g + a * top.g;
      bottom.b = (1 - a) * bottom.b + a * top.b;
    } else {
      bottom = top;
    }
  }
  bottomTexture.SetPixels(bottomColors);
  bottomTexture.Apply();
}
