/*
 * Checks the C++ bridge to Java against a probe class on a real Java VM: values and text in both
 * directions, object lifetime, errors, threads and messages sent back to the engine. A JavaClass
 * finds static members and makes JavaObjects, and the calls name a member together with its JNI
 * signature, which has to agree with the C++ types passed and returned. Java failures arrive as
 * JavaError. Messages from Java take another path: they are queued and reach a component only when
 * the engine steps. The VM is shared by the tests of a process, while the engine exists only in
 * the test that makes one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/JavaClass.h"
#include "engine/JavaError.h"
#include "engine/JavaObject.h"
#include "engine/JavaVm.h"
#include "engine/SceneObject.h"
#include "support/JavaTestVm.h"
#include "support/TestEngine.h"

using engine::JavaClass;
using engine::JavaError;
using engine::JavaObject;

namespace {

constexpr const char* kProbe = "org.outpost.test.JavaProbe";
// JNI signature of a method that takes one String and returns a String.
constexpr const char* kEcho = "(Ljava/lang/String;)Ljava/lang/String;";

// The JavaTestVm made here is a temporary, yet the VM is used after it is gone, so it must keep
// running beyond that object. A process cannot start a second VM once one has been destroyed.
class JavaBridge : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::JavaTestVm({OUTPOST_TEST_JAR}); }
  static JavaClass Probe() { return JavaClass(kProbe); }
};

// The message of the JavaError that `call` throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F&& call) {
  // Only JavaError is turned into text; an exception of another type goes on to the test and fails
  // it.
  try {
    call();
  } catch (const JavaError& e) {
    return e.what();
  }
  return "";
}

TEST_F(JavaBridge, StaticFieldsAndCallsCarryEveryKindOfValue) {
  JavaClass probe = Probe();
  EXPECT_EQ(probe.GetStatic<int32_t>("answer", "I"), 42);
  EXPECT_TRUE(probe.GetStatic<bool>("enabled", "Z"));
  EXPECT_EQ(probe.GetStatic<int64_t>("big", "J"), int64_t{1} << 40);
  EXPECT_EQ(probe.GetStatic<std::string>("greeting", "Ljava/lang/String;"), "héllo 地图 🙂");
  EXPECT_EQ(probe.GetStatic<std::string>("nothing", "Ljava/lang/String;"), "");  // null reads as ""
  EXPECT_EQ(probe.CallStatic<std::string>("describe",
                                          "(IZJDLjava/lang/String;Lorg/outpost/test/JavaProbe;)Ljava/lang/String;",
                                          7, true, int64_t{-5}, 2.5, "x", nullptr),
            "7 true -5 2.5 x null");

  // Text crosses as UTF-16 there: characters beyond U+FFFF take two units, a NUL is a
  // character like any other, and ill-formed UTF-8 arrives as U+FFFD.
  struct Case {
    std::string text;
    int32_t units;
    std::string back;
  };
  const std::vector<Case> cases = {
      {"", 0, ""},
      {"地图,x", 4, "地图,x"},
      {"🙂", 2, "🙂"},
      {std::string("a\0b", 3), 3, std::string("a\0b", 3)},
      {"\xff!", 2, "\xEF\xBF\xBD!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(probe.CallStatic<int32_t>("units", "(Ljava/lang/String;)I", c.text), c.units) << c.text;
    EXPECT_EQ(probe.CallStatic<std::string>("echo", kEcho, c.text), c.back) << c.text;
  }
}

// Constructors are named by their parameters and return V. Adding 2 through `alpha` and 3 through
// its copy gives 5, which shows that copying a JavaObject shares the Java object instead of
// cloning it.
TEST_F(JavaBridge, ObjectsAreMadeCalledAndShared) {
  JavaClass probe = Probe();
  JavaObject alpha = probe.New("(Ljava/lang/String;)V", "alpha");
  EXPECT_EQ(alpha.Call<std::string>("name", "()Ljava/lang/String;"), "alpha");
  EXPECT_EQ(alpha.Call<int32_t>("add", "(I)I", 2), 2);
  JavaObject same = alpha;  // a second reference to the one object
  EXPECT_EQ(same.Call<int32_t>("add", "(I)I", 3), 5);
  EXPECT_EQ(probe.New("()V").Call<std::string>("name", "()Ljava/lang/String;"), "unnamed");

  JavaObject beta = probe.CallStatic<JavaObject>("make", "(Ljava/lang/String;)Lorg/outpost/test/JavaProbe;", "beta");
  EXPECT_TRUE(beta.Call<bool>("named", "(Ljava/lang/String;)Z", "beta"));
  // An object read from a static field is passed back as an argument, so the last parameter of
  // describe() prints its name instead of "null".
  JavaObject shared = probe.GetStatic<JavaObject>("shared", "Lorg/outpost/test/JavaProbe;");
  EXPECT_EQ(probe.CallStatic<std::string>("describe",
                                          "(IZJDLjava/lang/String;Lorg/outpost/test/JavaProbe;)Ljava/lang/String;",
                                          0, false, int64_t{0}, 0.0, "", shared),
            "0 false 0 0.0  shared");
  EXPECT_FALSE(probe.GetStatic<JavaObject>("nothing", "Ljava/lang/String;"));  // null object

  // A default-made JavaObject holds nothing, and calling it gives a JavaError, not a crash. Call
  // without a type argument ignores the result.
  JavaObject none;
  EXPECT_NE(ErrorOf([&] { none.Call("name", "()Ljava/lang/String;"); }).find("called on a null object"), std::string::npos);
}

// Lookup failures carry the name of the Java error class. An exception thrown by the called method
// is preceded by class, method and signature, so the message tells which call failed.
TEST_F(JavaBridge, FailuresComeBackAsErrorsAndTheBridgeGoesOn) {
  JavaClass probe = Probe();
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"missing class", [] { JavaClass("org.outpost.test.Missing"); }, "java.lang.NoClassDefFoundError"},
      {"missing method", [&] { probe.CallStatic<int32_t>("absent", "()I"); }, "java.lang.NoSuchMethodError: absent"},
      {"wrong signature", [&] { probe.CallStatic<std::string>("echo", "(I)Ljava/lang/String;", 1); },
       "java.lang.NoSuchMethodError"},
      {"missing field", [&] { probe.GetStatic<int32_t>("absent", "I"); }, "java.lang.NoSuchFieldError"},
      {"wrong constructor", [&] { probe.New("(I)V", 1); }, "java.lang.NoSuchMethodError"},
      {"Java exception", [&] { probe.CallStatic("fail", "(Ljava/lang/String;)V", "boom"); },
       "org.outpost.test.JavaProbe.fail(Ljava/lang/String;)V: java.lang.IllegalStateException: boom"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.call).find(c.expected), std::string::npos) << c.what << ": " << ErrorOf(c.call);
    // A good call must work after each failure. JNI allows hardly any call while an exception is
    // pending, so the bridge has to clear it before it throws the C++ error.
    EXPECT_EQ(probe.GetStatic<int32_t>("answer", "I"), 42) << "after " << c.what;
  }
}

// JNI environments and local references belong to one thread, so an object shared like `counter`
// needs a reference that is valid on all of them.
TEST_F(JavaBridge, AnyThreadMayCallAndHoldObjects) {
  JavaClass probe = Probe();
  JavaObject counter = probe.New("(Ljava/lang/String;)V", "counter");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // `t` is copied because the loop changes it while the threads run. The class and the counter
    // are captured by reference and stay alive until the joins below.
    threads.emplace_back([&, t] {
      // A thread the VM does not know is attached on its first call and detached when it ends.
      for (int i = 0; i < 200; ++i) {
        const std::string text = "thread " + std::to_string(t) + " call " + std::to_string(i);
        ASSERT_EQ(probe.CallStatic<std::string>("echo", kEcho, text), text);
      }
      // Both objects are released at the end of the lambda, on this thread. Dropping `copy` must
      // leave `counter` usable, which the last check confirms.
      JavaObject own = probe.New("(Ljava/lang/String;)V", "own");
      JavaObject copy = counter;
      EXPECT_EQ(own.Call<std::string>("name", "()Ljava/lang/String;"), "own");
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter.Call<std::string>("name", "()Ljava/lang/String;"), "counter");
}

TEST_F(JavaBridge, SendMessageFromAJavaThreadArrivesOnTheMainThreadInOrder) {
  testing_support::TestEngine e;
  // Records each text together with the thread that delivered it. Returning false for other method
  // names tells the engine that the message was not handled here.
  struct Receiver : engine::Component {
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
    bool OnNativeMessage(std::string_view method, const std::string& text) override {
      if (method != "onProbe") return false;
      got.push_back(text);
      threads.push_back(std::this_thread::get_id());
      return true;
    }
  };
  // "MainCamera" is the address: the Java side names the scene object, not the component.
  auto& receiver = e->scene().CreateObject("MainCamera").AddComponent<Receiver>();
  JavaClass probe = Probe();
  const char* kSend = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";

  EXPECT_TRUE(probe.CallStatic<bool>("sendNow", kSend, "MainCamera", "onProbe", "now 地图"));
  EXPECT_TRUE(receiver.got.empty());  // delivered by the frame, not by the call
  e.Step();
  EXPECT_EQ(receiver.got, (std::vector<std::string>{"now 地图"}));

  receiver.got.clear();
  constexpr int kCount = 100;
  probe.CallStatic("startSending", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", "MainCamera",
                   "onProbe", "m", kCount);
  // Keeps running frames until all the messages have arrived or the limit is reached. The vectors
  // need no lock because delivery happens inside Step, on this thread.
  EXPECT_TRUE(e.StepUntil([&] { return receiver.got.size() == kCount; }, 20));
  probe.CallStatic("awaitSending", "()V");
  ASSERT_EQ(receiver.got.size(), size_t{kCount});
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(receiver.got[static_cast<size_t>(i)], "m" + std::to_string(i));
  for (auto id : receiver.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// No TestEngine is made here, so nothing can take the message, and the Java caller learns that
// from the false result.
TEST_F(JavaBridge, SendMessageWithoutARunningEngineSaysSo) {
  const char* kSend = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";
  EXPECT_FALSE(Probe().CallStatic<bool>("sendNow", kSend, "MainCamera", "onProbe", "lost"));
}

// Stays outside the fixture, whose SetUp would start the VM.
TEST(JavaBridgeWithoutVm, CallsSayThereIsNoVm) {
  if (engine::JavaVm::Current() != nullptr) GTEST_SKIP() << "an earlier test of this process started the VM";
  EXPECT_NE(ErrorOf([] { JavaClass("java.lang.String"); }).find("no Java VM"), std::string::npos);
}

}  // namespace
