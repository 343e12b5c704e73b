/*
 * Answers platform requests from SDL, OpenSSL and the file system where a desktop has something to
 * offer, and with fixed replies elsewhere. Replies meant for a callback go through
 * AnswerNextFrame, which queues a message to the scene object, so the caller gets control back
 * before its callback runs. Signed state and battery level are also returned directly. Two things
 * are kept between calls: the machine id once it is worked out, and whether this object started
 * SDL's video subsystem, which the destructor then has to release.
 */
#include "platform/DesktopPlatform.h"

#include <SDL.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "common/LogSystem.h"
#include "engine/Engine.h"
#include "platform/MultiPlatform.h"

namespace {

constexpr const char* kTag = "DesktopPlatform";
// Keys the machine id for this program, so other programs hashing the same id get other ids.
constexpr std::string_view kIdPurpose = "outpost PlatformWork.MultiPlatform.getMachineId";

// Accepts 16 bytes written as 32 hex digits without dashes, in either case. An empty line or a
// placeholder word fails, which sends the callers on to their next source. The unsigned char
// parameter matters because isxdigit is undefined for negative values.
bool IsHexId(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A missing or unreadable file gives an empty string and no exception, which IsHexId then rejects.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The system's machine id (systemd's, or D-Bus's on older systems), or "" when there is none.
std::string SystemMachineId() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (std::string id = FirstLine(file); IsHexId(id)) return id;
  }
  return {};
}

// A random id made once and kept in the data area.
std::string KeptMachineId() {
  const std::filesystem::path file = std::filesystem::path(engine::Engine::Current().paths().persistentDataPath()) / "machine_id.txt";
  // A missing or damaged file falls through to a new id, which then replaces the file's content.
  if (std::string id = FirstLine(file); IsHexId(id)) return id;
  std::random_device device;
  std::string id;
  // Sixteen rounds of one byte, each padded to two digits (10 becomes "0a"), give the 32
  // characters IsHexId asks for on the next start.
  for (int i = 0; i < 16; ++i) id += fmt::format("{:02x}", device() & 0xFF);
  // The temporary stream closes at the end of this statement. If the write fails, the id still
  // serves this run through machineId_.
  std::ofstream(file, std::ios::trunc) << id << '\n';
  return id;
}

// The machine id is the HMAC key and kIdPurpose the message, so equal ids give equal results. Of
// the 32 digest bytes only the first 16 are used. Changing kIdPurpose would change the id of every
// machine.
std::string AsUuid(std::string_view key) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(kIdPurpose.data()),
       kIdPurpose.size(), digest.data(), &size);
  // Only the marked bits change: 0xA7 in byte 6 becomes 0x47, and 0xC5 in byte 8 becomes 0x85.
  digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x40);  // version 4
  digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string hex;
  for (int i = 0; i < 16; ++i) hex += fmt::format("{:02x}", digest[static_cast<size_t>(i)]);
  // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12, which makes 36 characters with the
  // dashes.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

bool IsWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::string answerObject) : answerObject_(std::move(answerObject)) {}

DesktopPlatform::~DesktopPlatform() {
  // SDL counts the starts of a subsystem, so only the start made by VideoReady is given back.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopPlatform::AnswerNextFrame(const std::string& method, const std::string& text) const {
  // An empty name means that the caller wants no answer.
  if (method.empty()) return;
  engine::Engine& e = engine::Engine::Current();
  // Posted work runs at the start of the next frame; the message it sends reaches the facade
  // at that frame's end, where the Java side's answers arrive.
  e.mainQueue().Post([&e, object = answerObject_, method, text] { e.nativeMessages().Send(object, method, text); });
}

bool DesktopPlatform::VideoReady() {
  // A subsystem started elsewhere is used as it is, and videoStarted_ stays false so the
  // destructor leaves it alone.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogSystem::Instance().Log(std::string("the clipboard needs a display: ") + SDL_GetError(), kTag);
    return false;
  }
  videoStarted_ = true;
  return true;
}

void DesktopPlatform::OpenAddress(const char* operation, const std::string& url) const {
  if (!IsWebAddress(url)) {
    LogSystem::Instance().Log(std::string(operation) + ": only http and https addresses are opened", kTag);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogSystem::Instance().Log(std::string(operation) + " failed: " + SDL_GetError(), kTag);
  }
}

std::string DesktopPlatform::getUUID() {
  // Worked out on the first call only, so later calls neither read files nor hash.
  if (!machineId_) {
    std::string id = SystemMachineId();
    machineId_ = AsUuid(id.empty() ? KeptMachineId() : id);
  }
  return *machineId_;
}

void DesktopPlatform::thirdPartyConfig(int32_t, const std::string&) {}
bool DesktopPlatform::isPlatformInstalled(int32_t) { return false; }

void DesktopPlatform::thirdPartyLogin(int32_t, const std::string& callback) { AnswerNextFrame(callback, kUnavailable); }

void DesktopPlatform::shareToTarget(int32_t, const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&, const std::string& callback) {
  AnswerNextFrame(callback, kUnavailable);
}

void DesktopPlatform::thirdPartyPay(int32_t, const std::string&, const std::string& callback) {
  AnswerNextFrame(callback, kUnavailable);
}

std::string DesktopPlatform::getSignedState(const std::string& callback) {
  AnswerNextFrame(callback, kUnavailable);
  return kUnavailable;
}

std::string DesktopPlatform::getBatteryLevel(const std::string& callback) {
  // Stays at -1 when SDL knows the power state but not the charge.
  int percent = -1;
  std::string level;
  switch (SDL_GetPowerInfo(nullptr, &percent)) {
    case SDL_POWERSTATE_NO_BATTERY: level = "100"; break;
    case SDL_POWERSTATE_UNKNOWN: level = "-1"; break;
    // A full battery of unknown charge counts as 100.
    case SDL_POWERSTATE_CHARGED: level = percent >= 0 ? std::to_string(percent) : "100"; break;
    // Covers running on battery and charging: 57 gives "57", 104 would give "100", and an unknown
    // charge gives "-1".
    default: level = std::to_string(std::clamp(percent, -1, 100)); break;
  }
  AnswerNextFrame(callback, level);
  return level;
}

bool DesktopPlatform::copyToClipboard(const std::string& msg) {
  // Without a display the second half is not evaluated and the result is false.
  return VideoReady() && SDL_SetClipboardText(msg.c_str()) == 0;
}

std::string DesktopPlatform::getClipboard() {
  if (!VideoReady()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text != nullptr ? text : "";
  // SDL hands over ownership of the buffer, so it is freed once copied; SDL_free accepts null.
  SDL_free(text);
  return out;
}

void DesktopPlatform::requestLocation(const std::string& callback) { AnswerNextFrame(callback, kUnavailable); }
std::string DesktopPlatform::metersBetweenLocation(const std::string&) { return kUnavailable; }

void DesktopPlatform::startRecord(const std::string&, int32_t) {
  // The request carries no callback name, so the answer uses the fixed one that the facade listens
  // for. The two Alipay requests below do the same.
  AnswerNextFrame(PlatformWork::MultiPlatform::kRecordCallback, kUnavailable);
}

void DesktopPlatform::stopRecord() {}
void DesktopPlatform::cancelRecord() {}
void DesktopPlatform::openBrowser(const std::string& url) { OpenAddress("openBrowser", url); }

void DesktopPlatform::AlipayPay(const std::string&) {
  AnswerNextFrame(PlatformWork::MultiPlatform::kAlipayPayCallback, kUnavailable);
}

void DesktopPlatform::AlipayAuth(const std::string&) {
  AnswerNextFrame(PlatformWork::MultiPlatform::kAlipayAuthCallback, kUnavailable);
}

bool DesktopPlatform::checkPackInfo(const std::string&) { return false; }
void DesktopPlatform::gotoApp(const std::string&, const std::string&) {}
std::string DesktopPlatform::getStartData() { return {}; }
void DesktopPlatform::openVideo(const std::string& url) { OpenAddress("openVideo", url); }
// The screen mode is dropped, since a browser tab has no use for it.
void DesktopPlatform::openVideo(const std::string& url, int32_t) { OpenAddress("openVideo", url); }

bool DesktopPlatform::InstallBundle(const std::string&) {
  LogSystem::Instance().Log("InstallBundle: installing an application package needs Android", kTag);
  return false;
}

bool DesktopPlatform::InstallApk(const std::string&) {
  LogSystem::Instance().Log("InstallApk: installing an application package needs Android", kTag);
  return false;
}
