// Tweens and sequences as scripts see them: engine.Tween, engine.Sequence, engine.DOTween and
// the shortcuts on transforms, sprite renderers and materials (transform:DOMove(to, seconds)).
#include <functional>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "script/Function.h"
#include "script/lua_engine_parts.h"

namespace script {

namespace {

using engine::Tween;
using TweenPtr = std::shared_ptr<Tween>;

// Fetches the tween manager from the current engine on each call, so no reference to it is held
// between calls.
engine::Tweens& T() { return engine::Engine::Current().tweens(); }

// The comma operator runs the engine call, drops its result and returns the same shared pointer.
// That lets a script chain settings, as in t:SetEase(e):SetDelay(1), with each step acting on one
// tween. The declared result is a Tween even when the setter was called on a sequence.
TweenPtr SetEase(const TweenPtr& t, engine::Ease e) { return t->SetEase(e), t; }
TweenPtr SetDelay(const TweenPtr& t, float s) { return t->SetDelay(s), t; }
// A missing loop type means Restart.
TweenPtr SetLoops(const TweenPtr& t, int n, std::optional<engine::LoopType> type) {
  return t->SetLoops(n, type.value_or(engine::LoopType::Restart)), t;
}
TweenPtr SetUpdate(const TweenPtr& t, bool independent) { return t->SetUpdate(independent), t; }
// Calling SetAutoKill() without an argument turns the option on; switching it off takes an
// explicit false.
TweenPtr SetAutoKill(const TweenPtr& t, std::optional<bool> autoKill) { return t->SetAutoKill(autoKill.value_or(true)), t; }
// The callback arrives by value and is moved on, which avoids a second copy of the wrapped
// function. The other callback setters work the same way.
TweenPtr OnStart(const TweenPtr& t, std::function<void()> f) { return t->OnStart(std::move(f)), t; }
TweenPtr OnUpdate(const TweenPtr& t, std::function<void()> f) { return t->OnUpdate(std::move(f)), t; }
TweenPtr OnComplete(const TweenPtr& t, std::function<void()> f) { return t->OnComplete(std::move(f)), t; }
TweenPtr OnKill(const TweenPtr& t, std::function<void()> f) { return t->OnKill(std::move(f)), t; }
// Without an argument the tween is killed with complete set to false. This and the control
// functions below return nothing, so they can only stand at the end of a chain.
void Kill(const TweenPtr& t, std::optional<bool> complete) { t->Kill(complete.value_or(false)); }
void Complete(const TweenPtr& t) { t->Complete(); }
void Pause(const TweenPtr& t) { t->Pause(); }
void Play(const TweenPtr& t) { t->Play(); }
void Restart(const TweenPtr& t) { t->Restart(); }
bool IsActive(const TweenPtr& t) { return t->IsActive(); }
bool IsPlaying(const TweenPtr& t) { return t->IsPlaying(); }
bool IsComplete(const TweenPtr& t) { return t->IsComplete(); }
float Duration(const TweenPtr& t) { return t->fullDuration(); }
float Elapsed(const TweenPtr& t) { return t->elapsed(); }

using SequencePtr = std::shared_ptr<engine::Sequence>;
// Like the tween setters, the sequence builders return their own sequence, here with the Sequence
// type kept, so s:Append(a):Join(b):AppendInterval(0.5) keeps building s.
SequencePtr Append(const SequencePtr& s, TweenPtr t) { return s->Append(std::move(t)), s; }
SequencePtr Join(const SequencePtr& s, TweenPtr t) { return s->Join(std::move(t)), s; }
SequencePtr Insert(const SequencePtr& s, float at, TweenPtr t) { return s->Insert(at, std::move(t)), s; }
SequencePtr AppendInterval(const SequencePtr& s, float seconds) { return s->AppendInterval(seconds), s; }
SequencePtr AppendCallback(const SequencePtr& s, std::function<void()> f) { return s->AppendCallback(std::move(f)), s; }
SequencePtr InsertCallback(const SequencePtr& s, float at, std::function<void()> f) {
  return s->InsertCallback(at, std::move(f)), s;
}

// DOTween.To(getter, setter, endValue, duration): a number read when the tween starts.
TweenPtr To(std::function<double()> get, std::function<void(double)> set, double end, float duration) {
  // Both lambdas below share this one number: the first writes it when the tween starts, the
  // second reads it on each step. Capturing a plain double by value would give each lambda its own
  // copy, and the setter would never see what the getter read. The shared pointer keeps it alive
  // for as long as either lambda exists.
  auto start = std::make_shared<double>();
  // The setter blends linearly from start to end by k. With a start of 10 and an end of 20, k =
  // 0.25 gives 12.5 and k = 1 gives 20; k is not clamped here, so 1.1 would give 21. The start
  // lambda has to run first, or the blend would begin from the initial 0.
  return T().Add(std::make_shared<Tween>(
      duration, [get, start] { *start = get(); },
      [set, start, end](float k) { set(*start + (end - *start) * static_cast<double>(k)); }));
}
// A sequence is created by the manager itself, whereas To builds its tween here and hands it over
// through Add.
SequencePtr NewSequence() { return T().NewSequence(); }

// The C++ object a script names as a tween target.
const void* TargetOf(lua_State* L, int index) {
  // Materials are tested for separately; everything else is read as an engine::Object. The result
  // is an address without a type, which serves purely to identify the target.
  if (Is<engine::Material>(L, index)) return &Stack<engine::Material>::Get(L, index);
  return &Stack<engine::Object>::Get(L, index);
}
// The target and the flag are read before Guard is entered; only the kill and the push of its
// integer result run inside it. A missing flag reads as false.
int KillTarget(lua_State* L) {
  const void* target = TargetOf(L, 1);
  const bool complete = lua_toboolean(L, 2) != 0;
  return Guard(L, [&] { return Stack<int>::Push(L, T().Kill(target, complete)); });
}
// Takes no target, and leaves complete at false when the script omits it.
int KillAll(std::optional<bool> complete) { return T().KillAll(complete.value_or(false)); }

TweenPtr DOMove(engine::Transform& t, const engine::Vector3& to, float s) { return T().DOMove(t, to, s); }
// The trailing true is the sole difference from DOMove: it selects local space for the same engine
// call. DOLocalRotate does likewise.
TweenPtr DOLocalMove(engine::Transform& t, const engine::Vector3& to, float s) { return T().DOMove(t, to, s, true); }
// Takes the Lua state next to the bound transform because argument 2 has two possible types. The
// number 3 becomes the vector (3, 3, 3).
TweenPtr DOScale(engine::Transform& t, lua_State* L) {
  // A vector, or one number for all three axes.
  const engine::Vector3 to = lua_type(L, 2) == LUA_TNUMBER ? engine::Vector3::one() * Stack<float>::Get(L, 2)
                                                           : Stack<engine::Vector3>::Get(L, 2);
  // The duration is at index 3 in both forms, since a vector takes up one stack slot just as a
  // number does.
  return T().DOScale(t, to, Stack<float>::Get(L, 3));
}
TweenPtr DORotate(engine::Transform& t, const engine::Vector3& euler, float s) { return T().DORotate(t, euler, s); }
TweenPtr DOLocalRotate(engine::Transform& t, const engine::Vector3& euler, float s) { return T().DORotate(t, euler, s, true); }
// Snapping is off unless the script asks for it.
TweenPtr DOAnchorPos(engine::Transform& t, const engine::Vector2& to, float s, std::optional<bool> snapping) {
  return T().DOAnchorPos(t, to, s, snapping.value_or(false));
}
// Uses the transform's address as the target and returns the integer that the manager's Kill
// reports.
int DOKillTransform(engine::Transform& t, std::optional<bool> complete) { return T().Kill(&t, complete.value_or(false)); }
TweenPtr SpriteColor(engine::SpriteRenderer& r, const engine::Color& c, float s) { return T().DOColor(r, c, s); }
TweenPtr SpriteFade(engine::SpriteRenderer& r, float a, float s) { return T().DOFade(r, a, s); }
// The target named here is the renderer, not the transform of its object, so DOKill on one does
// not name the other.
int DOKillSprite(engine::SpriteRenderer& r, std::optional<bool> complete) { return T().Kill(&r, complete.value_or(false)); }
// Takes the shared pointer and not a reference, and passes it on in that form, so the engine call
// can share ownership of the material.
TweenPtr MaterialColor(const std::shared_ptr<engine::Material>& m, const engine::Color& c, float s) {
  return T().DOColor(m, c, s);
}

}  // namespace

// Has to run after the classes engine.Transform, engine.SpriteRenderer and engine.Material are
// bound, because its last part adds methods to them by name.
void RegisterEngineTweens(const Binder& e) {
  e.Enum<engine::Ease>("Ease", {{"Unset", engine::Ease::Unset},         {"Linear", engine::Ease::Linear},
                                {"InSine", engine::Ease::InSine},       {"OutSine", engine::Ease::OutSine},
                                {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad},
                                {"OutQuad", engine::Ease::OutQuad},     {"InOutQuad", engine::Ease::InOutQuad},
                                {"InCubic", engine::Ease::InCubic},     {"OutCubic", engine::Ease::OutCubic},
                                {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart},
                                {"OutQuart", engine::Ease::OutQuart},   {"InOutQuart", engine::Ease::InOutQuart},
                                {"InQuint", engine::Ease::InQuint},     {"OutQuint", engine::Ease::OutQuint},
                                {"InOutQuint", engine::Ease::InOutQuint}, {"InExpo", engine::Ease::InExpo},
                                {"OutExpo", engine::Ease::OutExpo},     {"InOutExpo", engine::Ease::InOutExpo},
                                {"InCirc", engine::Ease::InCirc},       {"OutCirc", engine::Ease::OutCirc},
                                {"InOutCirc", engine::Ease::InOutCirc}, {"InElastic", engine::Ease::InElastic},
                                {"OutElastic", engine::Ease::OutElastic}, {"InOutElastic", engine::Ease::InOutElastic},
                                {"InBack", engine::Ease::InBack},       {"OutBack", engine::Ease::OutBack},
                                {"InOutBack", engine::Ease::InOutBack}, {"InBounce", engine::Ease::InBounce},
                                {"OutBounce", engine::Ease::OutBounce}, {"InOutBounce", engine::Ease::InOutBounce}});
  // Restart is also what SetLoops uses when a script gives no type.
  e.Enum<engine::LoopType>("LoopType", {{"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo}});

  e.Class<Tween>("Tween")
      .Method<&SetEase>("SetEase", {"ease"})
      .Method<&SetDelay>("SetDelay", {"seconds"})
      .Method<&SetLoops>("SetLoops", {"n", "type"})
      .Method<&SetUpdate>("SetUpdate", {"independent"})
      .Method<&SetAutoKill>("SetAutoKill", {"autoKill"})
      .Method<&OnStart>("OnStart", {"callback"})
      .Method<&OnUpdate>("OnUpdate", {"callback"})
      .Method<&OnComplete>("OnComplete", {"callback"})
      .Method<&OnKill>("OnKill", {"callback"})
      .Method<&Kill>("Kill", {"complete"})
      .Method<&Complete>("Complete")
      .Method<&Pause>("Pause")
      .Method<&Play>("Play")
      .Method<&Restart>("Restart")
      .Method<&IsActive>("IsActive")
      .Method<&IsPlaying>("IsPlaying")
      .Method<&IsComplete>("IsComplete")
      .Method<&Duration>("Duration")
      .Method<&Elapsed>("Elapsed");
  // With Tween as its base, a sequence also offers the settings, callbacks and controls registered
  // above.
  e.Class<engine::Sequence, Tween>("Sequence")
      .Method<&Append>("Append", {"tween"})
      .Method<&Join>("Join", {"tween"})
      .Method<&Insert>("Insert", {"at", "t"})
      .Method<&AppendInterval>("AppendInterval", {"seconds"})
      .Method<&AppendCallback>("AppendCallback", {"callback"})
      .Method<&InsertCallback>("InsertCallback", {"at", "callback"});
  // An empty type for the binder to attach the static functions to; no object of it is created
  // here.
  struct DOTweenTag {};
  // DOTween.Sequence is the function that makes a sequence, while engine.Sequence is the class of
  // the result. Kill is raw because its target may be an engine object or a material.
  e.Class<DOTweenTag>("DOTween")
      .StaticMethod<&To>("To")
      .StaticMethod<&NewSequence>("Sequence")
      .RawStatic(
          "Kill", &KillTarget,
          {Signature::As<int(OneOf<engine::Object, engine::Material>, std::optional<bool>)>({"target", "complete"})})
      .StaticMethod<&KillAll>("KillAll", {"complete"});

  // The shortcuts, as methods of the classes bound before.
  ClassBuilder<engine::Transform>(e.L(), "engine.Transform")
      .Method<&DOMove>("DOMove", {"to", "s"})
      .Method<&DOLocalMove>("DOLocalMove", {"to", "s"})
      .Method<&DOScale>("DOScale")
      .Method<&DORotate>("DORotate", {"euler", "s"})
      .Method<&DOLocalRotate>("DOLocalRotate", {"euler", "s"})
      .Method<&DOAnchorPos>("DOAnchorPos", {"to", "s", "snapping"})
      .Method<&DOKillTransform>("DOKill", {"complete"});
  // DOKill has the same script name as on transforms but is bound to a different function, since
  // each passes its own object as the target.
  ClassBuilder<engine::SpriteRenderer>(e.L(), "engine.SpriteRenderer")
      .Method<&SpriteColor>("DOColor", {"to", "duration"})
      .Method<&SpriteFade>("DOFade", {"a", "s"})
      .Method<&DOKillSprite>("DOKill", {"complete"});
  // No DOKill is added for materials; a script stops their tweens through DOTween.Kill, which
  // accepts a material as target.
  ClassBuilder<engine::Material>(e.L(), "engine.Material").Method<&MaterialColor>("DOColor", {"to", "duration"});
}

}  // namespace script
