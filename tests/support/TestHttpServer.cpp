#include "support/TestHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {
// The most bytes one call of the body provider writes, so bytesSent_ grows while a large body is
// still on its way.
constexpr size_t kChunk = 16 * 1024;

// "bytes=N-" or "bytes=N-M"; false for anything else (served whole, as servers do).
bool ParseRange(const std::string& header, int64_t size, int64_t& first, int64_t& last) {
  const std::string prefix = "bytes=";
  if (header.compare(0, prefix.size(), prefix) != 0) return false;
  const char* p = header.data() + prefix.size();
  const char* end = header.data() + header.size();
  auto r = std::from_chars(p, end, first);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '-') return false;
  p = r.ptr + 1;
  // An open end means the last byte: for a body of 100 bytes, "bytes=40-" gives 40 to 99.
  last = size - 1;
  if (p != end) {
    r = std::from_chars(p, end, last);
    if (r.ec != std::errc() || r.ptr != end) return false;
    // An end past the body is cut back, so "bytes=40-500" of 100 bytes also gives 40 to 99.
    last = std::min(last, size - 1);
  }
  return true;
}
}  // namespace

TestHttpServer::TestHttpServer(std::filesystem::path root, std::chrono::seconds lifetime)
    : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
  // One request per connection: a stop then never waits for an idle keep-alive connection.
  server_->set_keep_alive_max_count(1);
  server_->set_keep_alive_timeout(1);
  server_->set_read_timeout(5);
  server_->set_write_timeout(5);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  // The warm-up request below is answered here, unrecorded.
  server_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.path != "/.warm-up") return httplib::Server::HandlerResponse::Unhandled;
    res.set_content("", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  // Binding on the caller's thread makes the port known before the listener starts and before
  // url() can be called.
  port_ = server_->bind_to_any_port("127.0.0.1");
  // Thrown before either thread exists, so no joinable thread is destroyed on the way out.
  if (port_ <= 0) throw std::runtime_error("the test HTTP server cannot bind to 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the listener runs would be lost, and the listener would never end.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The first request a server answers is many times slower than the next (under the thread
  // checker, tens of milliseconds), which a test's frame-time time-out could take for a stall.
  httplib::Client("127.0.0.1", port_).Get("/.warm-up");
  watchdog_ = std::thread([this, lifetime] {
    std::unique_lock hold(lock_);
    // False only when the lifetime ran out with stopping_ still unset; an ordinary Stop() ends the
    // wait early and the thread just returns.
    if (!wake_.wait_for(hold, lifetime, [this] { return stopping_; })) {
      // Stop() takes the same mutex, which is not recursive, so it has to be let go first.
      hold.unlock();
      Stop();
    }
  });
}

TestHttpServer::~TestHttpServer() {
  Stop();
  if (watchdog_.joinable()) watchdog_.join();
  if (thread_.joinable()) thread_.join();
}

// Can run more than once, from the watchdog, a test and the destructor. The flag is set under the
// lock so that a thread about to wait cannot miss it, and stalled handlers are woken so that they
// give up now and not after their full stall.
void TestHttpServer::Stop() {
  {
    std::lock_guard hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::Serve(const std::string& path, std::string body) {
  std::lock_guard hold(lock_);
  bodies_[path] = std::move(body);
}

void TestHttpServer::SetFault(const std::string& path, Fault fault) {
  std::lock_guard hold(lock_);
  faults_[path] = fault;
}

void TestHttpServer::ClearFaults() {
  std::lock_guard hold(lock_);
  faults_.clear();
}

// A count and not a flag: each wait compares it with the value it started from, so one release
// ends all waits under way and leaves nothing behind for the next one.
void TestHttpServer::ReleaseStalls() {
  {
    std::lock_guard hold(lock_);
    ++releases_;
  }
  wake_.notify_all();
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
  std::lock_guard hold(lock_);
  return requests_;
}

std::vector<TestHttpServer::Request> TestHttpServer::requests(const std::string& path) const {
  std::lock_guard hold(lock_);
  std::vector<Request> found;
  for (const Request& r : requests_) {
    if (r.path == path) found.push_back(r);
  }
  return found;
}

int64_t TestHttpServer::bytesSent() const {
  std::lock_guard hold(lock_);
  return bytesSent_;
}

// The path's own fault hides the general one, even after its uses have run out. With times = 2 the
// count goes 2, 1, 0 and the third request is answered normally; -1 is never counted down. The
// caller gets a copy, so a later SetFault() does not change an answer already begun.
bool TestHttpServer::TakeFault(const std::string& path, Fault& fault) {
  std::lock_guard hold(lock_);
  auto it = faults_.find(path);
  if (it == faults_.end()) it = faults_.find("");
  if (it == faults_.end() || it->second.times == 0) return false;
  fault = it->second;
  if (it->second.times > 0) --it->second.times;
  return true;
}

bool TestHttpServer::Body(const std::string& path, std::string& body) const {
  {
    std::lock_guard hold(lock_);
    auto it = bodies_.find(path);
    if (it != bodies_.end()) {
      body = it->second;
      return true;
    }
  }
  // Any ".." finds no file, even inside a name such as "a..b".
  if (root_.empty() || path.find("..") != std::string::npos) return false;
  // Without relative_path() the leading slash would make the right side absolute, and joining
  // would drop root_ altogether.
  const std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  body = s.str();
  return true;
}

int64_t TestHttpServer::stallsBegun() const {
  std::lock_guard hold(lock_);
  return stallsBegun_;
}

bool TestHttpServer::WaitStall(int ms) {
  std::unique_lock hold(lock_);
  // Counted under the same lock that reads releases_, so a test that sees the new count and then
  // calls ReleaseStalls() is sure to end this stall.
  ++stallsBegun_;
  const uint64_t releases = releases_;
  wake_.wait_for(hold, std::chrono::milliseconds(ms), [&] { return stopping_ || releases_ != releases; });
  return !stopping_;
}

void TestHttpServer::Handle(const httplib::Request& req, httplib::Response& res) {
  // The ranges are ours to answer (or to ignore); the library must not slice the body again.
  const_cast<httplib::Request&>(req).ranges.clear();
  Request record;
  record.method = req.method;
  record.path = req.path;
  if (size_t q = req.target.find('?'); q != std::string::npos) record.query = req.target.substr(q + 1);
  record.range = req.get_header_value("Range");
  record.contentType = req.get_header_value("Content-Type");
  record.body = req.body;
  if (req.method == "POST") {
    for (const auto& [name, value] : req.params) record.fields.emplace(name, value);
    for (const auto& [name, part] : req.files) {
      // A multipart part without a file name is an ordinary form field; the others keep content
      // and file name under the same key.
      if (part.filename.empty()) {
        record.fields.emplace(name, part.content);
      } else {
        record.files.emplace(name, part.content);
        record.fileNames.emplace(name, part.filename);
      }
    }
  }
  {
    // Recorded before any fault acts, so a test sees a request even while its answer is held back
    // or refused.
    std::lock_guard hold(lock_);
    requests_.push_back(record);
  }

  Fault fault;
  // The result is not needed: when no fault applies, the default values change nothing below.
  TakeFault(req.path, fault);
  if (fault.delayFirstByteMs > 0 && !WaitStall(fault.delayFirstByteMs)) {
    res.status = 503;
    return;
  }
  if (fault.redirectTo != nullptr) {
    res.set_redirect(fault.redirectTo);
    return;
  }
  if (fault.status != 0) {
    res.status = fault.status;
    res.set_content("status " + std::to_string(fault.status), "text/plain");
    return;
  }

  std::string body;
  if (!Body(req.path, body)) {
    if (req.method == "POST") {
      res.set_content("ok", "text/plain");
    } else {
      res.status = 404;
      res.set_content("not found", "text/plain");
    }
    return;
  }
  const int64_t size = static_cast<int64_t>(body.size());
  int64_t first = 0;
  int64_t last = size - 1;
  res.status = 200;
  if (!fault.ignoreRanges && !record.range.empty() && ParseRange(record.range, size, first, last)) {
    if (first >= size || first > last) {
      res.status = 416;
      res.set_header(fault.contentRangeName, "bytes */" + std::to_string(size));
      res.set_content("", "text/plain");
      return;
    }
    // A shift of -8 turns a start of 40 into 32, and the header announces 32, so the answer agrees
    // with itself but not with the request. The clamp keeps at least one byte.
    first = std::clamp<int64_t>(first + fault.rangeShift, 0, last);
    res.status = 206;
    res.set_header(fault.contentRangeName,
                   "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
  }
  // Shared, because the provider runs after Handle() has returned.
  auto slice = std::make_shared<std::string>(body.substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
  if (fault.corrupt) {
    for (char& c : *slice) c = static_cast<char>(c ^ 0x5A);
  }
  if (slice->empty()) {
    // A provider of no bytes would make the library send an endless chunked body.
    res.set_content("", "application/octet-stream");
    return;
  }
  // The body offset of the next stall, -1 for none.
  auto nextStall = std::make_shared<int64_t>(fault.stallAfterBytes >= 0 ? fault.stallAfterBytes : fault.stallEveryBytes);
  // Offsets count from the start of the slice, not of the file. Returning false makes the library
  // give up the answer and drop the connection.
  auto send = [this, slice, nextStall, fault](size_t offset, size_t length, httplib::DataSink& sink) {
    if (fault.closeAfterBytes >= 0 && offset >= static_cast<size_t>(fault.closeAfterBytes)) return false;
    // With stallEveryBytes = 1000 alone, the call at offset 1000 moves the next stall to 2000
    // before it waits, so it does not stall twice at one place.
    if (*nextStall >= 0 && offset >= static_cast<size_t>(*nextStall)) {
      *nextStall = fault.stallEveryBytes > 0 ? static_cast<int64_t>(offset) + fault.stallEveryBytes : -1;
      if (!WaitStall(fault.stallMs)) return false;
    }
    size_t end = offset + std::min(length, kChunk);
    // Pieces end exactly at the next stall or close. With closeAfterBytes = 20000, the calls send
    // 16384 and 3616 bytes, and the third one closes.
    for (int64_t at : {fault.closeAfterBytes, *nextStall}) {
      if (at >= 0 && static_cast<size_t>(at) > offset && static_cast<size_t>(at) < end) end = static_cast<size_t>(at);
    }
    if (!sink.write(slice->data() + offset, end - offset)) return false;
    std::lock_guard hold(lock_);
    bytesSent_ += static_cast<int64_t>(end - offset);
    return true;
  };
  if (fault.chunked) {
    res.set_chunked_content_provider("application/octet-stream", [slice, send](size_t offset, httplib::DataSink& sink) {
      // With no length announced, only done() tells the client that the body is complete.
      if (offset >= slice->size()) {
        sink.done();
        return true;
      }
      return send(offset, slice->size() - offset, sink);
    });
  } else {
    res.set_content_provider(slice->size(), "application/octet-stream", send);
  }
}

}  // namespace testing_support
