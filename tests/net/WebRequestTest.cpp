/*
 * Drives the web request component against a local HTTP server inside a running test engine, first
 * from C++ and at the end from Lua. Most tests start a request, step the engine until the callback
 * has filled a record, then compare that record with what the server received. Requests progress
 * only while frames are stepped, except for the blocking post, which answers before it returns.
 * Form building, parameter parsing and JSON reading are checked directly, without a server. Each
 * test builds its own engine and server, but the component's script instance is static and
 * outlives them unless it is reset.
 */
#include "net/WebRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/ScriptReset.h"
#include "net/lua_net.h"
#include "script/State.h"
#include "script/Table.h"
#include "script/lua_engine.h"
#include "support/LuaTest.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

using NetFrameWork::WeChatLogin;
using NetFrameWork::WeChatPayInfo;
using testing_support::ReadFile;
using testing_support::RunLua;
using testing_support::TestEngine;
using testing_support::TestHttpServer;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// What a callback delivered. The starting tag of -100 is used by no request here, so an untouched
// record cannot pass for an answer.
struct Answer {
  bool called = false;
  bool success = false;
  int32_t tag = -100;
  std::string text;
};

// The callback keeps a reference to the record, so the record must live until the request has
// answered or ended.
NetFrameWork::WebRequest::TextCallback Record(Answer& out) {
  return [&out](bool success, int32_t tag, const std::string& text) { out = {true, success, tag, text}; };
}

// The member order matters: the component is made in the engine's scene, so e must be initialised
// before web.
struct Web {
  TestEngine e;
  TestHttpServer server;
  NetFrameWork::WebRequest& web = e->scene().CreateObject("web").AddComponent<NetFrameWork::WebRequest>();

  bool Wait(const Answer& a) { return e.StepUntil([&] { return a.called; }); }
};

TEST(WebRequest, GetsWithAndWithoutParametersAndPostsTheFieldsAsSent) {
  Web w;
  w.server.Serve("/api", "the answer");
  // The text is cut at "&" and then at "=". A GET carries it as the query, while a POST rebuilds
  // it as form fields: "flag" gets an empty value, "k=v=w" keeps only the first value, the gap in
  // "a=1&&b=x y" becomes a nameless field sent as "=", and the space is escaped as %20.
  const struct {
    std::optional<std::string> data;
    bool post;
    std::string query;  // of a GET
    std::string body;   // of a POST
  } cases[] = {
      {std::nullopt, false, "", ""},
      {"a=1&b=2", false, "a=1&b=2", ""},
      {"", false, "", ""},
      {"a=1&b=2", true, "", "a=1&b=2"},
      {"flag", true, "", "flag="},
      {"k=v=w", true, "", "k=v"},
      {"a=1&&b=x y", true, "", "a=1&=&b=x%20y"},
      {std::nullopt, true, "", ""},
  };
  int32_t tag = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.value_or("(null)") + (c.post ? " POST" : " GET"));
    Answer a;
    ++tag;
    EXPECT_TRUE(w.web.GetData(w.server.url("/api"), Record(a), c.data, tag, c.post));
    // No frame has been stepped since the call, so a callback by now would have run inside GetData
    // itself.
    EXPECT_FALSE(a.called) << "the answer comes in a later frame";
    ASSERT_TRUE(w.Wait(a));
    EXPECT_TRUE(a.success);
    EXPECT_EQ(a.tag, tag);
    EXPECT_EQ(a.text, "the answer");
    // The server keeps the requests of all earlier cases, so the last one belongs to this case.
    const auto sent = w.server.requests("/api").back();
    EXPECT_EQ(sent.method, c.post ? "POST" : "GET");
    EXPECT_EQ(sent.query, c.query);
    if (c.post) {
      EXPECT_EQ(sent.body, c.body);
      EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
    }
  }
  EXPECT_FALSE(w.e.Logged("the answer")) << "answers are not logged";
  // The log holds the status and the size, here the 10 characters of "the answer", in place of the
  // text.
  EXPECT_TRUE(w.e.Logged("WebRequest GET " + w.server.url("/api") + ": 200, 10 bytes"));
  EXPECT_TRUE(w.e.Logged("WebRequest POST " + w.server.url("/api") + ": 200, 10 bytes"));
}

TEST(WebRequest, FailuresReachTheCallbackWithTheErrorTextAndTheTag) {
  Web w;
  w.server.Serve("/a", "secret token");
  std::string refused;
  {
    // This server lives only long enough to hand out its address; once the block ends nothing
    // listens there and a connection is refused.
    TestHttpServer gone;
    refused = gone.url("/a");
  }
  const struct {
    std::string name;
    std::string url;
    TestHttpServer::Fault fault;
    std::string error;  // "" when it is the transport's own text
  } cases[] = {
      {"404", w.server.url("/a"), {.status = 404}, "404 Not Found"},
      {"500", w.server.url("/a"), {.status = 500}, "500 Internal Server Error"},
      {"refused", refused, {}, ""},
  };
  WriteFile(w.e.dataDir() / "clip.amr", "voice");
  for (const auto& c : cases) {
    // Without this the status set for the case before would still apply.
    w.server.ClearFaults();
    w.server.SetFault("/a", c.fault);
    // Kind 0 is a GET, 1 a POST and 2 an upload; all three must report a failure alike, with the
    // negative tag unchanged.
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(c.name + " " + std::to_string(kind));
      Answer a;
      if (kind == 0) w.web.GetData(c.url, Record(a), "x=1", -7, false);
      if (kind == 1) w.web.GetData(c.url, Record(a), "x=1", -7, true);
      if (kind == 2) w.web.UploadWWWData(c.url, 1, Record(a), (w.e.dataDir() / "clip.amr").string(), -7);
      ASSERT_TRUE(w.Wait(a));
      EXPECT_FALSE(a.success);
      EXPECT_EQ(a.tag, -7);
      if (c.error.empty()) {
        EXPECT_NE(a.text, "");
      } else {
        EXPECT_EQ(a.text, c.error);
      }
    }
  }
  EXPECT_TRUE(w.e.Logged("WebRequest GET " + w.server.url("/a") + " failed: 404 Not Found"));
  EXPECT_FALSE(w.e.Logged("secret token"));
}

TEST(WebRequest, ARequestEndsWithTheComponentsSceneObject) {
  Web w;
  w.server.Serve("/slow", "late");
  // The delay keeps the request in flight while the two frames below pass, so the object is
  // destroyed before any answer.
  w.server.SetFault("/slow", {.delayFirstByteMs = 200});
  Answer a;
  w.web.GetData(w.server.url("/slow"), Record(a));
  w.e.Step(2);
  w.e->scene().Destroy(&w.web.sceneObject());
  ASSERT_TRUE(w.e.StepUntil([&] { return w.e->webRequests().activeCount() == 0; }));
  // Two more frames give a callback that was still queued the chance to show itself.
  w.e.Step(2);
  EXPECT_FALSE(a.called);
}

TEST(WebRequest, UploadsAFileAsAMultipartFormWithAlternatingNames) {
  Web w;
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once; the zero and the 0xFF show that the upload is binary.
  const std::string bytes("\0\1voice\xFF", 8);
  WriteFile(w.e.dataDir() / "x" / "a.bin", bytes);
  const std::string path = (w.e.dataDir() / "x" / "a.bin").string();
  // The sent name is made of the id, the voice counter and the file's own name. The counter flips
  // between 0 and 1 after each upload, so three uploads use 0, 1, 0 and leave it at 1.
  for (const char* name : {"42_0_a.bin", "42_1_a.bin", "42_0_a.bin"}) {
    SCOPED_TRACE(name);
    Answer a;
    EXPECT_TRUE(w.web.UploadWWWData(w.server.url("/upload"), 42, Record(a), path, 3));
    ASSERT_TRUE(w.Wait(a));
    EXPECT_TRUE(a.success);
    EXPECT_EQ(a.tag, 3);
    EXPECT_EQ(a.text, "ok");
    const auto sent = w.server.requests("/upload").back();
    EXPECT_EQ(sent.contentType.rfind("multipart/form-data", 0), 0u);
    ASSERT_EQ(sent.fields.count("name"), 1u);
    EXPECT_EQ(sent.fields.find("name")->second, name);
    ASSERT_EQ(sent.files.count("file"), 1u);
    EXPECT_EQ(sent.files.find("file")->second, bytes);
    // The file part has this fixed name; the real one travels in the "name" field.
    EXPECT_EQ(sent.fileNames.find("file")->second, "file.dat");
  }
  EXPECT_EQ(w.web.voice_count, 1);

  // A file that cannot be read is not sent.
  for (std::optional<std::string> missing : std::initializer_list<std::optional<std::string>>{
           (w.e.dataDir() / "none.bin").string(), std::nullopt}) {
    Answer a;
    w.web.UploadWWWData(w.server.url("/upload"), 42, Record(a), missing, 9);
    ASSERT_TRUE(w.Wait(a));
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.tag, 9);
    EXPECT_NE(a.text, "");
  }
  // Still the three uploads from above: both unreadable files failed before anything reached the
  // server.
  EXPECT_EQ(w.server.requests("/upload").size(), 3u);
}

TEST(WebRequest, FetchesAndDeletesTheLocalFileButNeverARemoteOne) {
  Web w;
  w.server.Serve("/v.bin", "remote");
  // The starting values are the opposite of a reported failure, so the checks on success, tag and
  // value pass only if the callback wrote them.
  struct Fetch {
    bool called = false;
    bool success = true;
    int32_t tag = 0;
    float value = -1;
  };
  auto record = [](Fetch& out) {
    return [&out](bool success, int32_t tag, float value) { out = {true, success, tag, value}; };
  };
  const fs::path local = w.e.dataDir() / "d" / "v.bin";
  // Read as a path, "https://127.0.0.1/keep" names a file of the working folder; it is a
  // remote address all the same, and that file stays.
  const fs::path cwd = fs::current_path();
  fs::current_path(w.e.dataDir());
  // The working folder belongs to the whole process, so it is put back even when an ASSERT leaves
  // the test early.
  struct Restore {
    fs::path cwd;
    ~Restore() { fs::current_path(cwd); }
  } restore{cwd};
  // Repeated slashes count as one in a path, so this is the file that the "https" address would
  // name if it were taken for a path.
  const fs::path named = w.e.dataDir() / "https:" / "127.0.0.1" / "keep";
  WriteFile(named, "kept");
  // The order counts: the second case finds no file because the first one had it deleted.
  const struct {
    std::string name;
    std::string url;
    bool exists;   // a local file is there before
    bool failed;   // the fetch fails (and calls back)
    fs::path gone;  // deleted afterwards
  } cases[] = {
      {"local file", local.string(), true, false, local},
      {"missing local file", local.string(), false, true, local},
      {"http", w.server.url("/v.bin"), false, false, {}},
      {"http failure", w.server.url("/none"), false, true, {}},
      {"https", "https://127.0.0.1/keep", false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.exists) WriteFile(local, "local");
    Fetch f;
    EXPECT_TRUE(w.web.GetWWWData(c.url, record(f), std::nullopt, 5));
    w.e.Step(3);
    // A successful fetch makes no callback, so the wait is for the list of active requests to
    // empty.
    ASSERT_TRUE(w.e.StepUntil([&] { return w.e->webRequests().activeCount() == 0; }));
    w.e.Step();
    EXPECT_EQ(f.called, c.failed) << "only failures are reported";
    if (c.failed) {
      EXPECT_FALSE(f.success);
      EXPECT_EQ(f.tag, 5);
      EXPECT_EQ(f.value, 0.0f);
    }
    if (!c.gone.empty()) {
      EXPECT_FALSE(fs::exists(c.gone));
    }
  }
  EXPECT_EQ(ReadFile(named), "kept");
  // Only the "http" case asks for this address; the local file of the same name is read without
  // the server.
  EXPECT_EQ(w.server.requests("/v.bin").size(), 1u);
}

TEST(WebRequest, BuildsFormsAndParameterMaps) {
  auto fields = [](const std::optional<std::string>& text) {
    std::string out;
    const engine::WWWForm form = NetFrameWork::WebRequest::GetRequestWWWForm(text);
    for (const auto& f : form.fields()) out += "[" + f.name + "|" + f.value + "]";
    return out;
  };
  EXPECT_EQ(fields(std::nullopt), "");
  EXPECT_EQ(fields(""), "");
  // A form keeps the order of the text, b before a, unlike the parameter map below, which is
  // sorted by name.
  EXPECT_EQ(fields("b=2&a=1"), "[b|2][a|1]");
  // Every piece between "&" gives a field, even an empty one: "flag" and "x=" have empty values,
  // and the gap gives a field with neither name nor value.
  EXPECT_EQ(fields("flag&k=v=w&&x="), "[flag|][k|v][|][x|]");

  using Params = NetFrameWork::WebRequest::Params;
  EXPECT_EQ(NetFrameWork::WebRequest::GetRequestParams(std::nullopt), std::nullopt);
  EXPECT_EQ(NetFrameWork::WebRequest::GetRequestParams(""), std::nullopt);
  // No text and empty text both give no map at all, whereas a name without "=" is kept with an
  // empty value.
  EXPECT_EQ(NetFrameWork::WebRequest::GetRequestParams("b=2&a=1&f"), (Params{{"a", "1"}, {"b", "2"}, {"f", ""}}));
  // A map holds one value per name, so the second "a" is refused, and the message must quote the
  // name.
  try {
    NetFrameWork::WebRequest::GetRequestParams("a=1&b=2&a=3");
    ADD_FAILURE() << "a repeated name was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"a\""), std::string::npos) << e.what();
  }
}

TEST(WebRequest, PostRequestHoldsTheCallerUntilTheAnswerIsRead) {
  Web w;
  w.server.Serve("/pay", "{\"err_code\":0}");
  Answer a;
  // No frame is stepped here: the answer is both returned and handed to the callback before the
  // call ends. The text is sent as it stands, so "%20" is not escaped a second time.
  EXPECT_EQ(w.web.PostRequest(w.server.url("/pay"), Record(a), "a=1&b=x%20y", 4), "{\"err_code\":0}");
  EXPECT_TRUE(a.called && a.success);
  EXPECT_EQ(a.tag, 4);
  EXPECT_EQ(a.text, "{\"err_code\":0}");
  const auto sent = w.server.requests("/pay").back();
  EXPECT_EQ(sent.body, "a=1&b=x%20y");
  EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");

  // The record is cleared so that the first answer cannot satisfy the checks on the second call.
  a = {};
  EXPECT_EQ(w.web.PostRequest(w.server.url("/pay"), Record(a), std::nullopt, 6), "");
  EXPECT_TRUE(a.called);
  EXPECT_FALSE(a.success);
  EXPECT_EQ(a.tag, 6);
  EXPECT_EQ(a.text, "");
  EXPECT_EQ(w.server.requests("/pay").size(), 1u) << "nothing sent for a null parameter";

  // Text outside ASCII is refused with an exception. The callback may be null, and a failed
  // request such as the 500 below throws too.
  EXPECT_THROW(w.web.PostRequest(w.server.url("/pay"), nullptr, "name=\xE5\x9C\xB0", 0), std::invalid_argument);
  w.server.SetFault("/pay", {.status = 500});
  EXPECT_THROW(w.web.PostRequest(w.server.url("/pay"), nullptr, "a=1", 0), std::runtime_error);
}

TEST(WebRequest, ReadsTheRecordsFromJsonKeepingDefaultsForAbsentMembers) {
  // Members the record does not know, like "extra", are skipped, whatever their type.
  const WeChatLogin login = WeChatLogin::FromJson(R"({"errcode": "0", "extra": [1, 2]})");
  EXPECT_EQ(login.errcode, "0");
  EXPECT_EQ(login.errmsg, "");
  EXPECT_EQ(login.login_str, "");
  const WeChatLogin full = WeChatLogin::FromJson(
      R"({"errcode": "0", "errmsg": "ok", "login_str": "s", "login_sign": "g", "errmsg2": 1})");
  EXPECT_EQ(full.errmsg, "ok");
  EXPECT_EQ(full.login_str, "s");
  EXPECT_EQ(full.login_sign, "g");
  EXPECT_EQ(WeChatLogin::FromJson("{}").errcode, "-1");
  // A null member counts as absent, so the default "-1" stays.
  EXPECT_EQ(WeChatLogin::FromJson(R"({"errcode": null})").errcode, "-1");

  const WeChatPayInfo pay = WeChatPayInfo::FromJson(R"({"err_code": 7, "pay_param": "p=1"})");
  EXPECT_EQ(pay.err_code, 7);
  EXPECT_EQ(pay.pay_param, "p=1");
  EXPECT_EQ(pay.err_msg, "");
  EXPECT_EQ(WeChatPayInfo::FromJson("{}").err_code, -1);
  // The lowest 32-bit value still fits; 2147483648 in the table below is one above the highest and
  // is refused.
  EXPECT_EQ(WeChatPayInfo::FromJson(R"({"err_code": -2147483648})").err_code, INT32_MIN);

  // Messages show a wrong number by its value, but a string, object or array by its type alone.
  const struct {
    std::string json;
    bool login;
    std::string error;
  } bad[] = {
      {R"({"errcode": 0})", true, "WeChatLogin: \"errcode\" must be a string, not 0"},
      {R"({"login_sign": {}})", true, "WeChatLogin: \"login_sign\" must be a string, not object"},
      {R"({"err_code": "0"})", false, "WeChatPayInfo: \"err_code\" must be an integer, not string"},
      {R"({"err_code": 1.5})", false, "WeChatPayInfo: \"err_code\" must be an integer, not 1.5"},
      {R"({"err_code": 2147483648})", false, "WeChatPayInfo: \"err_code\" must be a 32-bit integer, not 2147483648"},
      {R"([1])", true, "WeChatLogin: the JSON text is array, not an object"},
      {R"({"errcode": )", true, "WeChatLogin: the text is not JSON"},
      {"", false, "WeChatPayInfo: the text is not JSON"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.json);
    try {
      if (c.login) {
        WeChatLogin::FromJson(c.json);
      } else {
        WeChatPayInfo::FromJson(c.json);
      }
      // Reached only when nothing was thrown; an exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(WebRequest, ScriptsMakeTheComponentAndCallItUnderItsNames) {
  Web w;
  w.server.Serve("/login", R"({"errcode": "0", "login_str": "s"})");
  script::State lua;
  script::RegisterEngine(lua);
  RegisterLuaNet(lua);
  lua.Globals().Set("URL", w.server.url("/login"));
  // The two GetData calls only start their requests; their callbacks fill the answers table later,
  // while the engine is stepped. The script clears Instance and sets it again at its end, because
  // the second script and the reset check need it.
  ASSERT_EQ(RunLua(lua, R"(
    local W = NetFrameWork.WebRequest
    assert(W.Instance == nil, "the host sets no instance")
    W.Instance = engine.CreateObject("web"):AddComponent(W)
    assert(W.Instance.voice_count == 0)
    answers = {}
    assert(W.Instance:GetData(URL, function(ok, tag, text) answers.post = {ok, tag, text} end) == true)
    W.Instance:GetData(URL, function(ok, tag, text) answers.get = {ok, tag, text} end, "a=1", 7, false)
    local ok, err = pcall(W.Instance.GetLogin, W.Instance, '{"errcode": 0}')
    assert(not ok and err:find('WeChatLogin: "errcode" must be a string, not 0', 1, true), err)
    ok, err = pcall(W.Instance.GetPayInfo, W.Instance, "not json")
    assert(not ok and err:find("WeChatPayInfo: the text is not JSON", 1, true), err)
    local pay = W.Instance:GetPayInfo('{"err_code": 3}')
    assert(pay.err_code == 3 and pay.pay_param == "" and pay.err_msg == "")
    assert(NetFrameWork.WeChatLogin().errcode == "-1")
    assert(W.Instance:GetAudioClip() == nil)
    assert(W.Instance.gameObject:GetComponent(W) == W.Instance)
    W.Instance = nil
    assert(W.Instance == nil)
    W.Instance = engine.Find("web"):GetComponent(W)
  )"),
            "");
  script::Table answers = lua.Globals().Get<script::Table>("answers");
  // Both entries must be there before the second script reads them, since the requests may finish
  // in either order.
  ASSERT_TRUE(w.e.StepUntil([&] { return answers.Get<script::Table>("post").valid() && answers.Get<script::Table>("get").valid(); }));
  EXPECT_EQ(RunLua(lua, R"(
    assert(answers.post[1] == true and answers.post[2] == 0, "a call with the address and the callback posts, tag 0")
    local login = NetFrameWork.WebRequest.Instance:GetLogin(answers.post[3])
    assert(login.errcode == "0" and login.login_str == "s" and login.errmsg == "" and login.login_sign == "")
    assert(answers.get[1] == true and answers.get[2] == 7)
  )"),
            "");
  // Keyed by method, so the comparison does not depend on which request arrived first.
  std::multimap<std::string, std::string> sent;  // method -> query
  for (const auto& r : w.server.requests("/login")) sent.emplace(r.method, r.query);
  EXPECT_EQ(sent, (std::multimap<std::string, std::string>{{"GET", "a=1"}, {"POST", ""}}));
  EXPECT_FALSE(NetFrameWork::WebRequest::Instance.IsNone());
  engine::ScriptReset::Run();  // what a restart of the Lua state runs
  EXPECT_TRUE(NetFrameWork::WebRequest::Instance.IsNone());
}

}  // namespace
