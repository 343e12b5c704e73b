#pragma once
#include <cstdint>
#include <memory>
#include <string>

// What the platform facade asks of the phone: one call per static method of the game's
// Android activity, with the arguments the activity takes (a callback is the name of the
// facade's method that the native side calls later with its answer). Bridge_android makes the
// calls on the Java VM; DesktopPlatform answers them on a desktop without one.
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;

  // For the start-up log line.
  virtual std::string name() const = 0;

  virtual std::string getUUID() = 0;
  virtual void thirdPartyConfig(int32_t thirdparty, const std::string& config) = 0;
  virtual bool isPlatformInstalled(int32_t thirdparty) = 0;
  virtual void thirdPartyLogin(int32_t thirdparty, const std::string& callback) = 0;
  virtual void shareToTarget(int32_t target, const std::string& title, const std::string& content, const std::string& url,
                             const std::string& img, const std::string& imgOnly, const std::string& callback) = 0;
  virtual void thirdPartyPay(int32_t thirdparty, const std::string& payparamTab, const std::string& callback) = 0;
  virtual std::string getSignedState(const std::string& callback) = 0;
  virtual std::string getBatteryLevel(const std::string& callback) = 0;
  virtual bool copyToClipboard(const std::string& msg) = 0;
  virtual std::string getClipboard() = 0;
  virtual void requestLocation(const std::string& callback) = 0;
  virtual std::string metersBetweenLocation(const std::string& loParam) = 0;
  virtual void startRecord(const std::string& filename, int32_t sampleRate) = 0;
  virtual void stopRecord() = 0;
  virtual void cancelRecord() = 0;
  virtual void openBrowser(const std::string& url) = 0;
  virtual void AlipayPay(const std::string& info) = 0;
  virtual void AlipayAuth(const std::string& info) = 0;
  virtual bool checkPackInfo(const std::string& packName) = 0;
  virtual void gotoApp(const std::string& packageName, const std::string& param) = 0;
  virtual std::string getStartData() = 0;
  virtual void openVideo(const std::string& url) = 0;
  virtual void openVideo(const std::string& url, int32_t screenMode) = 0;
  // Hands a downloaded application package to the system's installer; false on any failure.
  virtual bool InstallBundle(const std::string& path) = 0;
  virtual bool InstallApk(const std::string& path) = 0;

  // The backend of this run, chosen once at start-up: Bridge_android when a Java VM runs in
  // the process, DesktopPlatform otherwise. The desktop's answers go to the methods of the
  // scene object named `answerObject`, where the Java side's would.
  static std::shared_ptr<PlatformBackend> Choose(const std::string& answerObject);
};
