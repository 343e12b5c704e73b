/*
 * Drives tweens with fixed time steps and checks the values they write at known moments. A tween
 * is created through the engine's tween service, configured by chained calls, and then advanced by
 * Step; the tests cover easing, delay, time scale, kill, loops, sequences and anchored positions.
 * Linear easing is set wherever a value is read midway, so that elapsed time over duration gives
 * the expected number directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnchoredPlacement.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "support/ExpectNear.h"
#include "support/TestEngine.h"

using engine::Color;
using engine::Ease;
using engine::SceneObject;
using engine::Vector3;
using testing_support::Near;
using testing_support::TestEngine;

namespace {

TEST(Tweens, EaseCurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  // The casts walk consecutive enumerator values up to InOutBounce, so a curve added after it is
  // not covered until this bound moves. Unset is checked on its own below.
  for (int e = 1; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0), 0, 1e-3f) << e;
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 1), 1, 1e-3f) << e;
  }
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Linear, 0.25f), 0.25f);
  // InQuad is t * t, OutQuad is 1 - (1 - t) * (1 - t), and the first half of InOutQuad is 2 * t *
  // t, hence 2 * 0.0625 = 0.125.
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0) << "backs off first";
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::Unset, 0.5f), 0.75f) << "unset eases out";
}

TEST(Tweens, MovesAndColoursRunOnGameTimeAndCompleteOnce) {
  TestEngine e;
  SceneObject& o = e->scene().CreateObject("mover");
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  std::vector<std::string> events;
  auto move = e->tweens().DOMove(o.transform(), {10, 0, 0}, 1);
  move->SetEase(Ease::Linear).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
    events.push_back("complete");
  });
  auto colour = e->tweens().DOColor(sprite, {1, 0, 0, 0}, 0.5f);
  colour->SetEase(Ease::Linear).SetDelay(0.5f);
  // Half a second of the one-second move gives x = 5, and the colour's delay is only just used up.
  e.Step(5, 0.1);
  EXPECT_TRUE(Near(o.transform().position(), {5, 0, 0}));
  EXPECT_EQ(sprite.color(), Color::white()) << "still in its delay";
  e->time().SetTimeScale(0.5);
  // At half speed these steps add 0.25 s: x reaches 7.5, and the 0.5 s fade from white is halfway,
  // with green at 0.5.
  e.Step(5, 0.1);  // a quarter of a second of game time
  EXPECT_TRUE(Near(o.transform().position(), {7.5f, 0, 0}));
  EXPECT_NEAR(sprite.color().g, 0.5f, 1e-4f);
  e->time().SetTimeScale(1);
  // Runs well past the end of both tweens, so a second completion would show in the events.
  e.Step(10, 0.1);
  EXPECT_TRUE(Near(o.transform().position(), {10, 0, 0}));
  EXPECT_EQ(sprite.color(), (Color{1, 0, 0, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FALSE(move->IsActive()) << "completed tweens are killed";
  EXPECT_EQ(e->tweens().playingCount(), 0u);
}

TEST(Tweens, KillStopsWithoutCompletingUnlessAskedAndLoopsGoBackAndForth) {
  TestEngine e;
  SceneObject& o = e->scene().CreateObject("mover");
  auto first = e->tweens().DOMove(o.transform(), {10, 0, 0}, 1);
  first->SetEase(Ease::Linear);
  e.Step(3, 0.1);
  // Kill finds tweens by their target and returns how many it stopped.
  EXPECT_EQ(e->tweens().Kill(&o.transform()), 1);
  e.Step(3, 0.1);
  EXPECT_TRUE(Near(o.transform().position(), {3, 0, 0})) << "killed where it was";

  auto again = e->tweens().DOMove(o.transform(), {0, 0, 0}, 1);
  // No step runs between creation and kill, so only the completing flag can bring the object from
  // x = 3 to 0.
  e->tweens().Kill(&o.transform(), true);
  EXPECT_TRUE(Near(o.transform().position(), {0, 0, 0})) << "completed by the kill";

  float value = 0;
  auto yoyo = e->tweens().To(0, 1, 0.5f, [&](float v) { value = v; });
  yoyo->SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
  // Each loop lasts 0.5 s, so 0.7 s is 0.2 s into the second pass: 1 - 0.2 / 0.5 = 0.6. An even
  // number of yoyo loops ends back at the start value.
  e.Step(7, 0.1);
  EXPECT_NEAR(value, 0.6f, 1e-4f) << "on the way back";
  e.Step(5, 0.1);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  EXPECT_FALSE(yoyo->IsActive());

  // A tween of a destroyed object ends quietly.
  auto orphan = e->tweens().DOMove(o.transform(), {5, 5, 5}, 1);
  // The tween still refers to the object's transform here, and the next steps must notice that it
  // is gone without logging an exception.
  e->scene().Destroy(&o);
  e.Step(2, 0.1);
  EXPECT_FALSE(orphan->IsActive());
  EXPECT_EQ(e.Count(engine::LogKind::Exception), 0u);
}

TEST(Tweens, SequencesRunTheirPartsInOrderWithCallbacks) {
  TestEngine e;
  SceneObject& o = e->scene().CreateObject("mover");
  std::vector<std::string> events;
  auto seq = e->tweens().NewSequence();
  auto there = e->tweens().DOMove(o.transform(), {1, 0, 0}, 0.5f);
  there->SetEase(Ease::Linear);
  auto grow = e->tweens().DOScale(o.transform(), {2, 2, 2}, 0.5f);
  grow->SetEase(Ease::Linear);
  auto back = e->tweens().DOMove(o.transform(), {0, 0, 0}, 0.5f);
  back->SetEase(Ease::Linear);
  // Join starts grow together with there, so both fill 0 to 0.5 s. The interval lasts until 1 s
  // and back until 1.5 s, which is the full duration checked below.
  seq->Append(there).Join(grow).AppendCallback([&] { events.push_back("half"); }).AppendInterval(0.5f).Append(back);
  seq->OnComplete([&] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(seq->fullDuration(), 1.5f);
  // Steps of an eighth of a second land exactly on the parts' edges.
  e.Step(4, 0.125);
  EXPECT_TRUE(Near(o.transform().position(), {1, 0, 0}));
  EXPECT_TRUE(Near(o.transform().localScale(), {2, 2, 2}));
  // The callback sits on the edge at 0.5 s and must fire in the very step that reaches it.
  EXPECT_EQ(events, (std::vector<std::string>{"half"}));
  e.Step(4, 0.125);
  EXPECT_TRUE(Near(o.transform().position(), {1, 0, 0})) << "the interval";
  e.Step(4, 0.125);
  EXPECT_TRUE(Near(o.transform().position(), {0, 0, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"half", "done"}));
}

// The anchored position of a user-interface element, through the interface its transform offers.
struct Element : engine::Transform, engine::AnchoredPlacement {
  // Held as a plain field so that the test can read what the tween wrote.
  engine::Vector2 at;
  engine::Vector2 anchoredPosition() const override { return at; }
  void SetAnchoredPosition(engine::Vector2 p) override { at = p; }
};

TEST(Tweens, AnchoredPositionsOfUserInterfaceElements) {
  TestEngine e;
  SceneObject& o = e->scene().CreateObject("panel");
  Element& element = o.AddComponent<Element>();
  EXPECT_EQ(&o.transform(), &element) << "the element's transform replaced the plain one";
  auto t = e->tweens().DOAnchorPos(element, {100, 50}, 1, true);
  t->SetEase(Ease::Linear);
  e.Step(3, 0.1);
  // Three tenths of (100, 50), compared exactly and not through Near.
  EXPECT_EQ(element.at, (engine::Vector2{30, 15}));
  SceneObject& plain = e->scene().CreateObject("plain");
  // A transform that does not offer AnchoredPlacement is refused when the tween is created, before
  // any step.
  EXPECT_THROW(e->tweens().DOAnchorPos(plain.transform(), {1, 1}, 1), std::invalid_argument);
}

}  // namespace
