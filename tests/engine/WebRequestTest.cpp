/*
 * Exercises the web clients against a local test server that can inject faults such as early
 * closing, stalls, ignored ranges and chunked bodies. WebRequest makes progress as the engine is
 * stepped, so its tests wait with StepUntil. HttpStream reads on its own thread and is polled
 * through Take, while HttpPost simply blocks. Faults stay set on the server until changed, and a
 * stalled response must be released once the test has seen what it needs.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <thread>

#include "engine/HttpPost.h"
#include "engine/HttpStream.h"
#include "engine/WebRequest.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

using engine::WebRequest;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestHttpServer;

namespace {

// Built from a range, so zero bytes inside the body are kept.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Makes a body in which lost or repeated blocks show. The i / 251 term breaks the 256-byte period
// of i * 7: byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

// One request with the fault to inject and the outcome to expect. An empty error on a failing case
// means that only the presence of some error text is checked.
struct Fetch {
  std::string name;
  std::string path;
  TestHttpServer::Fault fault;
  std::string body;   // expected bytes
  bool failed;        // expected error
  std::string error;  // expected error text, when it is fixed
};

TEST(WebRequest, GetAnswersBodiesAndReportsFailuresAsErrorText) {
  TestEngine e;
  TestHttpServer server;
  server.Serve("/a.txt", "hello");
  server.Serve("/gone.txt", "x");
  // A failed request keeps what the server sent: the error pages and the two bytes before the
  // early close stay readable. The redirect to a file URL must fail, or a server could make the
  // client read local files.
  const std::vector<Fetch> cases = {
      {"plain body", "/a.txt", {}, "hello", false, ""},
      {"missing file", "/none.txt", {}, "not found", true, "404 Not Found"},
      {"server error", "/gone.txt", {.status = 500}, "status 500", true, "500 Internal Server Error"},
      {"truncated body", "/a.txt", {.closeAfterBytes = 2}, "he", true, ""},
      {"redirect to a local file", "/a.txt", {.redirectTo = "file:///etc/hostname"}, "", true, ""},
  };
  for (const Fetch& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share /a.txt, so the fault of the previous one has to go first.
    server.ClearFaults();
    server.SetFault(c.path, c.fault);
    WebRequest r = WebRequest::Get(server.url(c.path));
    // The engine has not been stepped since Get, so the request must still be pending however
    // quickly the server answers.
    EXPECT_FALSE(r.isDone());
    ASSERT_TRUE(e.StepUntil([&] { return r.isDone(); }));
    EXPECT_EQ(r.url(), server.url(c.path));
    EXPECT_EQ(!r.error().empty(), c.failed) << r.error();
    if (!c.error.empty()) {
      EXPECT_EQ(r.error(), c.error);
    }
    // Passes over the body only when the case fails and expects none, as with the redirect.
    if (!c.failed || !c.body.empty()) {
      EXPECT_EQ(r.text(), c.body);
    }
  }
}

TEST(WebRequest, ReadsFileUrlsAndPackagePathsWithoutANetwork) {
  TestEngine e;
  // Three bytes of byte-order mark and four letters make the 7 bytes checked at the end. The last
  // hex escape stops at "l" because that is not a hex digit.
  testing_support::WriteFile(e.packageDir() / "File" / "file.txt", "\xEF\xBB\xBFlist");
  const std::string package = e->paths().streamingAssetsPath();
  struct Case {
    std::string url;
    std::string text;
    bool failed;
  } cases[] = {
      {package + "/File/file.txt", "list", false},
      {"file://" + package + "/File/file.txt", "list", false},
      {package + "/File/none.txt", "", true},
      {"file://" + package + "/File/none.txt", "", true},
      {package + "/File", "", true},  // a folder is not a file
      {"gopher://127.0.0.1/", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest r = WebRequest::Get(c.url);
    ASSERT_TRUE(e.StepUntil([&] { return r.isDone(); }));
    EXPECT_EQ(!r.error().empty(), c.failed) << r.error();
    EXPECT_EQ(r.text(), c.text);
  }
  WebRequest r = WebRequest::Get(package + "/File/file.txt");
  ASSERT_TRUE(e.StepUntil([&] { return r.isDone(); }));
  EXPECT_EQ(r.bytes().size(), 7u) << "bytes keep the byte-order mark that text drops";
}

TEST(WebRequest, PostsUrlEncodedAndMultipartForms) {
  TestEngine e;
  TestHttpServer server;
  engine::WWWForm form;
  form.AddField("a", "1");
  form.AddField("b", "x y&z");
  WebRequest plain = WebRequest::Post(server.url("/post"), form);
  engine::WWWForm upload;
  upload.AddField("name", "42_0_a.bin");
  // Binary data turns the form into a multipart upload; the form above has only fields and goes
  // out URL-encoded.
  upload.AddBinaryData("file", {0, 1, 2, 255});
  WebRequest multi = WebRequest::Post(server.url("/upload"), upload);
  ASSERT_TRUE(e.StepUntil([&] { return plain.isDone() && multi.isDone(); }));
  EXPECT_EQ(plain.error(), "");
  EXPECT_EQ(plain.text(), "ok");
  auto posted = server.requests("/post");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].method, "POST");
  // A space is sent as %20, not as a plus, and the ampersand as %26 so that it does not begin a
  // new field.
  EXPECT_EQ(posted[0].body, "a=1&b=x%20y%26z");
  EXPECT_EQ(posted[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(posted[0].fields.find("b")->second, "x y&z");
  auto uploaded = server.requests("/upload");
  ASSERT_EQ(uploaded.size(), 1u);
  // rfind from position 0 tests for a prefix, since the multipart boundary follows the type.
  EXPECT_EQ(uploaded[0].contentType.rfind("multipart/form-data", 0), 0u);
  EXPECT_EQ(uploaded[0].fields.find("name")->second, "42_0_a.bin");
  // The length is given because the data begins with a zero byte, at which a plain C string would
  // end.
  EXPECT_EQ(uploaded[0].files.find("file")->second, std::string("\0\1\2\xFF", 4));
  // No file name was passed to AddBinaryData, yet the upload carries one.
  EXPECT_EQ(uploaded[0].fileNames.find("file")->second, "file.dat");
}

TEST(WebRequest, ATaskAwaitsItAndAbortEndsItAtOnce) {
  TestEngine e;
  TestHttpServer server;
  server.Serve("/slow", Pattern(1000));
  server.SetFault("/slow", {.stallAfterBytes = 10, .stallMs = 20000});
  server.Serve("/fast", "quick");
  auto& object = e->scene().CreateObject("holder");
  auto& component = object.AddComponent<engine::Component>();
  std::string seen;
  // The coroutine takes its inputs as parameters, which are stored in its frame. Captures would
  // live in the temporary lambda, which is gone by the time the task resumes. The string behind
  // the pointer must outlive the task.
  component.StartTask([](std::string url, std::string* out) -> engine::Task {
    WebRequest r = WebRequest::Get(url);
    co_await r;
    *out = r.text();
  }(server.url("/fast"), &seen));
  ASSERT_TRUE(e.StepUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, "quick");

  WebRequest slow = WebRequest::Get(server.url("/slow"));
  // Waits until the transfer is truly under way and held by the server, so that Abort meets a
  // request in progress.
  ASSERT_TRUE(e.StepUntil([&] { return slow.bytesReceived() == 10; }));
  EXPECT_FALSE(slow.isDone());
  slow.Abort();
  // Abort takes effect without a step; the client's own count is checked only after two more.
  EXPECT_TRUE(slow.isDone());
  EXPECT_EQ(slow.error(), "aborted");
  e.Step(2);
  EXPECT_EQ(e->webRequests().activeCount(), 0u);
  // Lets the server go on now and not after the full 20 seconds.
  server.ReleaseStalls();
}

TEST(WebRequest, RefusesAnAnswerLargerThanItsLimit) {
  TestEngine e;
  TestHttpServer server;
  server.Serve("/1000", Pattern(1000));
  server.Serve("/1001", Pattern(1001));
  e->webRequests().SetBodyLimit(1000);
  const struct {
    std::string path;
    bool chunked;
    uint64_t limit;  // of the request; 0: the client's
    bool failed;
  } cases[] = {
      {"/1000", false, 0, false}, {"/1000", true, 0, false},  {"/1001", false, 0, true},
      {"/1001", true, 0, true},   {"/1001", false, 2000, false}, {"/1000", true, 999, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + (c.chunked ? " chunked" : "") + " limit " + std::to_string(c.limit));
    server.SetFault(c.path, {.chunked = c.chunked});
    WebRequest r = WebRequest::Get(server.url(c.path), c.limit);
    ASSERT_TRUE(e.StepUntil([&] { return r.isDone(); }));
    if (c.failed) {
      EXPECT_EQ(r.error(), "the answer is larger than " + std::to_string(c.limit ? c.limit : 1000) + " bytes");
      // A refused answer leaves no partial body.
      EXPECT_TRUE(r.bytes().empty());
    } else {
      EXPECT_EQ(r.error(), "");
      EXPECT_TRUE(Text(r.bytes()) == Pattern(c.path == "/1000" ? 1000 : 1001));
    }
  }
}

// A large answer is received into memory that never moves: one buffer of the announced length,
// or pieces joined off the main thread when no length was announced.
TEST(WebRequest, ReceivesALargeAnswerWithoutMovingWhatArrived) {
  TestEngine e;
  TestHttpServer server;
  const std::string body = Pattern(3 << 20);
  server.Serve("/big", body);
  for (bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "with a length");
    // The stall holds the transfer at 100000 of 3145728 bytes, which gives the test time to note
    // where the buffer lies.
    server.SetFault("/big", {.stallAfterBytes = 100000, .stallMs = 60000, .chunked = chunked});
    WebRequest r = WebRequest::Get(server.url("/big"));
    ASSERT_TRUE(e.StepUntil([&] { return r.bytesReceived() >= 100000; }));
    const uint8_t* first = r.bytes().data();
    // The count runs on across both passes, hence 1 and then 2. The client can have its bytes
    // before the server has entered the stall, so the release waits for it.
    ASSERT_TRUE(e.StepUntil([&] { return server.stallsBegun() == (chunked ? 2 : 1); }));
    server.ReleaseStalls();
    ASSERT_TRUE(e.StepUntil([&] { return r.isDone(); }));
    EXPECT_EQ(r.error(), "");
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes.
    EXPECT_TRUE(Text(r.bytes()) == body);
    if (!chunked) {
      EXPECT_EQ(r.bytes().data(), first) << "the buffer was moved";
      // A capacity equal to the body shows that the announced length was reserved exactly.
      EXPECT_EQ(r.bytes().capacity(), body.size());
    }
  }
}

TEST(WebRequest, RefusesAServerWhoseCertificateCannotBeVerified) {
  TempDir dir;
  const std::string key = (dir.path() / "key.pem").string();
  const std::string cert = (dir.path() / "cert.pem").string();
  // The certificate is self-signed, so no known authority vouches for it. The test needs the
  // openssl command on the path.
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                              " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // Binding before the thread starts makes the port known in time for the URL.
  int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { tls.listen_after_bind(); });
  {
    TestEngine e;
    WebRequest r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/x");
    // EXPECT and not ASSERT: returning early would destroy a thread that is still joinable, which
    // ends the whole process.
    EXPECT_TRUE(e.StepUntil([&] { return r.isDone(); }));
    EXPECT_NE(r.error(), "");
    EXPECT_EQ(r.text(), "");
  }
  // Makes listen_after_bind return; join would wait forever without it.
  tls.stop();
  serving.join();
}

// The streaming client reads on its own thread; the test takes bytes the way a frame would.
std::string Drain(engine::HttpStream& s, double limitSeconds = 30) {
  // Take adds to the end of the vector, so the pieces build up in order.
  std::vector<uint8_t> out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!s.ended() && std::chrono::steady_clock::now() < deadline) {
    s.Take(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Picks up bytes that came between the loop's last Take and the end of the stream. After the
  // deadline the result may be incomplete, so callers check ended() themselves.
  s.Take(out);
  return Text(out);
}

TEST(HttpStream, HonoursRangesAndTellsWhenTheServerDidNot) {
  TestHttpServer server;
  const std::string body = Pattern(300000);
  server.Serve("/big", body);
  struct Case {
    std::string name;
    int64_t from;
    TestHttpServer::Fault fault;
    long status;
    int64_t rangeStart;
    std::string expected;
    bool failed;
  } cases[] = {
      {"whole", 0, {}, 200, -1, body, false},
      {"from 5000", 5000, {}, 206, 5000, body.substr(5000), false},
      {"range ignored", 5000, {.ignoreRanges = true}, 200, -1, body, false},
      {"error status", 0, {.status = 404}, 404, -1, "", true},
      {"closed early", 0, {.closeAfterBytes = 70000}, 200, -1, body.substr(0, 70000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearFaults();
    server.SetFault("/big", c.fault);
    // The body is several times the 64 KiB buffer limit, so the transfer has to go on while Drain
    // takes bytes.
    engine::HttpStream s(server.url("/big"), {.rangeStart = c.from, .bufferLimit = 64 * 1024});
    std::string got = Drain(s);
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(s.hasResponse());
    EXPECT_EQ(s.response().status, c.status);
    EXPECT_EQ(s.response().rangeStart, c.rangeStart);
    if (!c.failed) {
      // For a range this is the length of the part, 295000, not of the whole file. The failing
      // cases are left out, since a body cut short no longer matches what was announced.
      EXPECT_EQ(s.response().contentLength, static_cast<int64_t>(c.expected.size()));
    }
    EXPECT_EQ(!s.error().empty(), c.failed) << s.error();
    EXPECT_EQ(got.size(), c.expected.size());
    EXPECT_TRUE(got == c.expected);
    // An offset of 0 sends no Range header at all.
    EXPECT_EQ(server.requests("/big").back().range, c.from > 0 ? "bytes=" + std::to_string(c.from) + "-" : "");
  }
}

TEST(HttpStream, CancelEndsAStalledTransferWithoutWaitingForTheServer) {
  TestHttpServer server;
  server.Serve("/stall", Pattern(100000));
  server.SetFault("/stall", {.stallAfterBytes = 1000, .stallMs = 60000});
  auto s = std::make_unique<engine::HttpStream>(server.url("/stall"), engine::HttpStream::Options{});
  std::vector<uint8_t> out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (out.size() < 1000 && std::chrono::steady_clock::now() < deadline) {
    s->Take(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(out.size(), 1000u);
  EXPECT_FALSE(s->ended());
  s->Cancel();
  // The end may come a little after Cancel. Drain waits at most 30 seconds, less than the
  // 60-second stall, so reaching the end shows that the server was not waited for.
  Drain(*s);
  EXPECT_TRUE(s->ended());
  EXPECT_EQ(s->error(), "cancelled");
  server.ReleaseStalls();
}

// The stall time-out is "no new byte for that long": a dribble slower than a byte a second
// that never pauses that long finishes, and a stall ends the stream soon after the time-out.
TEST(HttpStream, EndsOnlyWhenNoByteArrivesForTheStallTime) {
  TestHttpServer server;
  server.Serve("/dribble", "abc");
  // Two pauses of 1.5 s already exceed the 2 s time-out in total, though neither does alone, so a
  // limit on the whole transfer would fail here.
  server.SetFault("/dribble", {.stallEveryBytes = 1, .stallMs = 1500});
  engine::HttpStream dribble(server.url("/dribble"), {.stallSeconds = 2});
  EXPECT_EQ(Drain(dribble), "abc");
  EXPECT_EQ(dribble.error(), "");

  server.Serve("/stall", Pattern(1000));
  server.SetFault("/stall", {.stallAfterBytes = 10, .stallMs = 60000});
  engine::HttpStream stalled(server.url("/stall"), {.stallSeconds = 0.5});
  // Drain gives up after 10 seconds, far short of the 60-second stall, so only the stream's own
  // time-out can have ended it.
  EXPECT_EQ(Drain(stalled, 10).size(), 10u);
  ASSERT_TRUE(stalled.ended());
  EXPECT_EQ(stalled.error(), "no byte for 0.5 s");
  server.ReleaseStalls();
}

TEST(HttpPost, BlocksUntilTheWholeAnswerIsRead) {
  TestHttpServer server;
  server.Serve("/pay", "{\"err_code\":0}");
  auto r = engine::HttpPost::Send(server.url("/pay"), "a=1&b=2", "application/x-www-form-urlencoded");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"err_code\":0}");
  auto posted = server.requests("/pay");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].body, "a=1&b=2");
  // The answer is 14 bytes long, so the last argument, 13, is one too few and the body is dropped
  // entirely.
  r = engine::HttpPost::Send(server.url("/pay"), "a=1", "application/x-www-form-urlencoded", 60, 13);
  EXPECT_EQ(r.error, "the answer is larger than 13 bytes");
  EXPECT_EQ(r.body, "");
  server.SetFault("/pay", {.status = 500});
  r = engine::HttpPost::Send(server.url("/pay"), "a=1", "application/x-www-form-urlencoded");
  // An error status is reported both as a number and as error text.
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.error, "500 Internal Server Error");
}

}  // namespace
