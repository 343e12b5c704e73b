#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "engine/LogKind.h"

// The copy of the engine's log in the data area: each message becomes an entry of
// {data}/log.txt ("[MM-dd HH:mm:ss][Kind] text", and the stack trace as a further entry after
// an error), written once a frame; the previous run's file is kept as log2.txt. One per
// engine (engine::Subsystems): it lives until the engine shuts down and writes what is still
// waiting then, so the lines of the last frame and of the shutdown reach the file too.
//
// A file that cannot be written is reported once (and again only after a write has worked in
// between); its entries wait for the next frame, at most kMaxWaiting of them: beyond that the
// oldest go, and one line in their place says how many. Main thread only.
class LogCapture {
 public:
  static constexpr size_t kMaxWaiting = 10000;

  LogCapture() = default;
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Says when the data area cannot be made or written, rotates log.txt to log2.txt and
  // captures every message from then on; the new file's first entry names the program's
  // version ("outpost 0.1.0") when the application has one.
  void Start();
  void OnLogMessage(const std::string& logString, const std::string& stackTrace, engine::LogKind type);
  // Writes the waiting entries, if any; the file is not touched otherwise.
  void Flush();

  const std::string& logPath() const { return logPath_; }
  // Entries not yet written, oldest first.
  const std::deque<std::string>& mWriteTxt() const { return waiting_; }

  // "[MM-dd HH:mm:ss][Kind] text" for a message logged now.
  static std::string FormatEntry(const std::string& text, engine::LogKind kind);

 private:
  void CheckDataArea(const std::string& data);
  void RotateLogs(const std::string& data);
  bool Write();

  std::string logPath_;
  std::deque<std::string> waiting_;
  size_t dropped_ = 0;     // entries dropped since the last write that worked
  bool failing_ = false;   // the last write failed, and was reported
  int listener_ = 0;
};
