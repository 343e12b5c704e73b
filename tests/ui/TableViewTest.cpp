/*
 * Checks a scrolling list that shows many items with few cells. ListScreen builds the scroll view,
 * content and cell template; Init hands them to the TableView and then starts the list with a
 * count. From there the tests move the content or add and delete items, and compare the cells in
 * listItem with the window of indices that should be visible. Cells that leave the window wait in
 * unUseItem to be taken again. The content gets its full height from a task that runs a frame
 * after the start, so most tests step once before they scroll or change the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/Text.h"
#include "support/InputDriver.h"
#include "support/TestEngine.h"
#include "ui/TableView.h"

using namespace engine;
using testing_support::InputDriver;
using testing_support::TestEngine;

namespace {

// A 600 x 1000 scroll view at the bottom-left of an 800 x 1200 canvas, its content 600 wide,
// and a 200 x 200 cell template (an image with a label) kept inactive beside it. The canvas
// is drawn on a screen of a quarter of its size, so that frames draw few pixels.
struct ListScreen {
  TestEngine e;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  SceneObject* prefab = nullptr;
  TableView* view = nullptr;
  std::vector<std::pair<std::string, int>> filled;  // (cell name, index) of each SetItemCall

  ListScreen() {
    // A quarter of 800 x 1200, so one screen pixel is four canvas units. Content offsets are in
    // canvas units and pointer positions in pixels.
    e->screen().SetSize(200, 300);
    SceneObject& canvas = e->scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>().SetReferenceResolution({800, 1200});
    canvas.AddComponent<GraphicRaycaster>();
    e->scene().CreateObject("EventSystem").AddComponent<EventSystem>();

    SceneObject& viewObject = e->scene().CreateObject("list", &canvas);
    viewObject.AddComponent<Image>();
    viewObject.AddComponent<RectMask2D>();
    RectTransform& v = RectTransform::Require(viewObject);
    v.SetAnchorMin({0, 0});
    v.SetAnchorMax({0, 0});
    v.SetPivot({0, 0});
    v.SetSizeDelta({600, 1000});
    v.SetPosition({0, 0, 0});
    scroll = &viewObject.AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // Without inertia the content stays where a test puts it, so offsets can be compared exactly.
    // The flicking test turns it on again.
    scroll->SetInertia(false);

    SceneObject& c = e->scene().CreateObject("content", &viewObject);
    content = &RectTransform::Require(c);
    content->SetSizeDelta({600, 1000});
    scroll->SetContent(content);

    prefab = &e->scene().CreateObject("cell", &canvas);
    prefab->AddComponent<Image>();
    RectTransform::Require(*prefab).SetSizeDelta({200, 200});
    SceneObject& label = e->scene().CreateObject("label", prefab);
    label.AddComponent<Text>().SetRaycastTarget(false);
    prefab->SetActive(false);

    view = &viewObject.AddComponent<TableView>();
    // Set before the list is started, because the first cells are filled during InitList and would
    // otherwise go unrecorded.
    view->SetItemCall = [this](SceneObject* cell, int index) { filled.emplace_back(cell->name(), index); };
  }

  void Init(int count) {
    view->InitTableView(scroll, content, prefab);
    view->InitList(count);
  }
  // The data index of every active cell by place, and each at the position of its index.
  std::vector<int> Indices() const {
    // The expectations run whenever a test asks for the indices, so each such check also proves
    // that the cells are active and stand where their index belongs.
    std::vector<int> indices;
    for (const auto& item : view->listItem) {
      indices.push_back(item->index);
      EXPECT_EQ(item->sceneObject().transform().localPosition(), view->GetLocalPositionByIndex(item->index))
          << "cell of " << item->index;
      EXPECT_TRUE(item->sceneObject().activeSelf());
    }
    return indices;
  }
  // For tests where the set of shown indices counts and not their places: a recycled cell goes to
  // the end of listItem whatever its index.
  std::vector<int> Sorted() const {
    std::vector<int> i = Indices();
    std::sort(i.begin(), i.end());
    return i;
  }
  void ScrollTo(float y) {
    content->SetAnchoredPosition({0, y});
    // The list follows the new offset during a frame, so the cells are up to date after the step.
    e.Step();
  }
};

// The end is excluded: Range(0, 5) is 0 to 4.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i < to; ++i) r.push_back(i);
  return r;
}

TEST(TableView, TheFirstWindowOfAVerticalList) {
  ListScreen s;
  s.Init(100);
  // A view 1000 high holds five cells of 200, so 100 items need five cells.
  EXPECT_EQ(s.Indices(), Range(0, 5));
  std::vector<float> ys;
  for (const auto& item : s.view->listItem) {
    EXPECT_FLOAT_EQ(item->sceneObject().transform().localPosition().x, -195);
    ys.push_back(item->sceneObject().transform().localPosition().y);
  }
  // Line n lies at -200 * n, counted downwards from the top of the content.
  EXPECT_EQ(ys, (std::vector<float>{0, -200, -400, -600, -800}));
  EXPECT_EQ(s.filled, (std::vector<std::pair<std::string, int>>{{"00", 0}, {"01", 1}, {"02", 2}, {"03", 3}, {"04", 4}}));
  EXPECT_EQ(s.view->cellsMade(), 5);
  // The content is sized by the continue task, a frame later.
  EXPECT_FLOAT_EQ(s.content->rect().height, 1000);
  s.e.Step();
  // 100 items in one column, 200 each.
  EXPECT_FLOAT_EQ(s.content->rect().height, 20000);
  EXPECT_TRUE(s.e.Logged("update content size"));
  EXPECT_TRUE(s.e.Logged("set position:5"));
}

TEST(TableView, LinesWindowsAndPositionsFollowTheArithmetic) {
  ListScreen s;
  s.view->SetMaxPerLine(3);
  s.view->viewCount = 5;
  s.Init(100);
  s.view->SetUpdateRectItem(2);
  EXPECT_EQ(s.Sorted(), Range(6, 21));
  EXPECT_EQ(s.view->GetLocalPositionByIndex(7), (Vector3{-195 + 200, -400, 0}));

  ListScreen h;
  h.view->arrangement = TableView::Arrangement::Horizontal;
  h.view->SetMaxPerLine(2);
  h.Init(10);
  h.view->cellWidthSpace = 10;
  EXPECT_EQ(h.view->GetLocalPositionByIndex(5), (Vector3{2 * 210, h.view->offy - 200, 0}));

  ListScreen lines;
  lines.Init(50);
  lines.view->cellHeight = 100;
  lines.view->cellHeightSpace = 20;
  // The step between lines is 100 + 20 = 120, and 250 / 120 is 2 whole lines. The sign of the
  // offset does not matter.
  for (float y : {250.0f, -250.0f}) {
    lines.content->SetAnchoredPosition({0, y});
    EXPECT_EQ(lines.view->GetCurScrollPerLineIndex(), 2) << y;
  }
}

TEST(TableView, ScrollingRecyclesCellsFirstInFirstOutAndMakesNoNewOnes) {
  ListScreen s;
  s.Init(10000);
  s.e.Step();
  const size_t logsBefore = s.e.messages().size();
  s.ScrollTo(150);  // within line 0
  EXPECT_EQ(s.Indices(), Range(0, 5));
  EXPECT_GT(s.e.messages().size(), logsBefore) << "a log line for the scroll";
  // Pointers to the cells are kept because their places in listItem change once they are recycled.
  SceneObject* firstCell = &s.view->listItem[0]->sceneObject();
  SceneObject* secondCell = &s.view->listItem[1]->sceneObject();
  s.ScrollTo(450);  // line 2: cells of 0 and 1 leave, 5 and 6 enter in that order
  EXPECT_EQ(s.Indices(), (std::vector<int>{2, 3, 4, 5, 6}));
  // Left cells wait in the order they were dropped, the later first.
  EXPECT_EQ(&s.view->listItem[3]->sceneObject(), secondCell);
  // Index 6 goes to the cell that showed 0, and index 5 to the one that showed 1.
  EXPECT_EQ(&s.view->listItem[4]->sceneObject(), firstCell);
  EXPECT_EQ(s.view->IndexOf(firstCell), 4) << "its place among the cells, not its data index";
  EXPECT_EQ(s.view->IndexOf(s.prefab), -1);

  // A minute of flicking through the list (ten frames a second, a flick a second, each
  // gliding on) makes no cell after the first five. Pointer positions are screen pixels.
  s.scroll->SetInertia(true);
  InputDriver in(s.e, 0.1);
  for (int second = 0; second < 60; ++second) {
    in.Press({75, 25});
    // Four moves of 50 pixels carry the pointer from y 25 to 225, inside the view, whose top is at
    // pixel 250. One flick drags up to 800 canvas units, four lines, before the glide adds more.
    for (int f = 1; f <= 4; ++f) in.Move({75, 25 + 50.0f * static_cast<float>(f)});
    in.Release();
    in.Frames(4);
  }
  EXPECT_GT(s.view->GetCurScrollPerLineIndex(), 100) << "it went far down the list";
  EXPECT_EQ(s.view->cellsMade(), 5);
  s.view->ScrollToIndex(9000);
  EXPECT_EQ(s.view->cellsMade(), 5);
  EXPECT_EQ(s.Sorted(), Range(9000, 9005));
}

TEST(TableView, InsertingAndDeletingKeepEveryCellAtItsIndex) {
  struct Case {
    const char* name;
    int count;
    // The offset to scroll to first, in canvas units; divided by the cell height of 200 it gives
    // the index, so 3000 means item 15.
    float scroll;
    bool insert;
    int at;
    std::vector<int> shown;
    int countAfter;
  };
  const std::vector<Case> cases = {
      {"insert at the start", 20, 0, true, 0, Range(0, 5), 21},
      {"insert in the middle", 20, 0, true, 2, Range(0, 5), 21},
      {"append while the end is shown", 4, 0, true, 4, Range(0, 5), 5},
      {"append while the end is not shown: only the count", 20, 0, true, 20, Range(0, 5), 21},
      {"insert in the middle, scrolled", 20, 1000, true, 6, Range(5, 10), 21},
      {"delete at the start", 20, 0, false, 0, Range(0, 5), 19},
      {"delete in the middle", 20, 0, false, 2, Range(0, 5), 19},
      {"delete the last shown", 20, 3000, false, 19, Range(15, 19), 19},
      {"delete the last of three", 3, 0, false, 2, Range(0, 2), 2},
  };
  for (const Case& c : cases) {
    ListScreen s;
    s.Init(c.count);
    // Lets the delayed task size the content before the list is scrolled or changed.
    s.e.Step();
    if (c.scroll != 0) s.view->ScrollToIndex(static_cast<int>(c.scroll / 200));
    s.filled.clear();
    c.insert ? s.view->AddItem(c.at) : s.view->DelItem(c.at);
    EXPECT_EQ(s.view->dataCount, c.countAfter) << c.name;
    EXPECT_FLOAT_EQ(s.content->rect().height, static_cast<float>(c.countAfter) * 200)
        << c.name << ": the content holds every item, the added one too";
    EXPECT_EQ(s.Sorted(), c.shown) << c.name;
    for (const auto& item : s.view->listItem) {
      const std::string name = item->sceneObject().name();
      // Names may have leading zeros, as in "02"; stoi reads that as 2.
      EXPECT_EQ(std::stoi(name), item->index) << c.name << ": each cell is named after its index";
    }
  }
  // Deleting with every item shown destroys the cell; with more items than cells it waits.
  ListScreen all;
  all.Init(3);
  all.e.Step();
  const size_t objects = all.e->scene().objectCount();
  all.view->DelItem(2);
  // Destroyed objects leave the scene here, so the count is right only after this call.
  all.e->scene().ProcessDestroyed();
  EXPECT_EQ(all.e->scene().objectCount(), objects - 2) << "the cell and its label";
  ListScreen many;
  many.Init(20);
  many.view->DelItem(1);
  // Four cells remain after the deletion and 19 items need five, so the freed cell goes straight
  // back into use.
  EXPECT_EQ(many.view->unUseItem.size(), 0u) << "taken again at once for index 4";
  EXPECT_EQ(many.Sorted(), Range(0, 5));
  // A list its deletions emptied shows what is added to it next: its end is in view.
  ListScreen emptied;
  emptied.Init(1);
  emptied.e.Step();
  emptied.view->DelItem(0);
  EXPECT_EQ(emptied.Sorted(), std::vector<int>{});
  emptied.view->AddItem(0);
  emptied.view->AddItem(1);
  EXPECT_EQ(emptied.Sorted(), Range(0, 2));
}

TEST(TableView, StartsRebuildsAndRefusesWhatCannotWork) {
  ListScreen s;
  s.Init(0);
  EXPECT_TRUE(s.view->listItem.empty()) << "InitList(0) does nothing";
  s.Init(10);
  s.e.Step();
  const size_t objects = s.e->scene().objectCount();
  s.view->ReLoad(0);
  s.e->scene().ProcessDestroyed();
  EXPECT_TRUE(s.view->listItem.empty());
  // Each cell is two objects, itself and its label, so five cells make ten.
  EXPECT_EQ(s.e->scene().objectCount(), objects - 10) << "five cells with their labels destroyed";
  s.view->ReLoad(7);
  EXPECT_EQ(s.Sorted(), Range(0, 5));

  // Missing pieces: the argument check's error lines and nothing else.
  ListScreen missing;
  missing.view->InitTableView(missing.scroll, nullptr, missing.prefab);
  missing.view->InitList(10);
  EXPECT_TRUE(missing.e.Logged("content null"));
  EXPECT_TRUE(missing.view->listItem.empty());

  // A template that has gone when cells must be made: logged, and the list stays whole.
  ListScreen gone;
  gone.Init(10);
  gone.e->scene().Destroy(gone.prefab);
  // The step lets the destruction of the template take effect before the reload needs it.
  gone.e.Step();
  gone.view->ReLoad(10);
  EXPECT_TRUE(gone.e.Logged("异常 TableView AddChild(goPrefab = null  || parent = null)"));
  EXPECT_TRUE(gone.view->listItem.empty());
  EXPECT_TRUE(gone.view->unUseItem.empty());

  ListScreen bad;
  EXPECT_THROW(bad.view->SetMaxPerLine(0), std::invalid_argument);
  // The field is public and can be written past the setter's check, so InitList has to check the
  // value again.
  bad.view->maxPerLine = 0;
  bad.view->InitTableView(bad.scroll, bad.content, bad.prefab);
  EXPECT_THROW(bad.view->InitList(10), std::invalid_argument);
  bad.view->maxPerLine = 1;
  // A spacing of -200 cancels the cell height of 200. Lines would be 0 apart, and no line index
  // can be computed from an offset by dividing by 0.
  bad.view->cellHeightSpace = -200;
  EXPECT_THROW(bad.view->InitList(10), std::invalid_argument);
}

TEST(TableView, ScrollToIndexGlidesToTheLineAndStopsAtTheEnd) {
  ListScreen s;
  s.Init(100);
  s.e.Step();
  s.view->ScrollToIndex(40, 0.5f);
  // Five steps of 0.02 s are 0.1 s of the 0.5 s glide, so the content is under way to 40 * 200 =
  // 8000. The 40 steps below take it past the end of the glide.
  s.e.Step(5, 0.02);
  const float partway = s.content->anchoredPosition().y;
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 8000);
  s.e.Step(40, 0.02);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 8000);
  EXPECT_EQ(s.Sorted(), Range(40, 45));
  s.view->ScrollToIndex(99);
  // The content is 20000 high and the view 1000, so the offset stops at 19000 and the window is
  // the last five items.
  EXPECT_FLOAT_EQ(s.content->anchoredPosition().y, 19000) << "the last line at the bottom of the view";
  EXPECT_EQ(s.Sorted(), Range(95, 100));
}

}  // namespace
