#pragma once
#include <optional>
#include <string>

#include "platform/PlatformBackend.h"

// The facade's answers on a desktop, where no Java VM runs: the clipboard, the browser and
// the battery through SDL, a machine id that stays the same on this machine, no start data,
// no outside services or other applications. A request whose service a desktop does not have
// (login, sharing, payment, signed state, location, recording) is answered through its
// callback method with the text kUnavailable in the next frame, as the native side would
// answer it later.
class DesktopPlatform : public PlatformBackend {
 public:
  static constexpr const char* kUnavailable = "unavailable";

  // Answers go to the methods of the scene object named `answerObject`.
  explicit DesktopPlatform(std::string answerObject);
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  std::string name() const override { return "desktop (no Java VM)"; }

  // A version-4-shaped UUID made from an HMAC-SHA256 of the system's machine id, keyed for
  // this program, so the raw id never leaves the machine; where the system has none, a random
  // one kept in the data area ("machine_id.txt").
  std::string getUUID() override;
  void thirdPartyConfig(int32_t thirdparty, const std::string& config) override;
  bool isPlatformInstalled(int32_t thirdparty) override;
  void thirdPartyLogin(int32_t thirdparty, const std::string& callback) override;
  void shareToTarget(int32_t target, const std::string& title, const std::string& content, const std::string& url,
                     const std::string& img, const std::string& imgOnly, const std::string& callback) override;
  void thirdPartyPay(int32_t thirdparty, const std::string& payparamTab, const std::string& callback) override;
  std::string getSignedState(const std::string& callback) override;
  // The charge in percent, "0" to "100"; "100" on a machine without a battery (it runs on
  // mains power) and "-1" when SDL cannot tell. The callback gets the same text.
  std::string getBatteryLevel(const std::string& callback) override;
  bool copyToClipboard(const std::string& msg) override;
  std::string getClipboard() override;
  void requestLocation(const std::string& callback) override;
  std::string metersBetweenLocation(const std::string& loParam) override;
  void startRecord(const std::string& filename, int32_t sampleRate) override;
  void stopRecord() override;
  void cancelRecord() override;
  // http and https addresses open in the desktop's browser; any other address is refused.
  void openBrowser(const std::string& url) override;
  void AlipayPay(const std::string& info) override;
  void AlipayAuth(const std::string& info) override;
  bool checkPackInfo(const std::string& packName) override;
  void gotoApp(const std::string& packageName, const std::string& param) override;
  std::string getStartData() override;
  void openVideo(const std::string& url) override;
  void openVideo(const std::string& url, int32_t screenMode) override;
  bool InstallBundle(const std::string& path) override;
  bool InstallApk(const std::string& path) override;

 private:
  void AnswerNextFrame(const std::string& method, const std::string& text) const;
  void OpenAddress(const char* operation, const std::string& url) const;
  // SDL's clipboard needs its video subsystem; started on first use when nothing else has.
  bool VideoReady();

  std::string answerObject_;
  std::optional<std::string> machineId_;
  bool videoStarted_ = false;
};
