#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "support/TestHttpServer.h"
#include "update/LzmaFixtures.h"
#include "update/WWWLoader.h"

using testing_support::TestEngine;
using testing_support::TestHttpServer;

namespace {

struct Outcome {
  bool called = false;
  std::string result;
  std::string error;
  std::string text;
  std::string url;
};

WWWLoader::Callback Record(Outcome& out) {
  return [&out](const engine::WebRequest& r, const std::string& result) {
    out = {true, result, r.error(), r.text(), r.url()};
  };
}

TEST(WWWLoader, LivesOnItsOwnSceneObjectAndIsMadeAgainWhenDestroyed) {
  TestEngine e;
  WWWLoader& first = WWWLoader::Instance();
  EXPECT_EQ(&first, &WWWLoader::Instance());
  EXPECT_EQ(first.sceneObject().name(), "WWWLoader");
  EXPECT_EQ(e->scene().Find("WWWLoader"), &first.sceneObject());
  e->scene().Destroy(&first.sceneObject());
  WWWLoader& second = WWWLoader::Instance();
  EXPECT_NE(&second.sceneObject(), nullptr);
  e.Step();
  EXPECT_EQ(e->scene().Find("WWWLoader"), &WWWLoader::Instance().sceneObject());
}

TEST(WWWLoader, HandsTheFinishedRequestToTheCallback) {
  TestEngine e;
  TestHttpServer server;
  server.Serve("/info.txt", "version$57");
  const struct {
    std::string path;
    std::string text;
    bool failed;
  } cases[] = {{"/info.txt", "version$57", false}, {"/none.txt", "not found", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome out;
    WWWLoader::Instance().Startload(server.url(c.path), Record(out), 3);
    // Short frames: the loader's clock is frame time, and the server answers in real time.
    ASSERT_TRUE(e.StepUntil([&] { return out.called; }, 30, 0.0001));
    EXPECT_EQ(out.result, "");
    EXPECT_EQ(out.url, server.url(c.path));
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(!out.error.empty(), c.failed);
  }
  WWWLoader::Instance().Startload(server.url("/info.txt"), nullptr, 3);  // no callback: nothing to call
  e.Step(3);
}

TEST(WWWLoader, GivesUpAfterTheTimeOutWithoutAByteAndCancels) {
  TestEngine e;
  TestHttpServer server;
  server.Serve("/hung", "never");
  server.SetFault("/hung", {.delayFirstByteMs = 60000});
  Outcome out;
  WWWLoader::Instance().Startload(server.url("/hung"), Record(out), 2);
  // Frame time, not real time, runs the clock: 2 s are 20 frames of 0.1 s.
  e.Step(19, 0.1);
  EXPECT_FALSE(out.called);
  e.Step(1, 0.1);
  ASSERT_TRUE(out.called);
  EXPECT_EQ(out.result, "break");
  EXPECT_EQ(out.error, "aborted");
  EXPECT_TRUE(e.Logged("download timeout url: " + server.url("/hung")));
  e.Step();
  EXPECT_EQ(e->webRequests().activeCount(), 0u) << "the request is cancelled";
  server.ReleaseStalls();
}

// The transfer lasts three times the time-out in frame time, and no frame passes without a
// new byte for longer than a third of it: a clock that counted from the start would give up.
TEST(WWWLoader, ASlowTransferThatKeepsMovingOutlastsTheTimeOut) {
  TestEngine e;
  TestHttpServer server;
  const std::string body = lzma_fixtures::Sample(100000);
  server.Serve("/slow", body);
  server.SetFault("/slow", {.stallEveryBytes = 10000, .stallMs = 60000});
  Outcome out;
  WWWLoader::Instance().Startload(server.url("/slow"), Record(out), 1);
  double frameTime = 0;
  for (int64_t sent = 10000, stall = 1; sent < 100000; sent += 10000, ++stall) {
    ASSERT_TRUE(e.StepUntil([&] { return server.bytesSent() >= sent; }, 30, 0.0001));
    e.Step(3, 0.0001);  // the client takes what was sent
    e.Step(1, 0.3);
    frameTime += 0.3;
    ASSERT_FALSE(out.called) << "after " << sent << " bytes";
    ASSERT_TRUE(e.StepUntil([&] { return server.stallsBegun() >= stall; }, 30, 0.0001));
    server.ReleaseStalls();
  }
  ASSERT_TRUE(e.StepUntil([&] { return out.called; }, 30, 0.0001));
  EXPECT_GT(frameTime, 2.5);
  EXPECT_EQ(out.result, "");
  EXPECT_EQ(out.error, "");
  EXPECT_TRUE(out.text == body);
}

}  // namespace
