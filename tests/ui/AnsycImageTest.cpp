/*
 * Drives image loading against real local servers and follows it through the events it raises.
 * Pictures supplies the engine and a readable event log, and stepping that engine lets pending
 * downloads finish. The nginx test compares cache hits with request counts, while the
 * fault-injecting server makes replies arrive out of order. The last test covers timed removal of
 * a scene object, using simulated frames only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ImageCodec.h"
#include "support/NginxServer.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"
#include "ui/AnsycImage.h"
#include "ui/AutoDestroy.h"

using namespace engine;
using testing_support::NginxServer;
using testing_support::TestEngine;
using testing_support::TestHttpServer;
using testing_support::WriteFile;

namespace {

// A PNG of that size, every pixel one colour.
std::string Png(int w, int h, uint8_t red) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
  // Four bytes a pixel, so the index moves by 4; alpha is 255 to keep the picture opaque.
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 1] = 0, rgba[i + 2] = 0, rgba[i + 3] = 255;
  const auto png = ImageCodec::EncodePNG(w, h, rgba);
  return {png.begin(), png.end()};
}

// An engine with a flat log of its events. Each event becomes one line: its name, then its string
// and bool arguments in order; arguments of other types are left out. The handler captures this,
// so an instance must stay where it was built.
struct Pictures {
  TestEngine e;
  std::vector<std::string> events;
  Pictures() {
    e->events().Connect([this](const std::string& name, const std::vector<EventChannel::Arg>& args) {
      std::string line = name;
      for (const auto& a : args) {
        if (auto* s = std::get_if<std::string>(&a)) line += " " + *s;
        if (auto* b = std::get_if<bool>(&a)) line += *b ? " true" : " false";
      }
      events.push_back(line);
    });
  }
  AnsycImage& Image() { return e->scene().CreateObject("picture").AddComponent<AnsycImage>(); }
  // Steps the engine until the condition holds or the limit of 20 is reached, so callers assert on
  // the result.
  bool Wait(const std::function<bool()>& done) { return e.StepUntil(done, 20); }
};

TEST(AnsycImage, DownloadsOnceThenShowsFromTheCache) {
  testing_support::TempDir site;
  WriteFile(site.path() / "a.png", Png(12, 8, 200));
  NginxServer nginx(site.path());
  ASSERT_TRUE(nginx.running()) << nginx.failure();
  Pictures p;
  const std::string a = nginx.url("/a.png");

  AnsycImage& first = p.Image();
  first.StartLoadUrl(a);
  EXPECT_TRUE(first.is_loading);
  ASSERT_TRUE(p.Wait([&] { return first.done; }));
  EXPECT_FALSE(first.is_loading);
  ASSERT_TRUE(first.sprite());
  EXPECT_EQ(first.sprite()->texture()->width(), 12);
  EXPECT_EQ(first.sprite()->texture()->format(), TextureFormat::ARGB4444);
  // Red 200 is stored in four bits as 12 of 15, and 12 × 17 reads back as 204. 0 and 255 survive
  // unchanged.
  EXPECT_EQ(first.sprite()->texture()->GetPixel32(3, 3), (Color32{204, 0, 0, 255})) << "16 bits a pixel";
  EXPECT_EQ(first.sprite()->normalizedPivot(), (Vector2{0.5f, 0.5f}));
  // The trailing flag tells where the picture came from: false for a download, true for the cache.
  EXPECT_EQ(p.events, (std::vector<std::string>{"EVENT_ANSYC_IMAGE_LOADED " + a + " false"}));

  AnsycImage& second = p.Image();
  second.StartLoadUrl(a);
  // No engine step lies between the call and this check, so a cache hit completes inside
  // StartLoadUrl.
  EXPECT_TRUE(second.done) << "shown at once";
  EXPECT_FALSE(second.is_loading);
  EXPECT_EQ(p.events.back(), "EVENT_ANSYC_IMAGE_LOADED " + a + " true");
  EXPECT_EQ(nginx.requests(), (std::vector<std::string>{"/a.png"}));

  // A version query is shown but never cached: asked again, it is fetched again.
  const std::string versioned = nginx.url("/a.png?v=3");
  // Both passes report false and reach the server, which brings the request count from 1 to 3.
  for (int i = 0; i < 2; ++i) {
    AnsycImage& v = p.Image();
    v.StartLoadUrl(versioned);
    ASSERT_TRUE(p.Wait([&] { return v.done; }));
    EXPECT_EQ(p.events.back(), "EVENT_ANSYC_IMAGE_LOADED " + versioned + " false");
  }
  EXPECT_EQ(nginx.requests().size(), 3u);

  // A failed download: a log line, no event, nothing shown.
  const size_t eventsBefore = p.events.size();
  AnsycImage& missing = p.Image();
  missing.StartLoadUrl(nginx.url("/none.png"));
  // Waits for loading to end instead of for done, since done stays false after a failure.
  ASSERT_TRUE(p.Wait([&] { return !missing.is_loading; }));
  EXPECT_FALSE(missing.done);
  EXPECT_EQ(p.events.size(), eventsBefore);
  EXPECT_TRUE(p.e.Logged("image download error:404 Not Found,path:" + nginx.url("/none.png")));

  // Package paths and file:// addresses are read as well.
  WriteFile(p.e.packageDir() / "icons" / "b.png", Png(4, 4, 10));
  AnsycImage& local = p.Image();
  local.StartLoadUrl((p.e.packageDir() / "icons" / "b.png").string());
  ASSERT_TRUE(p.Wait([&] { return local.done; }));
  AnsycImage& file = p.Image();
  file.StartLoadUrl("file://" + (site.path() / "a.png").string());
  ASSERT_TRUE(p.Wait([&] { return file.done; }));
}

// The first address answers 300 ms late, so the second, requested right after it on the same
// image, overtakes it. The late picture must not replace the one on show, but it is still kept for
// later use.
TEST(AnsycImage, ADownloadForAnImageThatMovedOnIsOnlyCached) {
  TestHttpServer server;
  server.Serve("/a.png", Png(6, 6, 100));
  server.Serve("/b.png", Png(9, 9, 50));
  TestHttpServer::Fault slow;
  slow.delayFirstByteMs = 300;
  server.SetFault("/a.png", slow);
  Pictures p;
  AnsycImage& image = p.Image();
  image.StartLoadUrl(server.url("/a.png"));
  image.StartLoadUrl(server.url("/b.png"));
  // Both replies have to be in before the order is compared; stopping at the first would miss the
  // late one.
  ASSERT_TRUE(p.Wait([&] { return p.events.size() == 2; }));
  EXPECT_EQ(p.events, (std::vector<std::string>{"EVENT_ANSYC_IMAGE_LOADED " + server.url("/b.png") + " false",
                                                "EVENT_ANSYC_IMAGE_CACHED " + server.url("/a.png")}));
  EXPECT_EQ(image.sprite()->texture()->width(), 9) << "only B is ever shown";
  EXPECT_EQ(AnsycImage::Cache().kv.size(), 2u);

  // Two images asking for one address at once both fetch it; the later finds it cached.
  server.Serve("/c.png", Png(5, 5, 1));
  AnsycImage& one = p.Image();
  AnsycImage& two = p.Image();
  // Neither request has finished when the other starts, so the cache cannot help and the server
  // sees two. Whichever is handled second reports true.
  one.StartLoadUrl(server.url("/c.png"));
  two.StartLoadUrl(server.url("/c.png"));
  ASSERT_TRUE(p.Wait([&] { return one.done && two.done; }));
  EXPECT_EQ(server.requests("/c.png").size(), 2u);
  EXPECT_EQ(p.events[2], "EVENT_ANSYC_IMAGE_LOADED " + server.url("/c.png") + " false");
  EXPECT_EQ(p.events[3], "EVENT_ANSYC_IMAGE_LOADED " + server.url("/c.png") + " true");

  // Not a picture: logged, nothing shown or cached.
  server.Serve("/text.png", "hello");
  AnsycImage& bad = p.Image();
  bad.StartLoadUrl(server.url("/text.png"));
  ASSERT_TRUE(p.Wait([&] { return !bad.is_loading; }));
  EXPECT_FALSE(bad.done);
  EXPECT_FALSE(AnsycImage::Cache().kv.contains(server.url("/text.png")));

  AnsycImage::ClearCache(3);
  EXPECT_EQ(AnsycImage::Cache().kv.size(), 3u) << "3 pictures, at most 3: kept";
  // Going over the limit empties the cache completely; it is not trimmed down to two entries.
  AnsycImage::ClearCache(2);
  EXPECT_TRUE(AnsycImage::Cache().kv.empty());
}

TEST(AutoDestroy, RemovesItsObjectTheSetTimeAfterItFirstBecomesActive) {
  TestEngine e;
  SceneObject& o = e->scene().CreateObject("flash");
  o.SetActive(false);
  o.AddComponent<AutoDestroy>().time = 0.5f;
  // The plain reference dangles once the object is destroyed, so survival is checked through this
  // handle, which then turns false.
  ObjectRef<SceneObject> ref(o);
  // A full second passes, twice the set time, without the countdown starting.
  e.Step(10, 0.1);
  EXPECT_TRUE(ref) << "inactive: not started";
  o.SetActive(true);
  e.Step(5, 0.1);  // started in the first of these frames
  EXPECT_TRUE(ref);
  // After the five frames 0.4 s have passed since the start; two more make 0.6 s, beyond the 0.5 s
  // limit.
  e.Step(2, 0.1);
  EXPECT_FALSE(ref);
}

}  // namespace
