/*
 * Drives the host's start-up component and its log file through whole engine frames. A test writes
 * a main script into the package area, builds the scene and steps the engine; the script must be
 * in place before the first step, because that frame loads it. Scripts record what reaches them in
 * the global calls, which the tests read back as comma-joined text. The log tests read log.txt in
 * the data area instead, often after the run has been destroyed, so that the shutdown is covered
 * as well.
 */
#include <gtest/gtest.h>

#include <thread>

#include "HostFixture.h"
#include "common/LogSystem.h"
#include "platform/DesktopPlatform.h"
#include "platform/MultiPlatform.h"

using engine::LogKind;
using host_test::HostRun;
using host_test::kRecordingMain;
using host_test::WriteScript;
using testing_support::ReadFile;

namespace {

// Presses and releases the right button in chosen frames.
void ScheduleRightClick(HostRun& run, int64_t downFrame, int64_t upFrame) {
  engine::Engine& e = run.engine().get();
  // The pump outlives this function, so it captures the engine itself by reference and the frame
  // numbers by value. The two checks are independent and in this order, so equal frame numbers
  // give a press and a release within one frame.
  e.loop().SetEventPump([&e, downFrame, upFrame] {
    if (e.time().frameCount() == downFrame) e.input().PressMouse(1);
    if (e.time().frameCount() == upFrame) e.input().ReleaseMouse(1);
  });
}

TEST(Init, TheFirstFrameCallsStartThenUpdateThenLateUpdate) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", kRecordingMain);
  run.BuildScene();
  run.engine().Step();
  EXPECT_EQ(run.Calls(), "start,update,late");
  run.engine().Step();
  EXPECT_EQ(run.Calls(), "start,update,late,update,late");
  EXPECT_TRUE(run.engine().Logged("砺锋纪，启动！"));
}

TEST(Init, ARightClickShorterThanAFifthOfASecondOfRealTimeIsAnEvent) {
  struct Case {
    double timeScale;
    double frame;  // real seconds per frame
    int64_t heldFrames;
    bool sent;
  };
  // The limit grows with the time scale: 0.2 s of engine time at scale 1, 0.4 at scale 2 and 0 at
  // scale 0, where an elapsed time of 0 is not shorter than the limit.
  const Case cases[] = {
      {1, 0.05, 2, true},    // 0.1 s
      {1, 0.05, 5, false},   // 0.25 s
      {2, 0.05, 3, true},    // 0.15 s real, 0.3 s of engine time, limit 0.4
      {2, 0.05, 5, false},   // 0.25 s real
      {0, 0.05, 1, false},   // engine time stands still: never
      {0, 0.05, 0, false},   // even pressed and released in one frame
  };
  for (const auto& c : cases) {
    HostRun run;
    WriteScript(run.packageDir(), "main/lua/main", kRecordingMain);
    run.BuildScene();
    run.engine()->time().SetTimeScale(c.timeScale);
    // Frame 3 is after the start-up, so the click is not lost for coming too early. The longest
    // hold ends in frame 8, within the ten steps below.
    ScheduleRightClick(run, 3, 3 + c.heldFrames);
    run.engine().Step(10, c.frame);
    const bool sent = run.Calls().find("EVENT_RIGHT_MOUSE_PRESSED") != std::string::npos;
    EXPECT_EQ(sent, c.sent) << "scale " << c.timeScale << ", held " << c.heldFrames << " frames";
  }
}

TEST(Init, ClicksBeforeStartAndEventsBeforeTheMainEntryReachNoScript) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", kRecordingMain);
  Init& init = run.BuildScene();
  init.OnApplicationFocus(false);  // before the start-up sequence: the channel is empty
  LuaManager::SendEventToLua("EVENT_APP_PAUSE", true);
  run.engine().Step();
  init.OnApplicationFocus(true);
  init.OnApplicationPause(true);
  init.onReceivePlatformMessage("hello");
  // The exact text shows that the two early events were dropped and not kept for later delivery.
  EXPECT_EQ(run.Calls(), "start,update,late,EVENT_APP_FOCUS true,EVENT_APP_PAUSE true,EVENT_RECEIVE_PLATFORM_MSG hello");
}

TEST(Init, RightClicksBeforeStartAreIgnored) {
  HostRun early;
  WriteScript(early.packageDir(), "main/lua/main", R"lua(
    calls = {}
    function onevent(name) calls[#calls + 1] = name end
  )lua");
  early.BuildScene();
  ScheduleRightClick(early, 1, 2);  // no start function: luaStarted stays false
  // The button is held for one frame of 0.02 s, short enough to count as a click, so the silence
  // comes from the missing start and not from the length.
  early.engine().Step(4, 0.02);
  EXPECT_EQ(early.Calls(), "");
}

TEST(Init, TheBridgeTicksInTheFirstFrameAfterSixtySecondsAndSixtyAfterThat) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", "function start() end");
  run.BuildScene();
  run.engine().Step(1, 0.25);  // start; frames of 0.25 s stay below the longest frame the clock counts
  script::State& state = *LuaManager::Instance().luaEnv();
  // Gives the number of waiting references after one more was dropped. The join makes sure the
  // other thread is done before the queue is read.
  auto dropElsewhere = [&] {
    // A reference dropped on another thread waits for the tick.
    auto f = std::make_unique<script::Function<void()>>(state.Globals().Get<script::Function<void()>>("start"));
    std::thread([&f] { f.reset(); }).join();
    return state.refQueue()->pending.size();
  };
  ASSERT_EQ(dropElsewhere(), 1u);
  // With the first frame this makes 240 frames of 0.25 s. Sums of 0.25 are exact in binary, so the
  // test can stand precisely on the limit without rounding deciding the result.
  run.engine().Step(239, 0.25);  // time 60.0: not yet past 60
  EXPECT_EQ(state.refQueue()->pending.size(), 1u);
  run.engine().Step(1, 0.25);  // 60.25
  EXPECT_EQ(state.refQueue()->pending.size(), 0u);
  // The next minute counts from the time of the tick, 60.25, and not from the round 60, so the
  // following tick is due after 120.25.
  EXPECT_FLOAT_EQ(Init::lastGCTime, 60.25f);
  ASSERT_EQ(dropElsewhere(), 1u);
  run.engine().Step(240, 0.25);  // 120.25: exactly 60 after the last tick is not more than 60
  EXPECT_EQ(state.refQueue()->pending.size(), 1u);
  run.engine().Step(1, 0.25);
  EXPECT_EQ(state.refQueue()->pending.size(), 0u);
}

TEST(Init, AFailingStartIsNotRetriedAndScriptErrorsNameTheScriptAndLine) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", R"lua(
    calls = {}
    function start() calls[#calls + 1] = "start"; error("start broke") end
    function update()
      calls[#calls + 1] = "update"
      if #calls == 3 then local x = nil; x.field = 1 end
    end
  )lua");
  run.BuildScene();
  run.engine().Step(4);
  // Four frames give one start and three updates: the error in start costs the first frame its
  // update. The update of the third frame is the third entry and fails, and the fourth frame still
  // calls update.
  EXPECT_EQ(run.Calls(), "start,update,update,update");
  EXPECT_TRUE(run.engine().Logged("main/lua/main:3: start broke"));
  EXPECT_TRUE(run.engine().Logged("main/lua/main:6: attempt to index a nil value"));
  EXPECT_EQ(run.engine().Count(LogKind::Exception), 2u);
}

TEST(Init, AFailingMainEntryLeavesOnlyLogWrites) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", "function start() end\nthis is not lua");
  Init& init = run.BuildScene();
  run.engine().Step(3);
  EXPECT_FALSE(init.luaStarted);
  EXPECT_FALSE(init.luaStart);
  EXPECT_FALSE(LuaManager::eventChannelOpen());
  const std::string log = ReadFile(run.dataDir() / "log.txt");
  EXPECT_NE(log.find("[Exception] main/lua/main:2:"), std::string::npos) << log;

}

TEST(Init, AMissingMainScriptIsLoggedLikeAnyFailingMainEntry) {
  HostRun missing;
  missing.BuildScene();
  missing.engine().Step();
  EXPECT_TRUE(missing.engine().Logged("cannot load script 'main/lua/main': no archive main/lua/main.vbn"));
  EXPECT_FALSE(LuaManager::eventChannelOpen());
}

TEST(Init, DestroyingInitCallsOndestroyOnceAndKeepsTheStateAndChannel) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", kRecordingMain);
  Init& init = run.BuildScene();
  run.engine().Step();
  // No update or late entry follows in the expected text, so the frames after this call no longer
  // run the component's frame calls.
  run.engine()->scene().Destroy(&init.sceneObject());
  run.engine().Step(2);
  EXPECT_EQ(run.Calls(), "start,update,late,ondestroy");
  LuaManager::SendEventToLua("EVENT_APP_FOCUS", false);
  EXPECT_EQ(run.Calls(), "start,update,late,ondestroy,EVENT_APP_FOCUS false");
}

TEST(Init, APlatformMessageSentWhileInitGoesReachesTheScripts) {
  HostRun run;
  // The addition is joined to the recording script as one chunk, so it can still use the local
  // function note and its ondestroy replaces the earlier one.
  WriteScript(run.packageDir(), "main/lua/main", std::string(kRecordingMain) + R"lua(
    function ondestroy() note("ondestroy"); Init.onReceivePlatformMessage("bye") end
  )lua");
  Init& init = run.BuildScene();
  run.engine().Step();
  run.engine()->scene().Destroy(&init.sceneObject());
  run.engine().Step();
  EXPECT_EQ(run.Calls(), "start,update,late,ondestroy,EVENT_RECEIVE_PLATFORM_MSG bye");
}

TEST(LogCapture, EntriesCarryTimeAndKindAndErrorsTheirTrace) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", "function start() end");
  // The version has to be set before the first frame, because the start-up writes it into the
  // first log entry.
  run.engine()->application().SetVersion("9.8.7");
  run.BuildScene();
  run.engine().Step();
  engine::Log& log = run.engine()->log();
  log.Warning("careful");
  log.Error("broken", "at somewhere");
  LogSystem::Instance().LogError("x", "NET");
  // The entries wait in memory until a frame writes them, so the file is read after another step.
  run.engine().Step();
  const std::string text = ReadFile(run.dataDir() / "log.txt");
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  // The 3 bytes of the byte order mark come first, then the 15 characters of "[MM-dd HH:mm:ss", so
  // the closing bracket is at 18.
  EXPECT_EQ(text.find("][Log] outpost 9.8.7\n"), 3u + 15u) << "the first entry names the program's version";
  EXPECT_NE(text.find("][Warning] careful\n"), std::string::npos);
  EXPECT_NE(text.find("][Error] broken\nat somewhere\n"), std::string::npos);
  EXPECT_NE(text.find("][Log] x\n"), std::string::npos) << "LogError writes an entry of the kind Log";
  // The time stamp: [MM-dd HH:mm:ss] directly before the kind.
  const size_t at = text.find("][Warning]");
  ASSERT_NE(at, std::string::npos);
  const std::string stamp = text.substr(at - 15, 16);
  EXPECT_EQ(stamp[0], '[');
  EXPECT_EQ(stamp[3], '-');
  EXPECT_EQ(stamp[6], ' ');
  EXPECT_EQ(stamp[9], ':');
  EXPECT_EQ(stamp[12], ':');
}

TEST(LogCapture, TwoStartsKeepTheFirstRunInLog2AndQuietFramesLeaveTheFileAlone) {
  testing_support::TempDir data;
  {
    HostRun first(data.path());
    WriteScript(first.packageDir(), "main/lua/main", "function start() engine.Log('first run') end");
    first.BuildScene();
    first.engine().Step(2);
  }
  // Read after the first run has been destroyed, so it includes whatever the shutdown wrote and
  // can be compared byte for byte with log2.txt.
  const std::string firstLog = ReadFile(data.path() / "log.txt");
  ASSERT_NE(firstLog.find("first run"), std::string::npos);
  {
    HostRun second(data.path());
    WriteScript(second.packageDir(), "main/lua/main", "function start() engine.Log('second run') end");
    second.BuildScene();
    second.engine().Step(2);
    const auto written = std::filesystem::last_write_time(data.path() / "log.txt");
    const auto size = std::filesystem::file_size(data.path() / "log.txt");
    // The pause lets a wrong write in the quiet frames show as a later file time; without it both
    // times could fall into the same tick of the file system's clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    second.engine().Step(5);  // no messages: the file is not opened
    EXPECT_EQ(std::filesystem::last_write_time(data.path() / "log.txt"), written);
    EXPECT_EQ(std::filesystem::file_size(data.path() / "log.txt"), size);
  }
  EXPECT_EQ(ReadFile(data.path() / "log2.txt"), firstLog);
  EXPECT_NE(ReadFile(data.path() / "log.txt").find("second run"), std::string::npos);
  EXPECT_EQ(ReadFile(data.path() / "log.txt").find("first run"), std::string::npos);
}

// The engine's capture, as Init started it.
const LogCapture& Capture(HostRun& run) { return *run.engine()->subsystems().Find<LogCapture>(); }

// The search moves on by one character after a hit, so overlapping matches count too: "aaa" holds
// "aa" twice.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(LogCapture, AnUnwritableFileIsReportedOnceAndItsEntriesWaitBounded) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", "function start() end");
  run.BuildScene();
  run.engine().Step();
  const auto file = run.dataDir() / "log.txt";
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // cannot be opened as a file
  for (int frame = 0; frame < 50; ++frame) {
    run.engine()->log().Info("frame line");
    run.engine().Step();
  }
  EXPECT_EQ(run.engine().Count(LogKind::Exception), 0u) << "a failed write is no failure of the frame";
  size_t reports = 0;
  // The comparison adds 1 for each message that contains the text and 0 for the others.
  for (const auto& m : run.engine().messages()) reports += m.text.find("cannot write the log file") != std::string::npos;
  EXPECT_EQ(reports, 1u);
  EXPECT_EQ(Capture(run).mWriteTxt().size(), 52u) << "50 lines, the report and its trace";

  // Past the bound the oldest go, and one line says how many.
  for (size_t i = 0; i < LogCapture::kMaxWaiting; ++i) run.engine()->log().Info("flood");
  // No frame has run since the flood began, so the bound is kept while entries arrive and not only
  // when the file is written.
  EXPECT_EQ(Capture(run).mWriteTxt().size(), LogCapture::kMaxWaiting);
  std::filesystem::remove(file);
  run.engine().Step();
  EXPECT_TRUE(Capture(run).mWriteTxt().empty());
  const std::string text = ReadFile(file);
  // The flood fills the bound exactly, so what it pushed out is the 52 entries from before: 50
  // lines, the report and its trace. The notice takes no place from the waiting entries, as the
  // full count of flood lines below shows.
  EXPECT_NE(text.find("][Warning] 52 log entries were dropped while the log file could not be written\n"),
            std::string::npos);
  EXPECT_EQ(Occurrences(text, "flood\n"), LogCapture::kMaxWaiting);

  // Once it has worked again, a new failure is reported again.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  run.engine()->log().Info("again");
  run.engine().Step(3);
  // The messages of the whole run are counted again, so 2 means one report for each of the two
  // failures, although the second lasted three frames.
  reports = 0;
  for (const auto& m : run.engine().messages()) reports += m.text.find("cannot write the log file") != std::string::npos;
  EXPECT_EQ(reports, 2u);
  std::filesystem::remove(file);
}

TEST(LogCapture, TheLastFrameAndTheShutdownReachTheFile) {
  testing_support::TempDir data;
  {
    HostRun run(data.path());
    WriteScript(run.packageDir(), "main/lua/main", "function start() end function ondestroy() engine.Log('bye from ondestroy') end");
    run.BuildScene();
    // Logs while the engine is being torn down, so the log must still accept entries and write
    // them after the scene's objects have gone.
    struct LastWords : engine::Component {
      void OnDestroy() override { engine::Engine::Current().log().Info("the last words"); }
    };
    run.engine()->scene().CreateObject("late").AddComponent<LastWords>();
    run.engine().Step(2);
    // No step follows, so this entry can reach the file only through the shutdown at the end of
    // the block.
    run.engine()->log().Info("in the last frame");
  }
  const std::string text = ReadFile(data.path() / "log.txt");
  EXPECT_NE(text.find("in the last frame"), std::string::npos);
  EXPECT_NE(text.find("bye from ondestroy"), std::string::npos);
  EXPECT_NE(text.find("the last words"), std::string::npos);
}

TEST(LogCapture, StartUpSaysWhenTheDataAreaOrTheRotationFails) {
  testing_support::TempDir root;
  // A plain file cannot have a child, so creating the folder occupied/data below must fail.
  testing_support::WriteFile(root.path() / "occupied", "a file where the data area should be");
  {
    HostRun run(root.path() / "occupied" / "data");
    WriteScript(run.packageDir(), "main/lua/main", "function start() end");
    run.BuildScene();
    run.engine().Step(3);
    EXPECT_TRUE(run.engine().Logged("the data area " + (root.path() / "occupied" / "data").string() + " cannot be created"));
    EXPECT_EQ(run.engine().Count(LogKind::Exception), 0u);
  }
  {
    HostRun run;
    testing_support::WriteFile(run.dataDir() / "log.txt", "the previous run");
    // A file cannot be renamed over a folder, so the old log cannot move out of the way.
    testing_support::WriteFile(run.dataDir() / "log2.txt" / "inside", "log2.txt is a folder with a file in it");
    WriteScript(run.packageDir(), "main/lua/main", "function start() end");
    run.BuildScene();
    run.engine().Step();
    EXPECT_TRUE(run.engine().Logged("the previous log cannot become " + (run.dataDir() / "log2.txt").string()));
    // Position 0 means that the old text still opens the file and the new run's entries come after
    // it.
    EXPECT_EQ(ReadFile(run.dataDir() / "log.txt").find("the previous run"), 0u) << "nothing of it is lost";
  }
}

}  // namespace

namespace {

TEST(Init, ScriptsReachInitsMembersAndTheScrambler) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", R"lua(
    calls = {}
    function start() end
    function onevent(name, text) calls[#calls + 1] = name .. ":" .. text end
  )lua");
  run.BuildScene();
  run.engine().Step();
  script::State& s = *LuaManager::Instance().luaEnv();
  // RunLua gives back the error text, so an empty string means that every assert in the chunk
  // held.
  EXPECT_EQ(testing_support::RunLua(s, R"lua(
    Init.config = { server = "127.0.0.1" }
    assert(Init.config.server == "127.0.0.1")
    assert(Init.is_updating == false)
    Init.is_updating = true
    assert(Init.Log("a", 1, nil) == nil, "a hook without output")
    local scrambled = DESEncrypt.DesEncrypt("plain text")
    assert(scrambled ~= "plain text" and DESEncrypt.DesDecrypt(scrambled) == "plain text")
  )lua"),
            "");
  EXPECT_TRUE(Init::is_updating);
  // The flag is static and would stay set for later tests in the same process, while the script
  // above expects it to be false at first.
  Init::is_updating = false;
  EXPECT_EQ(Init::config.Get<std::string>("server"), "127.0.0.1");
  // The native layer addresses the host object by method name; scripts may call it too.
  run.engine()->nativeMessages().Send("Init", "onReceivePlatformMessage", "from native");
  // The native message gets its frame before the script makes its own call, which fixes the order
  // of the two entries below.
  run.engine().Step();
  EXPECT_EQ(testing_support::RunLua(s, "Init.onReceivePlatformMessage('from script')"), "");
  EXPECT_EQ(run.Calls(), "EVENT_RECEIVE_PLATFORM_MSG:from native,EVENT_RECEIVE_PLATFORM_MSG:from script");
}

TEST(Init, TheStartUpBindsTheCamerasPlatformFacadeAndLogsItsBackend) {
  HostRun run;
  WriteScript(run.packageDir(), "main/lua/main", R"lua(
    function start() startData = PlatformWork.MultiPlatform.Instance:getStartData() end
  )lua");
  run.BuildScene();
  // The facade has to be on the camera before the first step, since the start-up binds it there
  // and the script's start already uses it.
  auto& facade = run.engine()->scene().Find("MainCamera")->AddComponent<PlatformWork::MultiPlatform>(
      std::make_shared<DesktopPlatform>("MainCamera"));
  run.engine().Step();
  EXPECT_EQ(PlatformWork::MultiPlatform::Instance.get(), &facade);
  // The desktop backend has no start data. The empty text also proves that start ran, as an unset
  // global would read "nil".
  EXPECT_EQ(run.Eval("startData"), "");
  EXPECT_NE(ReadFile(run.dataDir() / "log.txt").find("platform backend: desktop (no Java VM)"), std::string::npos)
      << "the choice is in the log file";
}

}  // namespace
