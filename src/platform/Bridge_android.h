#pragma once
#include <string>

#include "platform/PlatformBackend.h"

// The facade's way to the phone: each call makes an object of the game's activity class with
// its no-argument constructor (a new one every time) and calls the class's static method of
// the same name through the engine's Java bridge. A Java error comes back as
// engine::JavaError, so it reaches the calling script, except from the package install, which
// reports any failure as false.
class Bridge_android : public PlatformBackend {
 public:
  // The Java class of the game's activity; set from the settings at start-up.
  static std::string activity_name;

  std::string name() const override { return "Bridge_android (" + activity_name + " on the Java VM)"; }

  std::string getUUID() override;
  void thirdPartyConfig(int32_t thirdparty, const std::string& config) override;
  bool isPlatformInstalled(int32_t thirdparty) override;
  void thirdPartyLogin(int32_t thirdparty, const std::string& callback) override;
  void shareToTarget(int32_t target, const std::string& title, const std::string& content, const std::string& url,
                     const std::string& img, const std::string& imgOnly, const std::string& callback) override;
  void thirdPartyPay(int32_t thirdparty, const std::string& payparamTab, const std::string& callback) override;
  std::string getSignedState(const std::string& callback) override;
  std::string getBatteryLevel(const std::string& callback) override;
  bool copyToClipboard(const std::string& msg) override;
  std::string getClipboard() override;
  void requestLocation(const std::string& callback) override;
  std::string metersBetweenLocation(const std::string& loParam) override;
  void startRecord(const std::string& filename, int32_t sampleRate) override;
  void stopRecord() override;
  void cancelRecord() override;
  void openBrowser(const std::string& url) override;
  void AlipayPay(const std::string& info) override;
  void AlipayAuth(const std::string& info) override;
  bool checkPackInfo(const std::string& packName) override;
  void gotoApp(const std::string& packageName, const std::string& param) override;
  std::string getStartData() override;
  void openVideo(const std::string& url) override;
  void openVideo(const std::string& url, int32_t screenMode) override;
  // Android's package installer through an intent and the application's file provider.
  bool InstallBundle(const std::string& path) override;
  // The activity's own "InstallApk" (path); true once it returns.
  bool InstallApk(const std::string& path) override;

 private:
  template <class R = void, class... A>
  static R Call(const char* method, const char* signature, const A&... args);
};
