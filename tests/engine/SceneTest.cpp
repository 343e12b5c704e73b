/*
 * Checks the life of scene objects: when the component callbacks run, when destruction takes
 * effect, what searches find and what references read afterwards. Most tests let a component write
 * its callbacks to a log and compare the whole sequence, so a missing, repeated or misplaced call
 * shows up. Starts happen in the engine's Step, while destroyed objects stay until the end of the
 * step or a direct ProcessDestroyed call. The last tests cover shutdown callbacks and the thread
 * that may use the object registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ObjectDB.h"
#include "engine/ScriptReset.h"
#include "support/TestEngine.h"

using engine::Component;
using engine::ObjectRef;
using engine::SceneObject;
using testing_support::TestEngine;

namespace {

// Writes each callback as "name:event". The log is borrowed and must outlive the component, since
// disable and destroy also run while the engine is being torn down.
struct Lifecycle : Component {
  std::vector<std::string>* log;
  std::string name;
  Lifecycle(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Awake() override { log->push_back(name + ":awake"); }
  void OnEnable() override { log->push_back(name + ":enable"); }
  void Start() override { log->push_back(name + ":start"); }
  void OnDisable() override { log->push_back(name + ":disable"); }
  void OnDestroy() override { log->push_back(name + ":destroy"); }
};

TEST(Scene, DestroyIsDeferredAndTakesChildrenComponentsAndRefsWithIt) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the components
  TestEngine e;
  auto& parent = e->scene().CreateObject("parent");
  auto& child = e->scene().CreateObject("child", &parent);
  parent.AddComponent<Lifecycle>(&log, "p");
  child.AddComponent<Lifecycle>(&log, "c");
  ObjectRef<SceneObject> parentRef(parent), childRef(child);
  ObjectRef<Component> componentRef(child.GetComponent<Lifecycle>());
  // Lets awake, enable and start happen first, so that the cleared log will hold only what
  // destruction adds.
  e.Step();
  log.clear();

  e->scene().Destroy(&parent);
  e->scene().Destroy(&parent);  // twice: still one disable and one destroy each
  EXPECT_TRUE(parentRef) << "destruction waits for the end of the step";
  // Called directly, so the destruction is not mixed with the other work of a step.
  e->scene().ProcessDestroyed();
  // The whole tree is disabled before any part is destroyed, and the parent comes before the child
  // both times.
  EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  // Using an emptied reference throws instead of reaching a destroyed component.
  EXPECT_THROW(componentRef->enabled(), std::logic_error);
  EXPECT_EQ(e->scene().objectCount(), 0u);

  // A new object may reuse the slot; the old reference must still read as none.
  auto& fresh = e->scene().CreateObject("fresh");
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(ObjectRef<SceneObject>(fresh).get(), &fresh);
}

TEST(Scene, ActivationDrivesAwakeEnableAndDisable) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the components
  TestEngine e;
  auto& root = e->scene().CreateObject("root");
  // Done before the child exists, so the component below is added under an inactive parent and its
  // awake has to wait.
  root.SetActive(false);
  auto& child = e->scene().CreateObject("child", &root);
  auto& c = child.AddComponent<Lifecycle>(&log, "c");
  EXPECT_TRUE(log.empty()) << "no awake on an inactive object";
  root.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
  // Comes before the first step, so start is still due and must wait until the component is
  // enabled again.
  c.SetEnabled(false);
  e.Step();
  EXPECT_EQ(log.back(), "c:disable") << "a disabled component does not start";
  c.SetEnabled(true);
  e.Step();
  // Awake appears once although enable ran twice, and start follows only in the step after the
  // second enable.
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable", "c:start"}));
  // Takes the child out from under root, so turning root off no longer reaches it.
  child.SetParent(nullptr);
  root.SetActive(false);
  EXPECT_TRUE(c.isActiveAndEnabled()) << "no longer below the inactive root";
  // An object below itself would form a loop in the tree, so this is refused.
  EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
}

TEST(Scene, FindAndFindWithTagSeeActiveObjectsOnly) {
  TestEngine e;
  auto& canvas = e->scene().CreateObject("Canvas");
  canvas.SetTag("Canvas");
  auto& logo = e->scene().CreateObject("logo", &canvas);
  auto& hidden = e->scene().CreateObject("hidden");
  // Has the same tag as the canvas, so only its inactive state can keep it out of the results.
  hidden.SetTag("Canvas");
  hidden.SetActive(false);
  EXPECT_EQ(e->scene().FindWithTag("Canvas"), &canvas);
  EXPECT_EQ(e->scene().FindObjectsWithTag("Canvas").size(), 1u);
  EXPECT_EQ(e->scene().Find("logo"), &logo);
  EXPECT_EQ(e->scene().Find("Canvas/logo"), &logo);
  EXPECT_EQ(e->scene().Find("/Canvas/logo"), &logo);
  EXPECT_EQ(e->scene().Find("hidden"), nullptr);
  EXPECT_EQ(e->scene().Find("Canvas/none"), nullptr);
}

TEST(Scene, ComponentsAddedOrDestroyedDuringAPhaseAreSafe) {
  TestEngine e;
  // Changes the scene from inside Update. Spawned objects carry the same component, so they go on
  // spawning in later steps.
  struct Spawner : Component {
    int updates = 0;
    void Update() override {
      ++updates;
      // Adding while the scene walks its components, and destroying ourselves.
      sceneObject().scene().CreateObject("spawned").AddComponent<Spawner>();
      if (updates == 2) sceneObject().scene().Destroy(&sceneObject());
    }
  };
  auto& first = e->scene().CreateObject("first").AddComponent<Spawner>();
  // After the second step the object is gone and first dangles, so its end can be seen only
  // through this reference.
  ObjectRef<Component> ref(first);
  e.Step();
  e.Step();
  EXPECT_FALSE(ref);
  e.Step();
  // Each spawner adds an object per update and removes itself at its second, so the number grows.
  // A lower bound is enough.
  EXPECT_GE(e->scene().objectCount(), 3u);
}

TEST(Scene, DestroyingTheSceneRunsDisableAndDestroy) {
  std::vector<std::string> log;
  {
    TestEngine e;
    e->scene().CreateObject("o").AddComponent<Lifecycle>(&log, "o");
    e.Step();
  }
  // The engine went out of scope above, and that alone must produce the disable and destroy
  // entries.
  EXPECT_EQ(log, (std::vector<std::string>{"o:awake", "o:enable", "o:start", "o:disable", "o:destroy"}));
}

}  // namespace

TEST(ScriptReset, RunsWhenTheEngineShutsDown) {
  int runs = 0;
  engine::ScriptReset::Register("test", [&runs] { ++runs; });
  engine::ScriptReset::Register("test", [&runs] { runs += 10; });  // the same name replaces
  { testing_support::TestEngine e; }
  // A result of 11 would mean that both callbacks ran, and 1 that the first one was kept.
  EXPECT_EQ(runs, 10);
  // The registry must not keep a callback that refers to runs, a local that ends with this test.
  engine::ScriptReset::Register("test", nullptr);
}

#ifndef NDEBUG
TEST(ObjectDBDeathTest, BelongsToTheMainThread) {
  // The statement starts a thread of its own. This style runs the test afresh in a new process
  // instead of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first call is made on the test's own thread. The second, from another thread, has to end
  // the process with the given message.
  EXPECT_DEATH(
      {
        engine::ObjectDB::LiveCount();
        std::thread([] { engine::ObjectDB::LiveCount(); }).join();
      },
      "main thread");
}
#endif
