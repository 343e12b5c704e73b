#pragma once
#include <string>
#include <string_view>

// The logging facade of the network layer and the platform bridge. Every call writes one
// message of the kind Log to the engine's log; the caller's tag is not written anywhere.
class LogSystem {
 public:
  static LogSystem& Instance();

  bool Open() const { return m_bOpen; }
  void SetOpen(bool open) { m_bOpen = open; }

  void Log(std::string_view info, std::string_view mode = {}) const;
  // Logged at the information level as well: callers use it for failures that the game
  // recovers from, and the log file shows them as ordinary lines.
  void LogError(std::string_view info, std::string_view mode = {}) const;
  void AssertLog(bool assert, std::string_view info, std::string_view mode = {}) const;

 private:
  LogSystem() = default;
  bool m_bOpen = false;
};
