/*
 * Exposes the ui classes to Lua scripts. RegisterLuaUi makes one Binder over the script state,
 * binds Utils and the capture classes with it, then passes it to BindWidgets. Each widget there
 * takes the same path: its class is bound with its C++ base, given its members, then handed to
 * RegisterComponentClass under the same name. The small free functions adapt what cannot be bound
 * as it stands, such as static data, object references, optional arguments and listener lists.
 * They hold no state of their own, so a script's reads and writes land in the C++ objects.
 */
#include "ui/lua_ui.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Listeners.h"
#include "map/CameraSnapshot.h"
#include "script/Binder.h"
#include "script/ComponentTypes.h"
#include "script/Function.h"
#include "ui/AnsycImage.h"
#include "ui/AutoDestroy.h"
#include "ui/CaptureMgr.h"
#include "ui/CaptureTexture.h"
#include "ui/DragArea.h"
#include "ui/DragButton.h"
#include "ui/PointerButton.h"
#include "ui/TableView.h"
#include "ui/TableViewItem.h"
#include "ui/UIButton.h"
#include "ui/Utils.h"

namespace {

// Scripts see this pair as the writable property Utils.bc, but the camera is not kept in Utils:
// both directions go to CameraSnapshot, so a camera set by a script is the one that C++ code gets
// from Registered().
engine::Component* BattlefieldCamera() { return CameraSnapshot::Registered(); }
void SetBattlefieldCamera(engine::Component* camera) { CameraSnapshot::Register(camera); }
// textureMain is reached here as a raw pointer, so shared ownership is recovered from the object
// itself through shared_from_this and cast to the base type the scripts know. The null test has to
// come first, because shared_from_this cannot be called without an object; scripts get nil while
// there is no texture.
std::shared_ptr<engine::Texture> TextureMain() {
  engine::Texture* t = Utils::textureMain.get();
  return t != nullptr ? std::static_pointer_cast<engine::Texture>(t->shared_from_this()) : nullptr;
}
std::shared_ptr<engine::Texture> TextureTarget() { return Utils::textureTarget; }
// These getters are functions so that each read from a script fetches the current static value.
// Binding the value itself would freeze it as it was when RegisterLuaUi ran. They are registered
// read-only, so scripts change them only through what the Utils methods do.
int MainWidth() { return Utils::mainWidth; }
int MainHeight() { return Utils::mainHeight; }
int TargetW() { return Utils::target_w; }
int TargetH() { return Utils::target_h; }
int TargetLen() { return Utils::target_len; }
bool IsBottom() { return Utils::is_bottom; }

void UpdateCameraTexture(engine::SceneObject& parent, std::shared_ptr<engine::Texture> tex) {
  Utils::UpdateCameraTexture(parent, std::move(tex));
}
// The path comes first here and the texture second, the reverse of SaveTextureToPNG below. Scripts
// see the same two orders, so swapping either one breaks their calls.
void SaveTextureToFile(const std::string& path, const engine::Texture& tex) { Utils::SaveTextureToFile(path, tex); }

// Utils.GC(): the scripts' memory and then the host's.
int CollectGarbage(lua_State* L) {
  // A full Lua collection comes first because it runs the finalizers of dead userdata, which may
  // let go of host objects; Utils::GC then runs after those references are dropped. In the other
  // order they would have to wait for the next call.
  lua_gc(L, LUA_GCCOLLECT, 0);
  // The host's part runs inside Guard because it is C++ code called from a raw Lua function. The 0
  // is the number of results for Lua, in line with the void() signature given where GC is
  // registered.
  return script::Guard(L, [] {
    Utils::GC();
    return 0;
  });
}

bool SaveTextureToPNG(const engine::Texture& t, const std::string& path) { return CaptureMgr::SaveTextureToPNG(t, path); }
CaptureTexture& CaptureInstance() { return CaptureTexture::Instance(); }
// The unnamed first parameter is there for the binding: it lets Method treat this as an instance
// method, so scripts call it on the object they got from Instance, while the work is done by a
// static function that needs no object. ScaleTexture below follows the same pattern.
std::shared_ptr<engine::Texture> TextureToTexture2D(CaptureTexture&, const engine::Texture& t) {
  return CaptureTexture::TextureToTexture2D(t);
}
std::shared_ptr<engine::Texture> ScaleTexture(CaptureTexture&, const engine::Texture& t, int w, int h) {
  return CaptureTexture::ScaleTexture(t, w, h);
}
// Strings and the texture are taken by value and moved on, so the callee can keep them without
// another copy. The rectangles are passed on by reference. The parameter order has to match the
// names listed at the registration in RegisterLuaUi.
void TextureTwoTransToOne(CaptureTexture& c, const engine::Rect& rect, std::string bgImgPath, std::string bgImgName,
                          std::string bgModuleName, std::shared_ptr<engine::Texture> tex, const engine::Rect& loadRect,
                          std::string name) {
  c.TextureTwoTransToOne(rect, std::move(bgImgPath), std::move(bgImgName), std::move(bgModuleName), std::move(tex),
                         loadRect, std::move(name));
}



using engine::ObjectRef;
using engine::RectTransform;
using engine::SceneObject;
using engine::ScrollRect;
using engine::Vector2;

// TableView
TableView::Arrangement Arrangement(const TableView& t) { return t.arrangement; }
void SetArrangement(TableView& t, TableView::Arrangement a) { t.arrangement = a; }
// Returns a copy of the callback. Replacing SetItemCall later does not change a copy that was
// already handed out.
std::function<void(SceneObject*, int)> ItemCall(const TableView& t) { return t.SetItemCall; }
void SetItemCall(TableView& t, std::function<void(SceneObject*, int)> f) { t.SetItemCall = std::move(f); }
int MaxPerLine(const TableView& t) { return t.maxPerLine; }
// Reading takes the field directly, but writing goes through the table's own setter. Binding
// maxPerLine as a plain field would bypass whatever that setter does besides storing the number.
void SetMaxPerLine(TableView& t, int n) { t.SetMaxPerLine(n); }
ScrollRect* ViewScroll(const TableView& t) { return t.scrollRect.get(); }
// The table holds its scroll, content and prefab as ObjectRef, while scripts exchange plain
// pointers. The getters unwrap with get() and the setters build a new ObjectRef around the
// pointer; the two that follow do the same.
void SetViewScroll(TableView& t, ScrollRect* s) { t.scrollRect = ObjectRef<ScrollRect>(s); }
RectTransform* ViewContent(const TableView& t) { return t.content.get(); }
void SetViewContent(TableView& t, RectTransform* r) { t.content = ObjectRef<RectTransform>(r); }
SceneObject* Prefab(const TableView& t) { return t.itemPrefab.get(); }
void SetPrefab(TableView& t, SceneObject* o) { t.itemPrefab = ObjectRef<SceneObject>(o); }
// Lets scripts leave out the duration: ScrollToIndex(5) arrives with an empty optional and becomes
// ScrollToIndex(5, 0), while ScrollToIndex(5, 0.3) passes 0.3 on.
void ScrollTo(TableView& t, int index, std::optional<float> seconds) { t.ScrollToIndex(index, seconds.value_or(0)); }

// The listener lists of the pointer widgets as properties that read and replace the list:
// nil until something listens.
template <auto Member>
struct ListOf;
// Takes the member pointer apart at compile time: from a member such as &DragArea::onDragMove it
// deduces the widget type W and the listeners' argument types A. The caller therefore names just
// the member, and one that is not a ListenerList fails to compile, since the primary template has
// no definition.
template <class W, class... A, ListenerList<A...> W::*Member>
struct ListOf<Member> {
  // The list is handed out as a shared pointer, so a holder keeps it alive even after Set has
  // given the widget another one. From then on the holder's list is no longer the widget's, and
  // listeners added to it do not reach the new one.
  static std::shared_ptr<engine::Listeners<A...>> Get(const W& w) { return (w.*Member).get(); }
  static void Set(W& w, std::shared_ptr<engine::Listeners<A...>> list) { (w.*Member).Set(std::move(list)); }
};
template <auto Member, class Builder>
void List(Builder& builder, const std::string& name) {
  // The word "template" is required: Builder is a template parameter, and without it the compiler
  // would read the < after Property as a comparison.
  builder.template Property<&ListOf<Member>::Get, &ListOf<Member>::Set>(name);
}

UIButton* GetUIButton(SceneObject* go) { return UIButton::Get(go); }
engine::Image* ButtonImage(const UIButton& b) { return b.m_image.get(); }
void SetButtonImage(UIButton& b, engine::Image* i) { b.m_image = ObjectRef<engine::Image>(i); }
engine::Text* ButtonText(const UIButton& b) { return b.m_text.get(); }
void SetButtonText(UIButton& b, engine::Text* t) { b.m_text = ObjectRef<engine::Text>(t); }

// The widgets.
void BindWidgets(const script::Binder& b) {

  // When adding a widget, keep the string given to Class and the one given to
  // RegisterComponentClass equal, as they are for the widgets here. Registration comes after the
  // members are bound, and it takes the class builder itself.
  auto item = b.Class<TableViewItem, engine::Component>("TableViewItem");
  item.Property<&TableViewItem::Index, &TableViewItem::SetIndex>("Index");
  script::RegisterComponentClass<TableViewItem>(b.L(), item, "TableViewItem");

  auto table = b.Class<TableView, engine::Component>("TableView");
  // Members with an adapter or a setter are bound as properties, and plain numbers as fields that
  // scripts write directly. The names in braces stand for the script's arguments, so ScrollToIndex
  // lists "index" and "seconds" but not the table that the adapter takes first.
  table.Property<&Arrangement, &SetArrangement>("arrangement")
      .Property<&ItemCall, &SetItemCall>("SetItemCall")
      .Property<&MaxPerLine, &SetMaxPerLine>("maxPerLine")
      .Field<&TableView::cellWidthSpace>("cellWidthSpace")
      .Field<&TableView::cellHeightSpace>("cellHeightSpace")
      .Field<&TableView::updateInterval>("updateInterval")
      .Field<&TableView::viewCount>("viewCount")
      .Property<&ViewScroll, &SetViewScroll>("scrollRect")
      .Property<&ViewContent, &SetViewContent>("content")
      .Property<&Prefab, &SetPrefab>("itemPrefab")
      .Method<&TableView::InitTableView>("InitTableView", {"rect", "cont", "prefab"})
      .Method<&TableView::InitList>("InitList", {"count"})
      .Method<&TableView::ReLoad>("ReLoad", {"count"})
      .Method<&TableView::AddItem>("AddItem", {"dataIndex"})
      .Method<&TableView::DelItem>("DelItem", {"dataIndex"})
      .Method<&TableView::GetLocalPositionByIndex>("GetLocalPositionByIndex", {"index"})
      .Method<&TableView::IndexOf>("IndexOf", {"itemObj"})
      .Method<&ScrollTo>("ScrollToIndex", {"index", "seconds"});
  // The enum is put among the members of the class, so scripts reach it through TableView, as
  // TableView.Arrangement.Vertical, and not as a name of its own.
  table.Members().Enum<TableView::Arrangement>(
      "Arrangement", {{"Horizontal", TableView::Arrangement::Horizontal}, {"Vertical", TableView::Arrangement::Vertical}});
  script::RegisterComponentClass<TableView>(b.L(), table, "TableView");

  auto area = b.Class<DragArea, engine::Button>("DragArea");
  area.Property<&DragArea::IsValid, &DragArea::SetIsValid>("IsValid")
      .Method<&DragArea::AddDragValidListener>("AddDragValidListener", {"listener"})
      .Method<&DragArea::AddDragBeginListener>("AddDragBeginListener", {"listener"})
      .Method<&DragArea::AddDragEndListener>("AddDragEndListener", {"listener"})
      .Method<&DragArea::AddDragMoveListener>("AddDragMoveListener", {"listener"})
      .Method<&DragArea::AddPointerDownListener>("AddPointerDownListener", {"listener"})
      .Method<&DragArea::AddPointerUpListener>("AddPointerUpListener", {"listener"})
      .Method<&DragArea::AddPointerEnterListener>("AddPointerEnterListener", {"listener"})
      .Method<&DragArea::AddPointerExitListener>("AddPointerExitListener", {"listener"})
      .Method<&DragArea::AddPointerClickListener>("AddPointerClickListener", {"listener"});
  // Scripts have two ways to a drag or pointer event: the Add...Listener methods above, and these
  // properties, which read or replace the whole list. Assigning a list drops the widget's hold on
  // the earlier one, including listeners that C++ code had put there.
  List<&DragArea::onDragValid>(area, "onDragValid");
  List<&DragArea::onDragBegin>(area, "onDragBegin");
  List<&DragArea::onDragEnd>(area, "onDragEnd");
  List<&DragArea::onDragMove>(area, "onDragMove");
  List<&DragArea::onPointerDown>(area, "onPointerDown");
  List<&DragArea::onPointerUp>(area, "onPointerUp");
  List<&DragArea::onPointerEnter>(area, "onPointerEnter");
  List<&DragArea::onPointerExit>(area, "onPointerExit");
  List<&DragArea::onPointerClick>(area, "onPointerClick");
  script::RegisterComponentClass<DragArea>(b.L(), area, "DragArea");

  auto drag = b.Class<DragButton, engine::Button>("DragButton");
  drag.Property<&DragButton::IsValid, &DragButton::SetIsValid>("IsValid")
      .Method<&DragButton::AddDragValidListener>("AddDragValidListener", {"listener"})
      .Method<&DragButton::AddDragBeginListener>("AddDragBeginListener", {"listener"})
      .Method<&DragButton::AddDragEndListener>("AddDragEndListener", {"listener"});
  List<&DragButton::onDragValid>(drag, "onDragValid");
  List<&DragButton::onDragBegin>(drag, "onDragBegin");
  List<&DragButton::onDragEnd>(drag, "onDragEnd");
  script::RegisterComponentClass<DragButton>(b.L(), drag, "DragButton");

  auto pointer = b.Class<PointerButton, engine::Button>("PointerButton");
  // Unlike the two drag widgets, this one also binds a method per event that removes all its
  // listeners, so scripts can clear an event without assigning the list property. These methods
  // take no arguments and so have no name list.
  pointer.Property<&PointerButton::IsValid, &PointerButton::SetIsValid>("IsValid")
      .Method<&PointerButton::AddPointerDownListener>("AddPointerDownListener", {"listener"})
      .Method<&PointerButton::AddPointerUpListener>("AddPointerUpListener", {"listener"})
      .Method<&PointerButton::AddPointerEnterListener>("AddPointerEnterListener", {"listener"})
      .Method<&PointerButton::AddPointerExitListener>("AddPointerExitListener", {"listener"})
      .Method<&PointerButton::AddRightClickListener>("AddRightClickListener", {"listener"})
      .Method<&PointerButton::RemovePointerDownAllListeners>("RemovePointerDownAllListeners")
      .Method<&PointerButton::RemovePointerUpAllListeners>("RemovePointerUpAllListeners")
      .Method<&PointerButton::RemovePointerEnterAllListeners>("RemovePointerEnterAllListeners")
      .Method<&PointerButton::RemovePointerExitAllListeners>("RemovePointerExitAllListeners")
      .Method<&PointerButton::RemoveRightClickAllListeners>("RemoveRightClickAllListeners");
  List<&PointerButton::onRightClick>(pointer, "onRightClick");
  List<&PointerButton::onPointerDown>(pointer, "onPointerDown");
  List<&PointerButton::onPointerUp>(pointer, "onPointerUp");
  List<&PointerButton::onPointerEnter>(pointer, "onPointerEnter");
  List<&PointerButton::onPointerExit>(pointer, "onPointerExit");
  script::RegisterComponentClass<PointerButton>(b.L(), pointer, "PointerButton");

  // Bound through the binder itself and not through a class, unlike TableView's enum. The spelling
  // of the name is what scripts use, so correcting it would break them.
  b.Enum<eBtnEffectTpye>("eBtnEffectTpye", {{"None", eBtnEffectTpye::None},
                                            {"Light", eBtnEffectTpye::Light},
                                            {"Dark", eBtnEffectTpye::Dark},
                                            {"Gray", eBtnEffectTpye::Gray}});
  auto effect = b.Class<UIButton, engine::Component>("UIButton");
  // Get is static and takes the scene object, so a script can call it without holding a button.
  // The flags m_gray, m_init and m_pressed are read-only for scripts; the gray state is changed
  // through SetGray.
  effect.StaticMethod<&GetUIButton>("Get", {"go"})
      .Property<&ButtonImage, &SetButtonImage>("m_image")
      .Property<&ButtonText, &SetButtonText>("m_text")
      .ReadOnlyField<&UIButton::m_gray>("m_gray")
      .ReadOnlyField<&UIButton::m_init>("m_init")
      .ReadOnlyField<&UIButton::m_pressed>("m_pressed")
      .Method<&UIButton::SetText>("SetText", {"text"})
      .Method<&UIButton::SetGray>("SetGray", {"bGray"})
      .Method<&UIButton::SetShader>("SetShader");
  script::RegisterComponentClass<UIButton>(b.L(), effect, "UIButton");

  auto remote = b.Class<AnsycImage, engine::Image>("AnsycImage");
  // These three are bound as writable fields, unlike the flags of UIButton, so a script's
  // assignment goes straight into the image. Loading is asked for through StartLoadUrl, while
  // ClearCache is static and needs no image.
  remote.Field<&AnsycImage::url>("url")
      .Field<&AnsycImage::done>("done")
      .Field<&AnsycImage::is_loading>("is_loading")
      .Method<&AnsycImage::StartLoadUrl>("StartLoadUrl", {"newPath"})
      .StaticMethod<&AnsycImage::ClearCache>("ClearCache", {"count"});
  script::RegisterComponentClass<AnsycImage>(b.L(), remote, "AnsycImage");

  auto timer = b.Class<AutoDestroy, engine::Component>("AutoDestroy");
  timer.Field<&AutoDestroy::time>("time").Method<&AutoDestroy::release>("release");
  script::RegisterComponentClass<AutoDestroy>(b.L(), timer, "AutoDestroy");
}

}  // namespace

void RegisterLuaUi(script::State& state) {
  script::Binder b(state);
  // Utils is bound without a base and with static members only, so scripts use it as a table of
  // functions and values. GC goes in through RawStatic because it needs the lua_State; its
  // signature is written out by hand, as int(lua_State*) does not tell what a script passes or
  // gets.
  b.Class<Utils>("Utils")
      .StaticProperty<&BattlefieldCamera, &SetBattlefieldCamera>("bc")
      .StaticReadOnly<&TextureMain>("textureMain")
      .StaticReadOnly<&TextureTarget>("textureTarget")
      .StaticReadOnly<&MainWidth>("mainWidth")
      .StaticReadOnly<&MainHeight>("mainHeight")
      .StaticReadOnly<&TargetW>("target_w")
      .StaticReadOnly<&TargetH>("target_h")
      .StaticReadOnly<&TargetLen>("target_len")
      .StaticReadOnly<&IsBottom>("is_bottom")
      .StaticMethod<&Utils::PrepareTextureMain>("PrepareTextureMain")
      .StaticMethod<&Utils::PrepareTarget>("PrepareTarget", {"width", "height"})
      .StaticMethod<&Utils::SetIsBottomTarget>("SetIsBottomTarget", {"bottom"})
      .StaticMethod<&Utils::CopyPixels>("CopyPixels", {"from", "to"})
      .StaticMethod<&Utils::FinishOneTarget>("FinishOneTarget")
      .StaticMethod<&Utils::CreateTargetTexture>("CreateTargetTexture")
      .StaticMethod<&Utils::ApplyTargetTexture>("ApplyTargetTexture")
      .StaticMethod<&Utils::DrawColorOnTexture>("DrawColorOnTexture", {"tex", "color", "rect"})
      .StaticMethod<&SaveTextureToFile>("SaveTextureToFile", {"path", "tex"})
      .StaticMethod<&UpdateCameraTexture>("UpdateCameraTexture", {"parent", "tex"})
      .StaticMethod<&Utils::GetMousePosition>("GetMousePosition")
      .StaticMethod<&Utils::IsInView>("IsInView", {"cam", "worldPos"})
      .StaticMethod<&Utils::GetScreenCenterTerrainPosition>("GetScreenCenterTerrainPosition", {"camera"})
      .StaticMethod<&Utils::ShowArrow>("ShowArrow", {"go", "from", "to", "fixed_height", "span_time"})
      .StaticMethod<&Utils::DrawPolygon>("DrawPolygon", {"go", "vertices", "color"})
      .StaticMethod<&Utils::DOColor>("DOColor", {"sr", "color", "t"})
      .StaticMethod<&Utils::MoveAnchorPos>("MoveAnchorPos", {"trans", "pos", "t"})
      .StaticMethod<&Utils::SetRain>("SetRain", {"rain", "intensity", "wind", "wind_abs"})
      .StaticMethod<&Utils::SetTimeScale>("SetTimeScale", {"scale"})
      .RawStatic("GC", &CollectGarbage, {script::Signature::As<void()>()})
      .StaticMethod<&Utils::CheckFileExists>("CheckFileExists", {"file_name"})
      .StaticMethod<&Utils::SaveStringToFile>("SaveStringToFile", {"file_name", "data"})
      .StaticMethod<&Utils::ReadStringFromFile>("ReadStringFromFile", {"file_name"})
      .StaticMethod<&Utils::GetAchievement>("GetAchievement")
      .StaticMethod<&Utils::SetAchievement>("SetAchievement")
      .StaticMethod<&Utils::ClearAchievement>("ClearAchievement")
      .StaticMethod<&Utils::StoreStats>("StoreStats")
      .StaticMethod<&Utils::UpdateLeaderboardScore>("UpdateLeaderboardScore")
      .StaticMethod<&Utils::SetStat>("SetStat");

  b.Class<CaptureMgr>("CaptureMgr")
      .StaticMethod<&CaptureMgr::CaptureByPlatform>("CaptureByPlatform", {"mFileName"})
      .StaticMethod<&SaveTextureToPNG>("SaveTextureToPNG", {"t", "path"})
      .StaticMethod<&CaptureMgr::SaveRenderTextureToPNG>("SaveRenderTextureToPNG", {"rt", "filePath"});
  // Scripts get the object from the static Instance property and call the three methods on it.
  // IsRun is static as well, so it can be read without touching Instance.
  b.Class<CaptureTexture, engine::Component>("CaptureTexture")
      .StaticReadOnly<&CaptureInstance>("Instance")
      .StaticReadOnly<&CaptureTexture::IsRun>("IsRun")
      .Method<&TextureToTexture2D>("TextureToTexture2D")
      .Method<&ScaleTexture>("ScaleTexture")
      .Method<&TextureTwoTransToOne>("TextureTwoTransToOne",
                                     {"rect", "bgImgPath", "bgImgName", "bgModuleName", "tex", "loadRect", "name"});

  BindWidgets(b);
}
