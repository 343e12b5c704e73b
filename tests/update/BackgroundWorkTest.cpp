/*
 * The test compresses a sample into the data area, then lets three background items report to one
 * Lua callback: a good decode, a path outside the data area and a buffer that is no container. C++
 * steps the engine until the three reports are in, and a second script compares the decoded size
 * and digest with values computed directly from the sample.
 */
#include <gtest/gtest.h>

#include "bundles/AssetBundleUtility.h"
#include "bundles/lua_bundles.h"
#include "script/State.h"
#include "script/Table.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"
#include "update/LzmaFixtures.h"
#include "update/LzmaHelper.h"
#include "update/lua_update.h"

using testing_support::RunLua;
using testing_support::TestEngine;

namespace {

// A background item decodes a container of the data area off the main thread with the
// helpers its own Lua state has.
TEST(BackgroundWork, AnItemDecodesAContainerOfTheDataArea) {
  TestEngine e;
  const std::string content = lzma_fixtures::Sample(300000);
  const std::vector<uint8_t> plain(content.begin(), content.end());
  const std::vector<uint8_t> container = LzmaHelper::ZipBuffer(plain);
  testing_support::WriteFile(e.dataDir() / "File" / "map.bytes",
                             std::string_view(reinterpret_cast<const char*>(container.data()), container.size()));
  script::State lua;
  script::RegisterEngine(lua);
  RegisterLuaBundles(lua);
  // Set before the first StartLoad so that the items find the helpers. The library goes to the
  // workers' state alone: the script asserts that BackgroundWork is nil in the game's own state.
  lua.SetWorkerLibrary(&LuaUpdateWorkLibrary);
  ASSERT_EQ(RunLua(lua, R"(
    reports = {}
    local function report(key, result, err) reports[#reports + 1] = {result = result, err = err} end
    BackgroundLoader.Instance:StartLoad(function()
      local bytes = BackgroundWork.UnzipBuffer(BackgroundWork.ReadFile("File/map.bytes"))
      return #bytes .. " " .. BackgroundWork.GetMd5ByBuffer(bytes)
    end, report)
    BackgroundLoader.Instance:StartLoad(function() return BackgroundWork.ReadFile("../outside") end, report)
    BackgroundLoader.Instance:StartLoad(function() return BackgroundWork.UnzipBuffer("not a container") end, report)
    assert(BackgroundWork == nil, "the helpers are the work's, not the game's")
  )"),
            "");
  // StartLoad returns before the work is done, and the reports arrive while the engine is stepped.
  // Their order is not relied on, so the script below counts successes and failures instead of
  // looking at positions.
  ASSERT_TRUE(e.StepUntil([&] { return lua.Globals().Get<script::Table>("reports").Length() == 3; }));
  // Same form as the string the item returns: the byte count, a space, then the MD5 of the plain
  // bytes.
  lua.Globals().Set("EXPECTED", "300000 " + AssetBundleUtility::GetMd5ByBuffer(plain));
  EXPECT_EQ(RunLua(lua, R"(
    local decoded, failed = 0, 0
    for _, r in ipairs(reports) do
      if r.err then failed = failed + 1 else decoded = decoded + 1; assert(r.result == EXPECTED, r.result) end
    end
    assert(decoded == 1 and failed == 2, decoded .. " " .. failed)
  )"),
            "");
  EXPECT_TRUE(e.Logged("BackgroundWork.ReadFile: the path \"../outside\" is refused"));
}

}  // namespace
