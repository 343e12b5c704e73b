// The user interface's two costs that grow with a screen: a frame of a large unchanged canvas
// against the same copies issued straight to SDL's renderer, and a table view's scroll step
// in a short list against one in a very long list.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "support/Ratio.h"
#include "support/TempFolder.h"
#include "ui/TableView.h"

namespace {

using namespace engine;

// An engine of its own for one benchmark: its areas in a temporary folder, a quiet log.
struct BenchEngine {
  bench_support::TempFolder folder{"ui"};
  Engine engine{Options(folder)};
  static EngineOptions Options(const bench_support::TempFolder& f) {
    EngineOptions o;
    o.dataPath = (f.path() / "data").string();
    o.packagePath = (f.path() / "package").string();
    o.echoLog = false;
    return o;
  }
};

constexpr int kImages = 500;
constexpr int kLabels = 200;

// An element whose bottom-left corner is (x, y) on the screen.
template <class G>
G& Place(SceneObject& canvas, float x, float y, float w, float h) {
  SceneObject& o = canvas.scene().CreateObject("element", &canvas);
  G& g = o.AddComponent<G>();
  RectTransform& r = RectTransform::Require(o);
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({0, 0});
  r.SetPivot({0, 0});
  r.SetSizeDelta({w, h});
  r.SetPosition({x, y, 0});
  return g;
}

// A 1280 x 720 screen (SDL's software renderer, off-screen) with a canvas of 500 images from
// one atlas and 200 labels, drawn once so the layout, the label pictures and the uploads are
// done before anything is measured.
struct BigCanvas {
  BenchEngine run;
  Engine& engine = run.engine;
  std::shared_ptr<Texture> atlas = std::make_shared<Texture>(64, 64);
  std::vector<Image*> images;
  std::vector<Text*> labels;

  BigCanvas() {
    engine.screen().SetSize(1280, 720);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        atlas->SetPixel32(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128, 255});
      }
    }
    atlas->Apply();
    SceneObject& canvas = engine.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < kImages; ++i) {
      Image& image = Place<Image>(canvas, static_cast<float>(i % 25) * 50, static_cast<float>(i / 25) * 34, 40, 30);
      image.SetSprite(Sprite::Create(atlas, {static_cast<float>(i % 4) * 16, static_cast<float>(i / 4 % 4) * 16, 16, 16}));
      images.push_back(&image);
    }
    for (int i = 0; i < kLabels; ++i) {
      Text& label = Place<Text>(canvas, static_cast<float>(i % 10) * 125, static_cast<float>(i / 10) * 34 + 4, 120, 24);
      label.SetText("Troop " + std::to_string(i));
      label.SetFontSize(14);
      labels.push_back(&label);
    }
    engine.loop().Step(0.016);
  }
};

SDL_Rect ScreenRect(const Graphic& g, int screenHeight, float w, float h) {
  const auto corners = g.rectTransform().GetWorldCorners();
  return {static_cast<int>(std::lround(corners[0].x)), screenHeight - static_cast<int>(std::lround(corners[0].y + h)),
          static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void BM_CanvasFrame(benchmark::State& state) {
  BigCanvas ui;
  for (auto _ : state) ui.engine.graphics().RenderFrame();
  state.SetItemsProcessed(state.iterations() * (kImages + kLabels));
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond);

// The same pictures copied to the same places with SDL alone: the floor the canvas stands on.
void BM_DirectSdlFrame(benchmark::State& state) {
  BigCanvas ui;
  Graphics& g = ui.engine.graphics();
  SDL_Renderer* r = g.renderer();
  const int height = ui.engine.screen().height();
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_Rect dest;
  };
  std::vector<Copy> copies;
  SDL_Texture* atlas = g.Upload(*ui.atlas, Look::Normal);
  for (const Image* image : ui.images) {
    const Rect s = image->sprite()->rect();
    const SDL_Rect source{static_cast<int>(s.x), 64 - static_cast<int>(s.y + s.height), static_cast<int>(s.width),
                          static_cast<int>(s.height)};
    copies.push_back({atlas, source, ScreenRect(*image, height, 40, 30)});
  }
  for (const Text* label : ui.labels) {
    const Texture& picture = *label->picture();
    const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
    const auto corners = label->rectTransform().GetWorldCorners();
    const SDL_Rect dest{static_cast<int>(corners[0].x), height - static_cast<int>(corners[1].y),
                        static_cast<int>(w), static_cast<int>(h)};
    copies.push_back({g.Upload(picture, Look::Normal), {0, 0, picture.width(), picture.height()}, dest});
  }
  for (auto _ : state) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies) {
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(c.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(c.texture, 255);
      SDL_RenderCopy(r, c.texture, &c.source, &c.dest);
    }
  }
  state.SetItemsProcessed(state.iterations() * (kImages + kLabels));
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMillisecond);

// A vertical list of `items` rows 100 high in a 600-high view, its cells an image with a
// label the scripts' stand-in fills; each step moves the content one line on, turning at the
// ends, so every step recycles a cell and fills one.
void BM_TableViewScrollStep(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  BenchEngine run;
  Engine& engine = run.engine;
  engine.screen().SetSize(400, 600);
  SceneObject& canvas = engine.scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& list = engine.scene().CreateObject("list", &canvas);
  list.AddComponent<Image>();
  RectTransform::Require(list).SetSizeDelta({400, 600});
  ScrollRect& scroll = list.AddComponent<ScrollRect>();
  SceneObject& contentObject = engine.scene().CreateObject("content", &list);
  RectTransform& content = RectTransform::Require(contentObject);
  content.SetSizeDelta({400, 600});
  SceneObject& cell = engine.scene().CreateObject("cell", &canvas);
  cell.AddComponent<Image>();
  RectTransform::Require(cell).SetSizeDelta({400, 100});
  engine.scene().CreateObject("label", &cell).AddComponent<Text>();
  cell.SetActive(false);
  TableView& view = list.AddComponent<TableView>();
  view.viewCount = 8;
  view.SetItemCall = [](SceneObject* o, int index) { o->GetChild(0)->GetComponent<Text>()->SetText(std::to_string(index)); };
  view.InitTableView(&scroll, &content, &cell);
  view.InitList(items);
  const int lastLine = items - view.viewCount;
  int line = 0, direction = 1;
  for (auto _ : state) {
    if (line + direction < 0 || line + direction > lastLine) direction = -direction;
    line += direction;
    content.SetAnchoredPosition({0, static_cast<float>(line) * 100 + 50});
    view.OnValueChanged({});
  }
  if (view.cellsMade() != view.viewCount) state.SkipWithError("cells were made while scrolling");
}
BENCHMARK(BM_TableViewScrollStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(
      argc, argv,
      {{"BM_CanvasFrame", "BM_DirectSdlFrame", "a canvas frame / the same copies straight to SDL (goal <= 1.5)"},
       {"BM_TableViewScrollStep/10000", "BM_TableViewScrollStep/100",
        "a scroll step in 10,000 items / in 100 (goal: about 1)"}});
}
