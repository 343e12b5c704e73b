// The desktop backend under SDL's headless ("dummy") video driver; no Java VM runs in this
// program.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "PlatformFixture.h"
#include "platform/DesktopPlatform.h"

namespace {

// Each test gets its own scene, Lua state and backend, because GoogleTest builds a new fixture
// object for every TEST_F.
class DesktopPlatformTest : public ::testing::Test {
 protected:
  // The driver variable has to be set before SDL starts its video part, since SDL reads it then.
  // Running this from the initializer of f puts it ahead of every test body.
  static std::shared_ptr<PlatformBackend> Backend() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return PlatformBackend::Choose("MainCamera");
  }
  platform_test::Facade f{Backend()};
};

TEST_F(DesktopPlatformTest, TheBackendIsTheDesktopsWithoutAVm) {
  EXPECT_NE(dynamic_cast<DesktopPlatform*>(&f.facade->backend()), nullptr);
  EXPECT_TRUE(f.e.Logged("platform backend: desktop (no Java VM)"));
}

TEST_F(DesktopPlatformTest, AnswersWhatADesktopHas) {
  struct Case {
    const char* lua;
    const char* result;
  };
  // The cases run in order on one facade, and the last one depends on the one before it:
  // getClipboard returns the text that copyToClipboard stored. Results are compared as tostring
  // text, so a boolean appears as "false" and an empty string as "".
  const std::vector<Case> cases = {
      {"P:isPlatformInstalled(0)", "false"},
      {"P:checkPackInfo('com.tencent.mm')", "false"},
      {"P:getStartData()", ""},
      {"P:metersBetweenLocation('1,2;3,4')", "unavailable"},
      {"P:getSignedState(nil)", "unavailable"},
      {"P:thirdPartyConfigWeb(0, nil)", "true"},
      {"P:InstallBundle('/tmp/new.apk')", "false"},
      {"Bridge_android.InstallApk('/tmp/new.apk')", "false"},
      {"P:copyToClipboard('地图 🙂 clip')", "true"},
      {"P:getClipboard()", "地图 🙂 clip"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Eval(c.lua), c.result) << c.lua;
}

TEST_F(DesktopPlatformTest, TheMachineIdIsStableAndHashed) {
  const std::string id = f.Eval("P:getMachineId()");
  // The pattern is the layout of a version 4 UUID: the third group starts with 4 and the fourth
  // with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
  // A second backend, built without the facade, must arrive at the same id, so the id cannot
  // depend on anything held by one instance.
  EXPECT_EQ(DesktopPlatform("MainCamera").getUUID(), id) << "another run on this machine gets the same id";
  std::string raw = testing_support::ReadFile("/etc/machine-id");
  raw = raw.substr(0, raw.find('\n'));
  // The dashes go first, because a run of raw digits that crossed a group boundary would otherwise
  // escape the search.
  std::string bare = id;
  bare.erase(std::remove(bare.begin(), bare.end(), '-'), bare.end());
  if (!raw.empty()) {
    EXPECT_EQ(bare.find(raw.substr(0, 8)), std::string::npos) << "the raw machine id stays on the machine";
  }
}

TEST_F(DesktopPlatformTest, MissingServicesAnswerUnavailableInTheNextFrame) {
  // Each keep(kind) makes a callback that appends "kind=answer" to got, so the final list shows
  // both who answered and in which order. The asserts check that the requests themselves are
  // accepted although the service is missing.
  ASSERT_EQ(f.Run(R"(
    got = {}
    local function keep(kind) return function(s) got[#got + 1] = kind .. '=' .. s end end
    assert(P:thirdPartyLogin(0, keep('login')))
    assert(P:shareToTarget(1, keep('share'), 't', 'c', nil, nil, false))
    assert(P:thirdPartyPay(0, 'p', keep('pay')))
    assert(P:alipayPay('i', keep('alipay')))
    assert(P:alipayAuth('i', keep('auth')))
    P:startRecord('voice', 8000, keep('record'))
    P:requestLocation(keep('location'))
    assert(P:getSignedState(keep('signed')) == 'unavailable')
  )"), "");
  EXPECT_EQ(f.Eval("#got"), "0") << "not while the request is made";
  f.e.Step();
  EXPECT_EQ(f.Eval("table.concat(got, ',')"),
            "login=unavailable,share=unavailable,pay=unavailable,alipay=unavailable,auth=unavailable,"
            "record=unavailable,location=unavailable,signed=unavailable");
  // Three more frames would expose an answer that stayed queued and was delivered again.
  f.e.Step(3);
  EXPECT_EQ(f.Eval("#got"), "8") << "each answered once";
}

TEST_F(DesktopPlatformTest, TheBatteryAnswersNowAndThroughTheKeptCallback) {
  ASSERT_EQ(f.Run("levels = {}; now = P:getBatteryLevel(function(s) levels[#levels + 1] = s end)"), "");
  const std::string now = f.Eval("now");
  const int level = std::stoi(now);
  EXPECT_TRUE(level >= -1 && level <= 100) << now;
  // stoi stops at the first character that is not a digit, so "80%" would pass the range check as
  // 80. Turning the number back into text catches such a tail.
  EXPECT_EQ(std::to_string(level), now);
  int percent = -1;
  // Only the returned state matters here; percent merely gives SDL somewhere to write.
  if (SDL_GetPowerInfo(nullptr, &percent) == SDL_POWERSTATE_NO_BATTERY) {
    EXPECT_EQ(now, "100") << "a machine on mains";
  }
  f.e.Step();
  EXPECT_EQ(f.Eval("table.concat(levels, ',')"), now);
  EXPECT_EQ(f.Eval("P.batteryAction ~= nil"), "true") << "kept for later answers";
}

TEST_F(DesktopPlatformTest, OnlyWebAddressesOpenInTheBrowser) {
  // The desktop's opener (xdg-open, found on PATH) is replaced by a script that notes what it
  // was asked to open.
  testing_support::TempDir bin;
  const auto opened = bin.path() / "opened.txt";
  // The script appends, so two openers running side by side each add their own line instead of
  // replacing the other's.
  testing_support::WriteFile(bin.path() / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.string() + "'\n");
  std::filesystem::permissions(bin.path() / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  // The script's directory goes in front, so its xdg-open is found before an installed one, while
  // the old entries still serve everything else.
  setenv("PATH", (bin.str() + ":" + path).c_str(), 1);
  // Of the five requests only the last two may pass. The upper-case scheme shows that case is
  // ignored in the check and that the address is handed on unchanged.
  ASSERT_EQ(f.Run(R"(
    P:openBrowser('file:///etc/passwd')
    P:openBrowser('--help')
    P:openVideo('javascript:alert(1)', 1)
    P:openBrowser('HTTPS://example.com/news?id=7&lang=zh')
    P:openVideo('http://example.com/intro.mp4')
  )"), "");
  setenv("PATH", path.c_str(), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string seen;
  // The openers are separate processes, so the file is polled for up to ten seconds, and the wait
  // ends as soon as both lines are there.
  while (std::chrono::steady_clock::now() < deadline) {
    seen = std::filesystem::exists(opened) ? testing_support::ReadFile(opened) : "";
    if (std::count(seen.begin(), seen.end(), '\n') == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The two openers run on their own, in either order.
  EXPECT_NE(seen.find("HTTPS://example.com/news?id=7&lang=zh\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("http://example.com/intro.mp4\n"), std::string::npos) << seen;
  // Exactly two lines means that the file:, --help and javascript: requests started no opener.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 2) << seen;
  EXPECT_TRUE(f.e.Logged("openBrowser: only http and https addresses are opened"));
  EXPECT_TRUE(f.e.Logged("openVideo: only http and https addresses are opened"));
}

}  // namespace
