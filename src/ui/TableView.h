#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"
#include "engine/Vector3.h"
#include "ui/TableViewItem.h"

// A long list or grid on a scroll view whose rows the scripts draw: cells (copies of one
// template) exist only for `viewCount` lines around the scroll position, each placed by its
// data index, and cells that leave that window are used again for the indices that enter it.
// The scripts fill a cell in `SetItemCall(cell, index)` whenever a cell is given an index.
// Data indices run 0 .. dataCount - 1 in lines of `maxPerLine` cells: rows of a vertical list,
// columns of a horizontal one.
//
// Set the fields (and SetItemCall), InitTableView, then InitList; afterwards ReLoad, AddItem
// and DelItem as the data changes. ScrollToIndex brings a data index's line to the start of
// the view.
class TableView : public engine::Component {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };

  TableView();

  void InitTableView(engine::ScrollRect* rect, engine::RectTransform* cont, engine::SceneObject* prefab);
  void InitList(int count);
  void ReLoad(int count);
  void AddItem(int dataIndex);
  void DelItem(int dataIndex);
  engine::Vector3 GetLocalPositionByIndex(int index) const;
  // The place of that cell in the active cells (not its data index); -1 if it is none of them.
  int IndexOf(engine::SceneObject* itemObj) const;
  // Moves the content so the line of `index` starts the view (as far as the content reaches),
  // over `seconds` of real time (0: at once). A drag of the view stops it.
  void ScrollToIndex(int index, float seconds = 0);

  // Throws std::invalid_argument for 0 or less.
  void SetMaxPerLine(int n);

  engine::Component* CloneInto(engine::SceneObject& target, engine::CloneMap& map) const override;

  // The fields scripts set.
  Arrangement arrangement = Arrangement::Vertical;
  std::function<void(engine::SceneObject*, int)> SetItemCall;
  int maxPerLine = 1;
  float cellWidthSpace = 0;
  float cellHeightSpace = 0;
  float updateInterval = 0;
  int viewCount = 5;
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  engine::ObjectRef<engine::RectTransform> content;
  engine::ObjectRef<engine::SceneObject> itemPrefab;

  // What the view keeps; scripts do not set these.
  float cellWidth = 200;
  float cellHeight = 200;
  int dataCount = 0;
  int curScrollPerLineIndex = -1;
  float offx = 0;
  float offy = 0;
  std::vector<engine::ObjectRef<TableViewItem>> listItem;   // active cells, in order of creation
  std::deque<engine::ObjectRef<TableViewItem>> unUseItem;   // recycled cells, first in first out
  // Cell objects made so far (each is made once and then used again).
  int cellsMade() const { return cellsMade_; }

  // The steps below are the view's own; tests call some of them directly.
  bool CheckArgeIsNull();
  void SetDataCount(int count);
  void SetUpdateContentSize();
  int GetCurScrollPerLineIndex() const;
  void OnValueChanged(engine::Vector2 position);
  void SetUpdateRectItem(int scrollPerLineIndex);

 private:
  engine::Task StartContinue();
  engine::Task Glide(engine::Vector2 target, float seconds);
  bool IsExistDataByDataIndex(int dataIndex) const;
  void CreateItem(int dataIndex);
  engine::SceneObject* AddChild(engine::SceneObject* goPrefab, engine::RectTransform* parent);
  void SetPostion(TableViewItem& item);
  void CheckLineStep() const;
  void DestroyCell(const engine::ObjectRef<TableViewItem>& item);
  void Log(const std::string& text) const;
  // The line step along the scroll direction, and the content's length for the item count.
  float LineStep() const;
  float ContentLength() const;

  engine::TaskId continueTask_ = 0;
  engine::TaskId glideTask_ = 0;
  int cellsMade_ = 0;
};
