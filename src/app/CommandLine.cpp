/*
 * Turns the program's arguments into a CommandLine, or into an error text and no value.
 * ParseCommandLine walks the list once from left to right: an option with a value takes the
 * following argument through a local lambda, and numbers pass through ParseNumber and a range
 * check. Rules that tie two options together wait until the walk is over, so the options may come
 * in either order. Usage, VersionText and the parser follow the same OUTPOST_DEVELOPMENT switch;
 * without it, --scripts and --watch are refused as unknown options.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "script/Lua.h"

namespace app {

namespace {
// Accepts the text only when the number uses all of it: for "12x" from_chars reads 12 and stops at
// the x, so ptr is not end and the result is false. `out` may have been changed by then, so a
// caller must give up on false, as the ones below do. An empty text fails through ec.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

const char* Version() { return OUTPOST_VERSION; }

std::string VersionText() {
  std::string text = std::string("outpost ") + Version() + " (" + LUA_RELEASE;
  if (HasDevelopmentMode()) text += "; development build: --scripts, --watch";
  return text + ")";
}

bool HasDevelopmentMode() {
#ifdef OUTPOST_DEVELOPMENT
  return true;
#else
  return false;
#endif
}

const char* Usage() {
  return "usage: outpost [options]\n"
         "  --package DIR      the package area (default: \"package\" beside the program)\n"
         "  --data DIR         the data area (default: the per-user folder)\n"
         "  --headless         no window, even when a display is available\n"
         "  --java CLASSPATH   start a Java VM on this class path (the engine's classes and the\n"
         "                     game's activity); the platform services then call the activity\n"
         "  --frames N         stop after N frames\n"
         "  --fixed-dt SECONDS every frame lasts exactly this long (deterministic runs)\n"
         "  --screenshot FILE  save the picture of frame N (--screenshot-frame, 120 by default) as a\n"
         "                     PNG file, then stop\n"
         "  --screenshot-frame N  the frame --screenshot saves\n"
#ifdef OUTPOST_DEVELOPMENT
         "  --scripts DIR      run the game's Lua from plain files below DIR (main/lua/main.lua for\n"
         "                     main/lua/main) instead of the archives\n"
         "  --watch            with --scripts: reload a changed script on the next frame\n"
#endif
         "  --lua-api FILE     write the Lua language server's definitions of the script API, then stop\n"
         "  --lua-reference FILE  write the API reference (Markdown), then stop\n"
         "  --version          the version of this program\n"
         "  --help             this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      // Stepping `i` here keeps the loop from reading the value as an option of its own.
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--package" || a == "--data" || a == "--java" || a == "--lua-api" || a == "--lua-reference" ||
               a == "--screenshot") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      // The last branch takes whatever the others do not name, so an option added to the condition
      // above needs a branch here too, or its value lands in `screenshot`.
      std::string& target = a == "--package"         ? cl.packagePath
                            : a == "--data"          ? cl.dataPath
                            : a == "--java"          ? cl.javaClassPath
                            : a == "--lua-api"       ? cl.luaApiPath
                            : a == "--lua-reference" ? cl.luaReferencePath
                                                     : cl.screenshot;
      target = *v;
    } else if (a == "--screenshot-frame") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      // Zero is refused because it is the field's default and stands for "not given" in the checks
      // after the loop.
      if (!ParseNumber(*v, cl.screenshotFrame) || cl.screenshotFrame < 1) {
        error = "--screenshot-frame takes a frame number from 1, not \"" + *v + "\"";
        return std::nullopt;
      }
#ifdef OUTPOST_DEVELOPMENT
    } else if (a == "--scripts") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      cl.scriptsPath = *v;
    } else if (a == "--watch") {
      cl.watch = true;
#endif
    } else if (a == "--frames") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      // Negative numbers are refused since -1 means "until quit"; 0 is valid and runs no frame.
      if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
        error = "--frames takes a whole number of frames, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--fixed-dt") {
      const std::string* v = value();
      if (v == nullptr) return std::nullopt;
      // Written as !(x > 0) so that a NaN, which from_chars can read, is refused: x <= 0 would be
      // false for it. Infinity fails the upper bound, while 10 itself passes.
      if (!ParseNumber(*v, cl.fixedDelta) || !(cl.fixedDelta > 0) || cl.fixedDelta > 10) {
        error = "--fixed-dt takes seconds between 0 and 10, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (cl.screenshotFrame > 0 && cl.screenshot.empty()) {
    error = "--screenshot-frame needs --screenshot FILE";
    return std::nullopt;
  }
  // The default is set only when a picture is wanted; otherwise the field stays 0, which matches
  // no frame in the main loop, where frames count from 1.
  if (!cl.screenshot.empty() && cl.screenshotFrame == 0) cl.screenshotFrame = 120;
  if (cl.watch && cl.scriptsPath.empty()) {
    error = "--watch needs --scripts DIR: only plain script files are watched";
    return std::nullopt;
  }
  return cl;
}

}  // namespace app
