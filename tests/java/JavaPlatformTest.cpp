// The facade on a real Java VM: the stand-in activity records the static calls it gets, and
// answers are sent back through the engine from Java threads, as the SDKs behind the real
// activity send them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformFixture.h"
#include "engine/JavaClass.h"
#include "engine/JavaVm.h"
#include "platform/Bridge_android.h"
#include "support/JavaTestVm.h"

namespace {

constexpr const char* kActivity = "com.tarnvel.qk_7m.MainActivity";

// The facade `f` is a member and so is built before SetUp runs. That is why Backend() starts the
// VM itself, while SetUp only resets what an earlier test may have left in static state.
class JavaPlatform : public ::testing::Test {
 protected:
  static std::shared_ptr<PlatformBackend> Backend() {
    // The VM has to run before Choose, which picks the Android bridge when it finds one.
    // "MainCamera" is the scene object that the answers are addressed to.
    testing_support::JavaTestVm({OUTPOST_TEST_JAR});
    return PlatformBackend::Choose("MainCamera");
  }
  void SetUp() override {
    // One test points this static name at a class that does not exist, so it is set again each
    // time. An empty failAt switches off a forced failure, and the Take drops calls already
    // recorded.
    Bridge_android::activity_name = kActivity;
    Recorder().CallStatic("failAt", "(Ljava/lang/String;)V", "");
    Take();
  }

  static engine::JavaClass Recorder() { return engine::JavaClass("org.outpost.testing.Calls"); }
  static engine::JavaClass Activity() { return engine::JavaClass(kActivity); }
  // The calls the Java side recorded since the last look, one a line.
  static std::string Take() { return Recorder().CallStatic<std::string>("take", "()Ljava/lang/String;"); }
  // Makes the Java side throw when it reaches the named call, until FailAt("") ends it.
  static void FailAt(const std::string& call) { Recorder().CallStatic("failAt", "(Ljava/lang/String;)V", call); }
  // The running count of activity objects made; tests compare it before and after a call.
  static int32_t Made() { return Activity().GetStatic<int32_t>("made", "I"); }
  // The native side calls a callback method of the facade, from a Java thread.
  static void Answer(const std::string& method, const std::string& text) {
    Activity().CallStatic("answer", "(Ljava/lang/String;Ljava/lang/String;)V", method, text);
  }

  platform_test::Facade f{Backend()};
};

// The log line names both the chosen backend and the activity class, so a run shows which bridge
// it uses.
TEST_F(JavaPlatform, TheBackendIsTheAndroidBridgeWhenAVmRuns) {
  EXPECT_NE(dynamic_cast<Bridge_android*>(&f.facade->backend()), nullptr);
  EXPECT_TRUE(f.e.Logged("platform backend: Bridge_android (com.tarnvel.qk_7m.MainActivity on the Java VM)"));
}

// A row is a Lua call, the Java call it must cause and the result as text. Without a callback,
// login, share and the payment calls return false and send nothing, since the answer would have no
// receiver. Signed state, battery level and location are still requested, with an empty callback
// name. Missing texts such as the nil link in shareToTarget reach Java as "".
TEST_F(JavaPlatform, EveryOperationCallsItsStaticMethodWithItsArguments) {
  ASSERT_EQ(f.Run("cb = function() end"), "");
  struct Case {
    const char* lua;
    const char* call;    // what the activity recorded ("" for nothing)
    const char* result;  // the operation's result as text
  };
  // The record is compared as text, so the order of its fields matters as well as their values.
  const std::string wechat = R"({"AppID":"wx0000000000000000","AppSecret":"","PartnerID":"","PayKey":""})";
  const std::string amap = R"({"AmapKeyIOS":")" + std::string(32, '0') + R"(","AmapKeyAndroid":")" + std::string(32, '0') + R"("})";
  // These strings are named because the rows keep only their c_str() pointers; they must live as
  // long as `cases`.
  const std::string configWeChat = "thirdPartyConfig(0, " + wechat + ")";
  const std::string configAmap = "thirdPartyConfig(2, " + amap + ")";
  const std::vector<Case> cases = {
      {"P:getMachineId()", "getUUID()", "uuid-from-java"},
      {"P:thirdPartyConfigWeb(0, nil)", configWeChat.c_str(), "true"},
      {"P:thirdPartyConfigWeb(3, nil)", "thirdPartyConfig(3, )", "true"},
      {"P:thirdPartyConfigAmap(2, nil)", configAmap.c_str(), "true"},
      {"P:isPlatformInstalled(0)", "isPlatformInstalled(0)", "true"},
      {"P:isPlatformInstalled(3)", "isPlatformInstalled(3)", "false"},
      {"P:thirdPartyLogin(0, cb)", "thirdPartyLogin(0, thirdPartyLoginCall)", "true"},
      {"P:thirdPartyLogin(0, nil)", "", "false"},
      {"P:shareToTarget(1, cb, 'T', 'C', nil, nil, true)", "shareToTarget(1, T, C, , , true, shareToTargetCall)", "true"},
      {"P:shareToTarget(0, cb, 'T', 'C', 'u', 'i', false)", "shareToTarget(0, T, C, u, i, false, shareToTargetCall)",
       "true"},
      {"P:shareToTarget(1, nil, 'T', 'C', nil, nil, true)", "", "false"},
      {"P:thirdPartyPay(3, 'order=7', cb)", "thirdPartyPay(3, order=7, thirdPartyPayCall)", "true"},
      {"P:thirdPartyPay(3, 'order=7', nil)", "", "false"},
      {"P:getSignedState(cb)", "getSignedState(getSignedStateCall)", "signed"},
      {"P:getSignedState(nil)", "getSignedState()", "signed"},
      {"P:getBatteryLevel(cb)", "getBatteryLevel(getBatteryLevelCall)", "81"},
      {"P:getBatteryLevel(nil)", "getBatteryLevel()", "81"},
      {"P:copyToClipboard('地图 🙂')", "copyToClipboard(地图 🙂)", "true"},
      {"P:getClipboard()", "getClipboard()", "地图 🙂"},
      {"P:requestLocation(cb)", "requestLocation(requestLocationCall)", "nil"},
      {"P:requestLocation(nil)", "requestLocation()", "nil"},
      {"P:metersBetweenLocation('31.2,121.5;31.3,121.6')", "metersBetweenLocation(31.2,121.5;31.3,121.6)", "1234"},
      {"P:startRecord('voice.amr', 8000, cb)", "startRecord(voice.amr, 8000)", "nil"},
      {"P:stopRecord()", "stopRecord()", "nil"},
      {"P:cancelRecord()", "cancelRecord()", "nil"},
      {"P:openBrowser('https://example.com/?a=1')", "openBrowser(https://example.com/?a=1)", "nil"},
      {"P:alipayPay('pay info', cb)", "AlipayPay(pay info)", "true"},
      {"P:alipayPay('pay info', nil)", "", "false"},
      {"P:alipayAuth('auth info', cb)", "AlipayAuth(auth info)", "true"},
      {"P:alipayAuth('auth info', nil)", "", "false"},
      {"P:checkPackInfo('com.tencent.mm')", "checkPackInfo(com.tencent.mm)", "true"},
      {"P:checkPackInfo('com.other')", "checkPackInfo(com.other)", "false"},
      {"P:gotoApp('com.other', 'x=1')", "gotoApp(com.other, x=1)", "nil"},
      {"P:getStartData()", "getStartData()", "start=1"},
      {"P:openVideo('https://v/1.mp4')", "openVideo(https://v/1.mp4)", "nil"},
      {"P:openVideo('https://v/1.mp4', 2)", "openVideo(https://v/1.mp4, 2)", "nil"},
      {"Bridge_android.InstallApk('/data/new.apk')", "InstallApk(/data/new.apk)", "true"},
      {"P:setToastEvent(cb)", "", "nil"},
      {"P:GetFileSize('/no/such/file')", "", "0"},
  };
  for (const Case& c : cases) {
    // The count is taken before the call so that the difference covers this row alone: 1 for a
    // call that reaches Java, 0 for one handled on the C++ side.
    const int32_t before = Made();
    EXPECT_EQ(f.Eval(c.lua), c.result) << c.lua;
    // Take also empties the record, so a call left over from one row cannot be mistaken for part
    // of the next.
    EXPECT_EQ(Take(), c.call) << c.lua;
    // Every native call makes a new object of the activity class first.
    EXPECT_EQ(Made() - before, *c.call == '\0' ? 0 : 1) << c.lua;
  }
  EXPECT_EQ(f.Eval("Bridge_android.activity_name"), kActivity);
  EXPECT_EQ(f.Eval("PlatformWork.MultiPlatform.PLATFORM_NAME"), "PLATFORM");
}

// Requests that have one outcome, such as a login or a payment, clear their callback after the
// first answer. State that can change again, such as the battery level, keeps it. For a row with
// `once` set the answers "before", "first 地图" and "second" leave only "first 地图"; for the others
// the third arrives too.
TEST_F(JavaPlatform, EachAnswerReachesItsCallbackWhichIsClearedOrKept) {
  struct Case {
    const char* request;
    const char* method;
    const char* field;
    bool once;
  };
  const std::vector<Case> cases = {
      {"P:thirdPartyLogin(0, cb)", "thirdPartyLoginCall", "loginAction", true},
      {"P:shareToTarget(1, cb, 't', 'c', nil, nil, false)", "shareToTargetCall", "shareAction", true},
      {"P:thirdPartyPay(0, 'p', cb)", "thirdPartyPayCall", "payAction", true},
      {"P:alipayPay('i', cb)", "alipayPayCallback", "alipayPayAction", true},
      {"P:alipayAuth('i', cb)", "alipayAuthCallback", "alipayAuthAction", true},
      {"P:startRecord('f', 8000, cb)", "g_NativeRecord", "recordEvent", true},
      {"P:getSignedState(cb)", "getSignedStateCall", "signedAction", false},
      {"P:getBatteryLevel(cb)", "getBatteryLevelCall", "batteryAction", false},
      {"P:requestLocation(cb)", "requestLocationCall", "locationAction", false},
      {"P:setToastEvent(cb)", "g_NativeToast", "toastEvent", false},
  };
  for (const Case& c : cases) {
    // A fresh list and callback for each row, so answers of an earlier row are not counted.
    ASSERT_EQ(f.Run("got = {}; cb = function(s) got[#got + 1] = s end"), "");
    Answer(c.method, "before");  // no pending callback: dropped
    f.e.Step();
    ASSERT_EQ(f.Run(c.request), "") << c.request;
    Answer(c.method, "first 地图");
    EXPECT_EQ(f.Eval("#got"), "0") << "an answer arrives with the frame, not with the call: " << c.method;
    f.e.Step();
    Answer(c.method, "second");
    f.e.Step();
    EXPECT_EQ(f.Eval("table.concat(got, '|')"), c.once ? "first 地图" : "first 地图|second") << c.method;
    // The field on the facade shows the same rule from inside: nil once the single answer is used,
    // still set for a callback that is kept.
    EXPECT_EQ(f.Eval(std::string("P.") + c.field + " == nil"), c.once ? "true" : "false") << c.field;
  }
  // Answers that found no pending callback were dropped without a warning too.
  EXPECT_EQ(f.e.Count(engine::LogKind::Warning), 0u) << "every answer had its receiver";

  // nativeLog needs no request before it; its text goes straight to the engine log.
  Answer("nativeLog", "from the Java side");
  f.e.Step();
  EXPECT_TRUE(f.e.Logged("from the Java side"));
}

// The pending callback has to be cleared before it is called. If it were cleared afterwards, the
// login started inside it would lose its new callback, and "b" would never arrive as "next b".
TEST_F(JavaPlatform, ACallbackMayMakeTheNextRequestOfItsKind) {
  // A login whose answer starts another login keeps the new callback pending.
  ASSERT_EQ(f.Run(R"(
    answers = {}
    function again(s) answers[#answers + 1] = s; P:thirdPartyLogin(1, function(t) answers[#answers + 1] = 'next ' .. t end) end
    assert(P:thirdPartyLogin(0, again))
  )"), "");
  Answer("thirdPartyLoginCall", "a");
  f.e.Step();
  Answer("thirdPartyLoginCall", "b");
  f.e.Step();
  EXPECT_EQ(f.Eval("table.concat(answers, '|')"), "a|next b");
  EXPECT_EQ(Take(), "thirdPartyLogin(0, thirdPartyLoginCall)\nthirdPartyLogin(1, thirdPartyLoginCall)");
}

// Java must receive the full records, while the log may show only AppID and PartnerID. The script
// sets the shared WeChat fields and empties them again at its end; the map keys go into a record
// of its own, passed as an argument.
TEST_F(JavaPlatform, TheConfigurationLogLineLeavesTheSecretsOut) {
  ASSERT_EQ(f.Run(R"(
    local W = PlatformWork.MultiPlatform.WeChat
    W.AppSecret = 'wechat-secret'; W.PartnerID = 'partner-7'; W.PayKey = 'pay-key'
    assert(P:thirdPartyConfigWeb(0, nil))
    local own = PlatformWork.AMAPConfig()
    own.AmapKeyIOS = 'ios-key'; own.AmapKeyAndroid = 'android-key'
    assert(P:thirdPartyConfigAmap(2, own))
    W.AppSecret = ''; W.PartnerID = ''; W.PayKey = ''
  )"), "");
  EXPECT_EQ(Take(),
            R"(thirdPartyConfig(0, {"AppID":"wx0000000000000000","AppSecret":"wechat-secret","PartnerID":"partner-7","PayKey":"pay-key"}))"
            "\n"
            R"(thirdPartyConfig(2, {"AmapKeyIOS":"ios-key","AmapKeyAndroid":"android-key"}))");
  EXPECT_TRUE(f.e.Logged(R"({"AppID":"wx0000000000000000","PartnerID":"partner-7"})"));
  // The field names are checked as well as the values, so even an emptied secret field may not
  // appear in the log line.
  for (const char* secret : {"wechat-secret", "pay-key", "ios-key", "android-key", "AppSecret", "PayKey"}) {
    EXPECT_FALSE(f.e.Logged(secret)) << secret;
  }
}

// The Lua escapes \255, \192 and \128 make single bytes that are not valid UTF-8 where they stand.
// Each becomes one U+FFFD, both in the record sent and in the log line, and the call still returns
// true.
TEST_F(JavaPlatform, ARecordWithIllFormedTextIsSentWithReplacementCharacters) {
  ASSERT_EQ(f.Run(R"(
    local own = PlatformWork.WeChatConfig()
    own.AppID = 'wx\255'; own.PayKey = 'key\192'
    assert(P:thirdPartyConfigWeb(0, own) == true)
    local map = PlatformWork.AMAPConfig()
    map.AmapKeyIOS = '\128'
    assert(P:thirdPartyConfigAmap(2, map) == true)
  )"), "");
  EXPECT_EQ(Take(),
            "thirdPartyConfig(0, {\"AppID\":\"wx\uFFFD\",\"AppSecret\":\"\",\"PartnerID\":\"\",\"PayKey\":\"key\uFFFD\"})\n"
            "thirdPartyConfig(2, {\"AmapKeyIOS\":\"\uFFFD\",\"AmapKeyAndroid\":\"\"})");
  EXPECT_TRUE(f.e.Logged("{\"AppID\":\"wx\uFFFD\",\"PartnerID\":\"\"}"));
}

// The Java exception becomes a Lua error that pcall can catch. The method is taken from P and
// given P again as its self argument, because pcall needs the function itself.
TEST_F(JavaPlatform, AJavaExceptionReachesTheCallingScript) {
  FailAt("getUUID");
  EXPECT_EQ(f.Eval("select(2, pcall(P.getMachineId, P)):match('IllegalStateException: getUUID failed as asked') ~= nil"),
            "true");
  FailAt("");
  EXPECT_EQ(f.Eval("P:getMachineId()"), "uuid-from-java") << "the bridge goes on after an exception";

  // The new name takes effect on the next call, so the class is looked up by the current value and
  // not kept from an earlier one. The Java error spells the class with slashes. SetUp restores the
  // name for the next test.
  Bridge_android::activity_name = "com.tarnvel.qk_7m.NoSuchActivity";
  EXPECT_NE(f.Eval("P:getStartData()").find("java.lang.NoClassDefFoundError: com/tarnvel/qk_7m/NoSuchActivity"),
            std::string::npos);
}

// Later steps use the results of earlier ones: the package name is the first part of the provider
// name given to getUriForFile, and the address that returns goes into setDataAndType. The two
// addFlags calls add up, 0x10000000 and 0x1 giving the 0x10000001 seen in startActivity.
TEST_F(JavaPlatform, InstallBundleRunsItsStepsInOrderAndAnyFailureIsFalse) {
  // Gives the installer a current activity to start from. The Take after it removes whatever this
  // recorded, so the list below starts with the first install step.
  Activity().CallStatic("becomeCurrent", "()V");
  Take();
  const std::string address = "content://com.tarnvel.qk_7m.FileProvider/files/new.apk";
  const std::vector<std::string> steps = {
      "getApplicationContext()",
      "getPackageName()",
      "Intent(android.intent.action.VIEW)",
      "getUriForFile(com.tarnvel.qk_7m.FileProvider, /data/update/new.apk)",
      "setDataAndType(" + address + ", application/vnd.android.package-archive)",
      "addFlags(0x10000000)",
      "addFlags(0x1)",
      "startActivity(Intent android.intent.action.VIEW " + address +
          " application/vnd.android.package-archive flags 0x10000001)",
  };
  std::string all;
  for (const auto& s : steps) all += (all.empty() ? "" : "\n") + s;
  EXPECT_EQ(f.Eval("P:InstallBundle('/data/update/new.apk')"), "true");
  EXPECT_EQ(Take(), all);

  // A failing step ends the sequence there with false.
  for (const char* failing : {"getApplicationContext", "getPackageName", "Intent", "getUriForFile", "setDataAndType",
                              "addFlags", "startActivity"}) {
    // The Java side records a call before it throws, so the failing step is still the last line of
    // the record. The script sees only false, and the cause goes to the log.
    FailAt(failing);
    EXPECT_EQ(f.Eval("P:InstallBundle('/data/update/new.apk')"), "false") << failing;
    const std::string done = Take();
    // Cuts out the last line and checks that it starts with the failing name. For the first step
    // there is no line break: rfind gives npos, and npos + 1 wraps to 0, which takes the whole
    // text.
    EXPECT_EQ(done.substr(done.rfind('\n') + 1).rfind(failing, 0), 0u) << failing << " is the last step: " << done;
    EXPECT_TRUE(f.e.Logged(std::string(failing) + " failed as asked")) << "the cause is logged";
  }
  FailAt("");
  // Without a current activity the sequence ends before its first step, so nothing is recorded.
  Activity().CallStatic("leave", "()V");
  EXPECT_EQ(f.Eval("P:InstallBundle('/data/update/new.apk')"), "false") << "no current activity";
  EXPECT_EQ(Take(), "");
}

// One request is enough for all 200 answers because the battery callback is kept. The direct
// result "81" is the level at the time of the call, and later levels come through the callback.
TEST_F(JavaPlatform, AnswersFromAJavaThreadArriveOnTheMainThreadWhileFramesRun) {
  std::vector<std::string> levels;
  std::vector<std::thread::id> threads;
  const std::string now = f.facade->getBatteryLevel([&](const std::string& level) {
    levels.push_back(level);
    threads.push_back(std::this_thread::get_id());
  });
  EXPECT_EQ(now, "81");
  constexpr int kCount = 200;
  Activity().CallStatic("startAnswering", "(Ljava/lang/String;Ljava/lang/String;I)V", "getBatteryLevelCall", "level ",
                        kCount);
  // Frames have to run while the Java thread sends, since answers are delivered only by a step.
  // The callback therefore runs on this thread and may fill the vectors without a lock.
  EXPECT_TRUE(f.e.StepUntil([&] { return levels.size() == kCount; }, 30));
  // Waits for the Java sender to finish, so it does not run on into the next test.
  Activity().CallStatic("awaitAnswering", "()V");
  ASSERT_EQ(levels.size(), size_t{kCount});
  // The number in each text shows that the order of sending is kept and that no answer is lost or
  // doubled.
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(levels[static_cast<size_t>(i)], "level " + std::to_string(i));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
