/*
 * Keeps a copy of the engine's log in a file, through a queue between the log and the disk. Start
 * registers a listener, whose messages OnLogMessage turns into entries in waiting_; Flush hands
 * the queue to Write, which empties it once the file has taken everything. Until then entries stay
 * queued up to a limit, and dropped_ counts those lost beyond it. The destructor makes one last
 * write.
 */
#include "host/LogCapture.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/Engine.h"

namespace {
engine::Engine& E() { return engine::Engine::Current(); }
}  // namespace

LogCapture::~LogCapture() {
  engine::Engine* e = engine::Engine::TryCurrent();
  // A zero listener_ means Start never registered, so there is nothing to undo or write.
  if (listener_ == 0 || e == nullptr) return;
  // Draining comes before the removal, so that messages it delivers still reach the listener and
  // join the final write.
  e->log().DrainQueued();
  e->log().RemoveListener(listener_);
  listener_ = 0;
  Write();  // a failure now has no one left to tell
}

std::string LogCapture::FormatEntry(const std::string& text, engine::LogKind kind) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0, so March is 2 and prints as 03.
  return fmt::format("[{:02}-{:02} {:02}:{:02}:{:02}][{}] {}", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, engine::LogKindName(kind), text);
}

void LogCapture::Start() {
  engine::Engine& e = E();
  const std::string data = e.paths().persistentDataPath();
  logPath_ = data + "/log.txt";
  // The listener is in place before the two checks below, so the errors they report are queued for
  // the file too. A second Start keeps the first listener.
  if (listener_ == 0) {
    listener_ = e.log().AddListener([this](const std::string& text, const std::string& trace, engine::LogKind kind) {
      OnLogMessage(text, trace, kind);
    });
  }
  CheckDataArea(data);
  RotateLogs(data);
  // The file says first which program wrote it.
  const std::string& version = e.application().version();
  // Put at the front because the checks above may already have queued errors.
  if (!version.empty()) waiting_.push_front(FormatEntry("outpost " + version, engine::LogKind::Log));
}

void LogCapture::CheckDataArea(const std::string& data) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(data, ec);
  if (!fs::is_directory(data)) {
    E().log().Error(fmt::format("the data area {} cannot be created ({}): nothing is saved, the log included", data,
                                ec ? ec.message() : "a file is in its place"));
    return;
  }
  const fs::path probe = fs::path(data) / ".outpost-write-check";
  std::ofstream out(probe, std::ios::binary | std::ios::trunc);
  // The flush pushes the byte out of the stream's buffer, so a full disk shows here and not only
  // at close. errno is copied next, before close and remove can change it.
  const bool writable = out.is_open() && out.put('\n').flush().good();
  const int error = errno;
  out.close();
  fs::remove(probe, ec);
  if (!writable) {
    E().log().Error(fmt::format("the data area {} cannot be written ({}): nothing is saved, the log included", data,
                                std::strerror(error)));
  }
}

void LogCapture::RotateLogs(const std::string& data) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(logPath_, ec)) return;
  const std::string previous = data + "/log2.txt";
  // Removing a file that does not exist is no error, so the first rotation goes on to the rename.
  fs::remove(previous, ec);
  if (!ec) fs::rename(logPath_, previous, ec);
  if (ec) {
    E().log().Error(fmt::format("the previous log cannot become {} ({}): this run's log goes on after it in {}", previous,
                                ec.message(), logPath_));
  }
}

void LogCapture::OnLogMessage(const std::string& logString, const std::string& stackTrace, engine::LogKind type) {
  waiting_.push_back(FormatEntry(logString, type));
  if (type == engine::LogKind::Error || type == engine::LogKind::Exception) waiting_.push_back(stackTrace);
  // The stack trace counts as an entry of its own: with 10000 waiting, an error makes 10002, the
  // two oldest go and dropped_ grows by 2.
  while (waiting_.size() > kMaxWaiting) {
    waiting_.pop_front();
    ++dropped_;
  }
}

void LogCapture::Flush() {
  if (waiting_.empty() && dropped_ == 0) return;
  if (Write()) {
    failing_ = false;
    return;
  }
  if (failing_) return;
  failing_ = true;
  // Copied before the report, whose own calls may change errno. The report passes through the
  // listener and waits in the queue like other messages.
  const int error = errno;
  E().log().Error(fmt::format("cannot write the log file {} ({}): its lines wait, at most {} of them", logPath_,
                              std::strerror(error), kMaxWaiting));
}

bool LogCapture::Write() {
  namespace fs = std::filesystem;
  if (logPath_.empty() || (waiting_.empty() && dropped_ == 0)) return true;
  std::error_code ec;
  const bool fresh = !fs::exists(logPath_, ec) || fs::file_size(logPath_, ec) == 0;
  // Cleared so that Flush does not report an error left by some earlier call.
  errno = 0;
  std::ofstream out(logPath_, std::ios::binary | std::ios::app);
  if (!out) return false;
  if (fresh) out.write("\xEF\xBB\xBF", 3);  // the byte-order mark starts a new file
  // The dropped entries were older than those still waiting, so their count is written ahead of
  // them.
  if (dropped_ > 0) {
    const std::string line =
        FormatEntry(fmt::format("{} log entries were dropped while the log file could not be written", dropped_),
                    engine::LogKind::Warning);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
  }
  for (const std::string& entry : waiting_) {
    out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
    out.put('\n');
  }
  // Closing flushes what is still buffered, so a late failure shows in the test below. The queue
  // and the count are cleared only after it passes.
  out.close();
  if (!out) return false;
  waiting_.clear();
  dropped_ = 0;
  return true;
}
