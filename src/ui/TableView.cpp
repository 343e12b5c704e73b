/*
 * Shows a long scrolling list through a limited set of cells that are reused as it moves. InitList
 * measures the prefab, fills the lines in view and listens to the scroll; OnValueChanged turns the
 * content's position into a line number, and SetUpdateRectItem keeps cells for viewCount lines
 * from there on. A cell in use sits in listItem with its data index; a spare one waits in
 * unUseItem with index -1. SetPostion places a cell and has SetItemCall fill it. The scroll,
 * content and prefab references must be set before InitList, which otherwise logs an error and
 * stops.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Instantiate.h"

using engine::ObjectRef;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

TableView::TableView() = default;

void TableView::Log(const std::string& text) const { engine::Engine::Current().log().Info(text); }

void TableView::SetMaxPerLine(int n) {
  // The value divides and takes remainders of indexes elsewhere, so 0 can't be let in. Cells
  // already shown are not laid out again by this call.
  if (n < 1) throw std::invalid_argument("TableView: maxPerLine must be 1 or more, not " + std::to_string(n));
  maxPerLine = n;
}

// Distance from the start of one line to the next along the scroll direction. In a horizontal list
// a line is a column of cells, so widths count.
float TableView::LineStep() const {
  return arrangement == Arrangement::Horizontal ? cellWidth + cellWidthSpace : cellHeight + cellHeightSpace;
}

void TableView::CheckLineStep() const {
  if (maxPerLine < 1) {
    throw std::invalid_argument("TableView: maxPerLine must be 1 or more, not " + std::to_string(maxPerLine));
  }
  // Negative spacing is allowed as long as the sum is not 0: a cell height of 50 with a space of
  // -50 would put all lines on top of each other.
  if ((arrangement == Arrangement::Vertical || arrangement == Arrangement::Horizontal) && LineStep() == 0) {
    throw std::invalid_argument(arrangement == Arrangement::Vertical
                                    ? "TableView: cellHeight + cellHeightSpace is 0, so lines cannot follow each other"
                                    : "TableView: cellWidth + cellWidthSpace is 0, so lines cannot follow each other");
  }
}

void TableView::InitTableView(engine::ScrollRect* rect, RectTransform* cont, SceneObject* prefab) {
  scrollRect = ObjectRef<engine::ScrollRect>(rect);
  content = ObjectRef<RectTransform>(cont);
  itemPrefab = ObjectRef<SceneObject>(prefab);
  CheckArgeIsNull();
}

// True means that something is missing. When all is present it also measures the prefab and
// content, which the layout relies on, so it is more than a test.
bool TableView::CheckArgeIsNull() {
  auto& log = engine::Engine::Current().log();
  if (!content) {
    log.Error("content null");
    return true;
  }
  if (!scrollRect) {
    log.Error("scrollRect null");
    return true;
  }
  if (!itemPrefab) {
    log.Error("itemPrefab null");
    return true;
  }
  const engine::Rect& cell = RectTransform::Require(*itemPrefab).rect();
  cellWidth = cell.width;
  cellHeight = cell.height;
  const engine::Rect& area = content->rect();
  // Offset of the first cell's centre from the content's centre across the scroll direction, with
  // a margin of 5. A content width of 400 and a cell width of 100 give -150 + 5 = -145.
  offx = (area.width - cellWidth) * -0.5f + 5;
  offy = (area.height - cellHeight) * 0.5f - 5;
  return false;
}

void TableView::SetDataCount(int count) {
  if (count == dataCount) return;
  dataCount = count;
  RectTransform* c = content.get();
  if (c == nullptr) return;
  // Pinned at the top (or at the left, for a horizontal list), the content grows away from its
  // first line when its length changes.
  if (arrangement == Arrangement::Vertical) {
    c->SetAnchorMin({0.5f, 1});
    c->SetAnchorMax({0.5f, 1});
    c->SetPivot({0.5f, 1});
  } else if (arrangement == Arrangement::Horizontal) {
    c->SetAnchorMin({0, 0.5f});
    c->SetAnchorMax({0, 0.5f});
    c->SetPivot({0, 0.5f});
  }
}

float TableView::ContentLength() const {
  if (maxPerLine < 1) return 0;
  // A partly filled line counts as a whole one. Ten items at 3 per line make 4 lines; with cells
  // of 50 and gaps of 10 that is 4 * 50 + 3 * 10 = 230.
  const float lines = std::ceil(static_cast<float>(dataCount) / static_cast<float>(maxPerLine));
  const float cell = arrangement == Arrangement::Horizontal ? cellWidth : cellHeight;
  const float space = arrangement == Arrangement::Horizontal ? cellWidthSpace : cellHeightSpace;
  // No lines, no gap: an empty list is not less than nothing long.
  return std::max(0.0f, lines * cell + (lines - 1) * space);
}

void TableView::SetUpdateContentSize() {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  if (arrangement == Arrangement::Vertical) {
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentLength());
  } else if (arrangement == Arrangement::Horizontal) {
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, ContentLength());
  }
  Log("update content size");
}

// Sizes the content only after updateInterval seconds. InitList and ReLoad stop a pending run
// before starting another, so at most one of theirs is waiting.
engine::Task TableView::StartContinue() {
  co_await engine::WaitSeconds(updateInterval);
  SetUpdateContentSize();
}

int TableView::GetCurScrollPerLineIndex() const {
  const RectTransform* c = content.get();
  if (c == nullptr || LineStep() == 0) return 0;
  if (arrangement == Arrangement::Vertical) {
    return static_cast<int>(std::floor(std::fabs(c->anchoredPosition().y) / (cellHeight + cellHeightSpace)));
  }
  if (arrangement == Arrangement::Horizontal) {
    return static_cast<int>(std::floor(std::fabs(c->anchoredPosition().x) / (cellWidth + cellWidthSpace)));
  }
  return 0;
}

void TableView::OnValueChanged(Vector2) {
  const int line = GetCurScrollPerLineIndex();
  Log("_curScrollPerLineIndex:" + std::to_string(line) + ",curScrollPerLineIndex:" + std::to_string(curScrollPerLineIndex));
  // Movement within the same line needs no work, as the set of cells stays the same.
  if (line != curScrollPerLineIndex) SetUpdateRectItem(line);
}

void TableView::SetUpdateRectItem(int scrollPerLineIndex) {
  if (scrollPerLineIndex < 0) return;
  curScrollPerLineIndex = scrollPerLineIndex;
  const int first = scrollPerLineIndex * maxPerLine;
  const int end = (scrollPerLineIndex + viewCount) * maxPerLine;
  // Runs backwards because entries are erased on the way. Cells that left the window are freed
  // before any are created, so the loop below can reuse them.
  for (size_t i = listItem.size(); i-- > 0;) {
    TableViewItem* item = listItem[i].get();
    if (item == nullptr) {
      listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(i));  // destroyed by someone else
      continue;
    }
    if (item->index < first || item->index >= end) {
      item->index = -1;
      unUseItem.push_back(listItem[i]);
      listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (int d = first; d < end; ++d) {
    if (d < dataCount && !IsExistDataByDataIndex(d)) CreateItem(d);
  }
  // What is left waiting is hidden, so no stale cell shows past the end of the list.
  for (const ObjectRef<TableViewItem>& waiting : unUseItem) {
    if (TableViewItem* item = waiting.get(); item != nullptr && item->sceneObject().activeSelf()) {
      item->sceneObject().SetActive(false);
    }
  }
}

bool TableView::IsExistDataByDataIndex(int dataIndex) const {
  return std::any_of(listItem.begin(), listItem.end(), [dataIndex](const ObjectRef<TableViewItem>& item) {
    return item && item->index == dataIndex;
  });
}

void TableView::CreateItem(int dataIndex) {
  TableViewItem* item = nullptr;
  // Spare cells may have been destroyed while waiting; those are dropped until a live one turns up
  // or the queue is empty.
  while (item == nullptr && !unUseItem.empty()) {
    item = unUseItem.front().get();
    unUseItem.pop_front();
  }
  if (item == nullptr) {
    SceneObject* cell = AddChild(itemPrefab.get(), content.get());
    if (cell == nullptr) return;  // logged; the list goes on without this cell
    ++cellsMade_;
    item = cell->GetComponent<TableViewItem>();
    if (item == nullptr) item = &cell->AddComponent<TableViewItem>();
  } else if (!item->sceneObject().activeSelf()) {
    item->sceneObject().SetActive(true);
  }
  item->index = dataIndex;
  // Listed before the scripts fill it: an error in SetItemCall leaves the cell accounted for.
  listItem.emplace_back(item);
  SetPostion(*item);
}

SceneObject* TableView::AddChild(SceneObject* goPrefab, RectTransform* parent) {
  if (goPrefab == nullptr || parent == nullptr) {
    engine::Engine::Current().log().Error("异常 TableView AddChild(goPrefab = null  || parent = null)");
    return nullptr;
  }
  SceneObject& copy = engine::Instantiate(*goPrefab, &parent->sceneObject(), false);
  copy.SetActive(true);
  return &copy;
}

void TableView::SetPostion(TableViewItem& item) {
  Log("set position:" + std::to_string(item.index + 1));
  // A spare cell has index -1 and gets neither a place nor a call.
  if (item.index < 0) return;
  RectTransform& r = RectTransform::Require(item.sceneObject());
  if (arrangement == Arrangement::Vertical) {
    r.SetAnchorMin({0.5f, 1});
    r.SetAnchorMax({0.5f, 1});
    r.SetPivot({0.5f, 1});
  } else if (arrangement == Arrangement::Horizontal) {
    r.SetAnchorMin({0, 0.5f});
    r.SetAnchorMax({0, 0.5f});
    r.SetPivot({0, 0.5f});
  }
  r.SetLocalPosition(GetLocalPositionByIndex(item.index));
  if (SetItemCall) {
    // Single digits are padded, so index 7 is named "07" and index 12 "12".
    item.sceneObject().SetName((item.index < 10 ? "0" : "") + std::to_string(item.index));
    SetItemCall(&item.sceneObject(), item.index);
  }
}

Vector3 TableView::GetLocalPositionByIndex(int index) const {
  if (maxPerLine < 1) {
    throw std::invalid_argument("TableView: maxPerLine must be 1 or more, not " + std::to_string(maxPerLine));
  }
  const int m = maxPerLine;
  const float column = static_cast<float>(index % m), line = static_cast<float>(index / m);
  if (arrangement == Arrangement::Vertical) {
    return {offx + (cellWidth + cellWidthSpace) * column, -(cellHeight + cellHeightSpace) * line, 0};
  }
  if (arrangement == Arrangement::Horizontal) {
    return {(cellWidth + cellWidthSpace) * line, offy - (cellHeight + cellHeightSpace) * column, 0};
  }
  return {};
}

void TableView::DestroyCell(const ObjectRef<TableViewItem>& item) {
  if (TableViewItem* i = item.get()) i->scene().Destroy(&i->sceneObject());
}

void TableView::InitList(int count) {
  // A count of 0 or less leaves an earlier list, with its cells and listener, as it was.
  if (CheckArgeIsNull() || count <= 0) return;
  CheckLineStep();
  SetDataCount(count);
  // The cells of an earlier list are nobody's any more.
  for (const auto& item : unUseItem) DestroyCell(item);
  for (const auto& item : listItem) DestroyCell(item);
  unUseItem.clear();
  listItem.clear();
  curScrollPerLineIndex = -1;
  SetUpdateRectItem(GetCurScrollPerLineIndex());
  engine::ScrollRect& scroll = *scrollRect;
  // Without this, each further InitList would add another listener and handle every scroll event
  // once more. It also removes listeners that others added to this scroll.
  scroll.onValueChanged().RemoveAllListeners();
  // The reference, not a plain this, is captured because the scroll may outlive the view.
  scroll.onValueChanged().AddListener([ref = ObjectRef<TableView>(this)](Vector2 p) {
    if (TableView* view = ref.get()) view->OnValueChanged(p);
  });
  if (continueTask_ != 0) StopTask(continueTask_);
  continueTask_ = StartTask(StartContinue());
}

void TableView::ReLoad(int count) {
  CheckLineStep();
  // Both used and spare cells are destroyed, so the refill below makes new ones from the prefab,
  // and SetItemCall runs for each.
  for (size_t i = listItem.size(); i-- > 0;) DestroyCell(listItem[i]);
  listItem.clear();
  SetDataCount(count);
  for (const auto& item : unUseItem) DestroyCell(item);
  unUseItem.clear();
  // From the line in view: the scroll position stays, and so must what it shows.
  SetUpdateRectItem(GetCurScrollPerLineIndex());
  if (continueTask_ != 0) StopTask(continueTask_);
  continueTask_ = StartTask(StartContinue());
}

void TableView::AddItem(int dataIndex) {
  // An index equal to dataCount is allowed and appends.
  if (dataIndex < 0 || dataIndex > dataCount) return;
  CheckLineStep();
  // A started list without items has its end in view too, though no cell shows it.
  const bool lastShown = (dataCount == 0 && curScrollPerLineIndex >= 0) ||
                         std::any_of(listItem.rbegin(), listItem.rend(), [this](const ObjectRef<TableViewItem>& item) {
                           return item && item->index >= dataCount - 1;
                         });
  // Follows the lastShown test, which needs the old count to tell whether the last item has a
  // cell.
  SetDataCount(dataCount + 1);
  // At once: an item appended with the end in view must be within the scroll's reach.
  SetUpdateContentSize();
  if (!lastShown) return;
  // Walks a copy, because SetPostion calls SetItemCall and a script there may change listItem.
  // Inserting at 5 turns cells 5, 6 and 7 into 6, 7 and 8; the refill afterwards supplies a cell
  // for 5.
  for (const auto& ref : std::vector<ObjectRef<TableViewItem>>(listItem)) {
    TableViewItem* item = ref.get();
    if (item == nullptr || item->index < dataIndex) continue;
    ++item->index;
    SetPostion(*item);  // it shows the item it showed, one place further on
  }
  SetUpdateRectItem(GetCurScrollPerLineIndex());
}

void TableView::DelItem(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= dataCount) return;
  CheckLineStep();
  // Taken before anything changes. Fewer cells than items means another item may need the freed
  // cell, so it is queued for reuse; otherwise it is destroyed.
  const size_t shown = listItem.size();
  const int old = dataCount;
  SetDataCount(dataCount - 1);
  SetUpdateContentSize();  // no empty line left at the end to scroll into
  std::vector<TableViewItem*> moved;
  for (size_t i = listItem.size(); i-- > 0;) {
    TableViewItem* item = listItem[i].get();
    if (item == nullptr) continue;
    const int k = item->index;
    if (k == dataIndex) {
      const ObjectRef<TableViewItem> ref = listItem[i];
      listItem.erase(listItem.begin() + static_cast<std::ptrdiff_t>(i));
      if (static_cast<int>(shown) < old) {
        item->index = -1;
        unUseItem.push_back(ref);
      } else {
        DestroyCell(ref);
      }
    } else if (k > dataIndex) {
      // Later items close the gap: deleting 4 turns 5 into 4 and 6 into 5. Placement waits until
      // the loop is over, since SetPostion can run script code that touches listItem.
      item->index = k - 1;
      moved.push_back(item);
    }
  }
  // The cells were collected from the back, so walking in reverse places them in list order.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) SetPostion(**it);
  SetUpdateRectItem(GetCurScrollPerLineIndex());
}

// Gives the position within listItem, which is not the data index; -1 when the object is not a
// cell in use.
int TableView::IndexOf(SceneObject* itemObj) const {
  for (size_t i = 0; i < listItem.size(); ++i) {
    if (listItem[i] && &listItem[i]->sceneObject() == itemObj) return static_cast<int>(i);
  }
  return -1;
}

void TableView::ScrollToIndex(int index, float seconds) {
  CheckLineStep();
  RectTransform* c = content.get();
  engine::ScrollRect* scroll = scrollRect.get();
  if (c == nullptr || scroll == nullptr || dataCount <= 0) return;
  index = std::clamp(index, 0, dataCount - 1);
  const float step = LineStep();
  const RectTransform* view = scroll->viewport() != nullptr ? scroll->viewport() : RectTransform::Of(scroll->sceneObject());
  const float viewLength = view == nullptr ? 0
                           : arrangement == Arrangement::Horizontal ? view->rect().width
                                                                    : view->rect().height;
  // The furthest the content can move before its end meets the view's end. A length of 230 in a
  // view of 100 gives 130, so item 9 at 3 per line and a step of 60 stops at 130, not at 180.
  const float reach = std::max(0.0f, ContentLength() - viewLength);
  const float along = std::clamp(static_cast<float>(index / maxPerLine) * step, 0.0f, reach);
  Vector2 target = c->anchoredPosition();
  if (arrangement == Arrangement::Horizontal) {
    target.x = -along;
  } else {
    target.y = along;
  }
  scroll->StopMovement();
  // An earlier glide would otherwise go on pulling the content towards its old target.
  if (glideTask_ != 0) StopTask(glideTask_);
  glideTask_ = 0;
  if (seconds <= 0) {
    c->SetAnchoredPosition(target);
    // Called directly so that the cells match the new position before this method returns.
    OnValueChanged(target);
    return;
  }
  glideTask_ = StartTask(Glide(target, seconds));
}

engine::Task TableView::Glide(Vector2 target, float seconds) {
  const Vector2 from = content ? content->anchoredPosition() : target;
  const engine::Time& time = engine::Engine::Current().time();
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    // Fetched anew after every wait, because either object may have been destroyed in the
    // meantime.
    engine::ScrollRect* scroll = scrollRect.get();
    RectTransform* c = content.get();
    if (scroll == nullptr || c == nullptr || scroll->dragging()) co_return;  // the user took over
    // Unscaled time keeps the glide running at its own pace when game time is slowed or paused.
    elapsed += static_cast<float>(time.unscaledDeltaTime());
    const float t = std::min(1.0f, elapsed / seconds);
    // Starts fast and slows towards the end: at half the time, 1 - 0.125 = 0.875 of the way is
    // done.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    scroll->StopMovement();
    c->SetAnchoredPosition(Vector2::LerpUnclamped(from, target, eased));
    OnValueChanged(c->anchoredPosition());
  }
}

engine::Component* TableView::CloneInto(SceneObject& target, engine::CloneMap& map) const {
  TableView& copy = target.AddComponent<TableView>();
  copy.arrangement = arrangement;
  copy.maxPerLine = maxPerLine;
  copy.cellWidthSpace = cellWidthSpace;
  copy.cellHeightSpace = cellHeightSpace;
  copy.updateInterval = updateInterval;
  copy.viewCount = viewCount;
  engine::ScrollRect* scroll = scrollRect.get();
  RectTransform* cont = content.get();
  SceneObject* prefab = itemPrefab.get();
  // The references are looked up later, when the objects they point to have their copies in the
  // map. Cells, the item count and SetItemCall are not carried over, so the copy needs its own
  // InitList.
  map.Later([&copy, scroll, cont, prefab, &map] {
    copy.scrollRect = ObjectRef<engine::ScrollRect>(map.Find(scroll));
    copy.content = ObjectRef<RectTransform>(map.Find(cont));
    copy.itemPrefab = ObjectRef<SceneObject>(map.Object(prefab));
  });
  return &copy;
}
