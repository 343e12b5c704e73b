/*
 * Steps a headless engine frame by frame and checks what runs, in what order and how often:
 * component callbacks, tasks, fixed steps, posted work and native messages. Small components
 * defined in the tests count or record their calls, and the frame length passed to Step makes the
 * timing exact. A second theme is failure: exceptions from callbacks, hooks and message handlers
 * must end up in the log while the loop goes on, with PlatformLost as the exception that gets out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/OverlayDrawer.h"
#include "support/TestEngine.h"

using engine::Component;
using engine::LogKind;
using engine::SceneObject;
using testing_support::TestEngine;

namespace {

// Set by the TraceTest fixture for the length of a test. Recorder writes through it unchecked, so
// it can be used under that fixture alone.
std::vector<std::string>* gTrace = nullptr;

class Recorder : public Component {
 public:
  Recorder(std::string name, int order = 0) : Component(order), name_(std::move(name)) {}
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void Update() override {
    Note("update");
    // Guarded so that the task and the delayed call start once, in the first update, and not again
    // each frame.
    if (!taskStarted_) {
      taskStarted_ = true;
      StartTask(Loop());
      // A delay of 0 still does not run inside this call: "delayed" appears after the updates of
      // both components, in the same frame.
      Invoke("call", 0, [this] { Note("delayed"); });
    }
  }
  void LateUpdate() override { Note("late"); }

 private:
  // Waits before its first note, so the frame that starts the task shows nothing of it. From then
  // on a frame has one "task" after the updates and one "endofframe" after the late updates.
  engine::Task Loop() {
    for (;;) {
      co_await engine::NextFrame{};
      Note("task");
      co_await engine::EndOfFrame{};
      Note("endofframe");
    }
  }
  void Note(const std::string& what) { gTrace->push_back(name_ + ":" + what); }
  std::string name_;
  bool taskStarted_ = false;
};

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &trace; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(TraceTest, OneFrameRunsThePhasesInOrderWithLastOrderedLateCallbacksAfterOthers) {
  TestEngine e;
  auto& o = e->scene().CreateObject("o");
  // The order of 1000 outweighs the order of adding: net comes after a in each phase below.
  o.AddComponent<Recorder>("net", 1000);  // added first, ordered last
  o.AddComponent<Recorder>("a");
  e.Step(1, 0.02);  // first frame: start, update; the task starts and waits for the next frame
  EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "net:start", "a:update", "net:update", "a:delayed",
                                             "net:delayed", "a:late", "net:late"}));
  trace.clear();
  // The first frame had no fixed step; this one has gathered enough time for one, and it runs
  // before the updates.
  e.Step(1, 0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:fixed", "net:fixed", "a:update", "net:update", "a:task", "net:task",
                                             "a:late", "net:late", "a:endofframe", "net:endofframe"}));
}

TEST(FrameLoop, FixedStepsFollowScaledGameTime) {
  struct Case {
    double timeScale;
    double frame;
    int frames;
    int expectedSteps;
  };
  // Steps are game time over the fixed 0.02 s: ten frames of 0.01 s make 0.1 s and 5 steps, and
  // five frames of 0.02 s at scale 2 make 0.2 s and 10. In the last case 1/3 s divided by 0.02
  // gives 16.67, so 16 whole steps.
  const Case cases[] = {
      {1, 0.02, 10, 10}, {1, 0.01, 10, 5}, {1, 0.05, 4, 10}, {2, 0.02, 5, 10}, {0.5, 0.02, 10, 5}, {0, 0.02, 50, 0},
      {1, 5.0, 1, 16},  // one long frame counts as at most the maximum delta (1/3 s)
  };
  for (const auto& c : cases) {
    TestEngine e;
    int steps = 0;
    struct Counter : Component {
      int* n;
      explicit Counter(int* count) : n(count) {}
      void FixedUpdate() override { ++*n; }
    };
    e->scene().CreateObject("o").AddComponent<Counter>(&steps);
    // A frame of no length starts the component without adding time, so the count below begins at
    // zero.
    e.Step(1, 0.0);  // start the component
    e->time().SetTimeScale(c.timeScale);
    e.Step(c.frames, c.frame);
    EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.timeScale << " frame " << c.frame;
  }
}

TEST(FrameLoop, TheCatchUpOfAFrameIsBoundedAndTheRestDropped) {
  TestEngine e;
  int steps = 0;
  struct Counter : Component {
    int* n;
    explicit Counter(int* count) : n(count) {}
    void FixedUpdate() override { ++*n; }
  };
  e->scene().CreateObject("o").AddComponent<Counter>(&steps);
  e.Step(1, 0.0);
  e->time().SetTimeScale(engine::Time::kMaxTimeScale);
  for (int frame = 0; frame < 5; ++frame) {
    steps = 0;
    e.Step(1, 0.25);  // 25 s of game time: far more than one frame may catch up
    EXPECT_EQ(steps, 16) << "at most the maximum delta (1/3 s) of fixed steps a frame";
  }
  // Five frames of 25 s each. The limit cuts the fixed steps, not the clock.
  EXPECT_NEAR(e->time().time(), 125.0, 1e-6) << "game time itself keeps the time scale";
  e->time().SetTimeScale(1);
  steps = 0;
  e.Step(1, 0.02);
  EXPECT_EQ(steps, 1) << "the dropped steps do not come back later";

  // A step longer than the maximum delta still runs once a frame when due.
  e->time().SetFixedDeltaTime(1.0);
  steps = 0;
  // 1.2 s in all against a step of 1 s, so one step comes due, although no single frame could hold
  // it.
  e.Step(6, 0.2);
  EXPECT_EQ(steps, 1);
}

TEST(FrameLoop, TimeScaleZeroFreezesGameTimeAndSecondsWaits) {
  TestEngine e;
  bool fired = false;
  struct Waiter : Component {
    bool* fired;
    explicit Waiter(bool* f) : fired(f) {}
    void Start() override { StartTask(Wait()); }
    engine::Task Wait() {
      co_await engine::WaitSeconds(0.1);
      *fired = true;
    }
  };
  e->scene().CreateObject("o").AddComponent<Waiter>(&fired);
  // Set before the first frame, so the wait begins while time stands still. The 100 frames add 2 s
  // of unscaled time and nothing to the 0.1 s awaited.
  e->time().SetTimeScale(0);
  e.Step(100, 0.02);
  EXPECT_FALSE(fired);
  EXPECT_EQ(e->time().time(), 0.0);
  EXPECT_NEAR(e->time().unscaledTime(), 2.0, 1e-9);
  EXPECT_EQ(e->time().frameCount(), 100);
  e->time().SetTimeScale(1);
  // Four frames make 0.08 s, short of the 0.1 s; two more make 0.12 s and let the task go on.
  e.Step(4, 0.02);
  EXPECT_FALSE(fired);
  e.Step(2, 0.02);
  EXPECT_TRUE(fired);
}

TEST(FrameLoop, FailingPlatformHooksAreLoggedAndTheFrameGoesOn) {
  TestEngine e;
  int updates = 0;
  struct Counter : Component {
    int* n;
    explicit Counter(int* count) : n(count) {}
    void Update() override { ++*n; }
  };
  e->scene().CreateObject("o").AddComponent<Counter>(&updates);
  int presented = 0;
  struct FailingOverlay : engine::OverlayDrawer {
    bool overlayVisible() const override { return true; }
    void DrawOverlay(engine::RenderContext&) override { throw std::runtime_error("render failed"); }
  } overlay;
  e->graphics().AddOverlay(&overlay);
  e->loop().SetEventPump([] { throw std::runtime_error("pump failed"); });
  e->loop().SetPresenter([&presented] {
    // Counted before the throw, so it shows that the presenter was reached in each frame even
    // though the pump and the overlay had failed earlier in it.
    ++presented;
    throw std::runtime_error("present failed");
  });
  e.Step(3);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(presented, 3);
  // Three failing hooks in three frames, each logged on its own.
  EXPECT_EQ(e.Count(LogKind::Exception), 9u);
  EXPECT_TRUE(e.Logged("pump failed") && e.Logged("render failed") && e.Logged("present failed"));

  e->loop().SetPresenter([] { throw engine::PlatformLost("no renderer"); });
  EXPECT_THROW(e.Step(), engine::PlatformLost) << "the one failure that ends the run";
  e->loop().SetEventPump({});
  e->loop().SetPresenter({});
  // The engine holds a plain pointer to overlay, which is destroyed before e at the end of the
  // test, so it is taken out first.
  e->graphics().RemoveOverlay(&overlay);
}

TEST(FrameLoop, AnExceptionEscapingACallbackIsLoggedAndTheFrameGoesOn) {
  TestEngine e;
  int updates = 0;
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Component {
    int* n;
    explicit Counter(int* count) : n(count) {}
    void Update() override { ++*n; }
  };
  auto& o = e->scene().CreateObject("o");
  // Added ahead of the counter, so its exception is thrown before the counter's turn in the same
  // frame.
  o.AddComponent<Thrower>();
  o.AddComponent<Counter>(&updates);
  e.Step(3);
  EXPECT_EQ(updates, 3);
  ASSERT_EQ(e.Count(LogKind::Exception), 3u);
  EXPECT_EQ(e.messages().front().text, "boom");
}

TEST(FrameLoop, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  TestEngine e;
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) e->mainQueue().Post([&seen, i] { seen.push_back(i); });
    e->log().Info("from worker");
  });
  // After the join the posts are finished, so an empty list shows that they are waiting for a
  // frame and not merely late.
  worker.join();
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(e.Logged("from worker"));  // queued, not yet delivered
  e.Step();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(e.Logged("from worker"));
}

TEST(FrameLoop, NativeMessagesReachTheNamedObjectsMethod) {
  TestEngine e;
  struct Receiver : Component {
    std::vector<std::string> got;
    // Returning false says that the message was not meant for this component; true says that it
    // was taken.
    bool OnNativeMessage(std::string_view method, const std::string& text) override {
      if (method != "onReceivePlatformMessage") return false;
      got.push_back(text);
      return true;
    }
  };
  auto& r = e->scene().CreateObject("MainCamera").AddComponent<Receiver>();
  std::thread([&] {
    e->nativeMessages().Send("MainCamera", "onReceivePlatformMessage", "one");
    // Has no object to go to. It is logged when the queue is delivered and does not hold up the
    // message behind it.
    e->nativeMessages().Send("Nobody", "onReceivePlatformMessage", "lost");
    e->nativeMessages().Send("MainCamera", "onReceivePlatformMessage", "two");
  }).join();
  e.Step();
  EXPECT_EQ(r.got, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(e.Logged("has no receiver"));
}

TEST(FrameLoop, ANativeMessageHandlerThatRaisesStillTookTheMessage) {
  TestEngine e;
  struct Raiser : Component {
    bool OnNativeMessage(std::string_view method, const std::string& text) override {
      if (method != "thirdPartyPayCall") return false;
      throw std::runtime_error("boom: " + text);
    }
  };
  struct Bystander : Component {};
  SceneObject& camera = e->scene().CreateObject("MainCamera");
  // The bystander comes first and does not handle messages, so delivery has to go on to the next
  // component of the object.
  camera.AddComponent<Bystander>();
  camera.AddComponent<Raiser>();
  e->nativeMessages().Send("MainCamera", "thirdPartyPayCall", "paid");
  e.Step();
  EXPECT_TRUE(e.Logged("boom: paid"));
  // The handler threw before it could return true. It still counts as the receiver, so the error
  // is logged without a second complaint about a missing one.
  EXPECT_FALSE(e.Logged("has no receiver"));
}

}  // namespace
