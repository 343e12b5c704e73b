#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "platform/AMAPConfig.h"
#include "platform/PlatformBackend.h"
#include "platform/WeChatConfig.h"

namespace engine {
class SceneObject;
}
struct PlatformSettings;

namespace PlatformWork {

// The scripts' one way to the phone's services. Each request goes to the backend (the game's
// Android activity through Bridge_android, or the desktop's answers); an answer that comes
// later arrives as a native message to one of the callback methods below, on this
// component's scene object, and goes to the script function kept for that kind of request.
// Each kind keeps at most one: a new request replaces it, and a one-shot kind drops it once
// answered.
class MultiPlatform : public engine::Component {
 public:
  using Callback = std::function<void(const std::string&)>;

  static constexpr const char* PLATFORM_NAME = "PLATFORM";
  // The callback methods whose names the facade does not pass to the native side.
  static constexpr const char* kRecordCallback = "g_NativeRecord";
  static constexpr const char* kAlipayPayCallback = "alipayPayCallback";
  static constexpr const char* kAlipayAuthCallback = "alipayAuthCallback";

  static std::shared_ptr<WeChatConfig> WeChat;
  static std::shared_ptr<AMAPConfig> amapCfg;
  static engine::ObjectRef<MultiPlatform> Instance;

  explicit MultiPlatform(std::shared_ptr<PlatformBackend> backend);

  // The start-up step: the facade of the camera's object becomes Instance, and its backend is
  // logged.
  static void Bind(engine::SceneObject& camera);
  // The settings' platform section: the activity's class, WeChat's AppID and the map keys.
  static void Configure(const PlatformSettings& settings);

  // Service codes; the scene may give them other values, and requests compare against those
  // of Instance.
  int32_t WECHAT = 0;
  int32_t WECHAT_CIRCLE = 1;
  int32_t AMAP = 2;
  int32_t IOS_IAP = 3;

  Callback loginAction, shareAction, payAction, signedAction, batteryAction, locationAction, recordEvent,
      toastEvent, alipayPayAction, alipayAuthAction;
  Callback TestDelegate;  // writes its argument to the log

  std::string getMachineId();
  bool thirdPartyConfigWeb(int32_t thirdparty, std::shared_ptr<WeChatConfig> configTab);
  bool thirdPartyConfigAmap(int32_t thirdparty, std::shared_ptr<AMAPConfig> configTab);
  bool isPlatformInstalled(int32_t thirdparty);
  bool thirdPartyLogin(int32_t thirdparty, Callback callback);
  bool shareToTarget(int32_t target, Callback callback, const std::string& title, const std::string& content,
                     const std::optional<std::string>& url, const std::optional<std::string>& img, bool imgOnly);
  bool thirdPartyPay(int32_t thirdparty, const std::string& payparamTab, Callback callback);
  std::string getSignedState(Callback callback);
  std::string getBatteryLevel(Callback callback);
  bool copyToClipboard(const std::string& msg);
  std::string getClipboard();
  void requestLocation(Callback callback);
  std::string metersBetweenLocation(const std::string& loParam);
  void startRecord(const std::string& filename, int32_t sampleRate, Callback _recordEvent);
  void stopRecord();
  void cancelRecord();
  void openBrowser(const std::string& url);
  bool alipayPay(const std::string& info, Callback callback);
  bool alipayAuth(const std::string& info, Callback callback);
  bool checkPackInfo(const std::string& packName);
  void gotoApp(const std::string& packageName, const std::string& param);
  std::string getStartData();
  void openVideo(const std::string& url);
  void openVideo(const std::string& url, int32_t screenMode);
  bool InstallBundle(const std::string& path);
  void setToastEvent(Callback _toastEvent);

  std::string GetPlatformName() const;
  std::string GetPersistentDataPath(const std::string& filename) const;
  std::string GetFileFolder() const;
  std::string GetAbsoluteFileName(const std::string& filename) const;
  int64_t GetFileSize(const std::string& file) const;
  void onPaySuccess(const std::string&) {}
  void startLocationService() {}
  void stopLocationService() {}

  // The callback methods the native side calls by name.
  void thirdPartyLoginCall(const std::string& text) { Answer(loginAction, text, true); }
  void shareToTargetCall(const std::string& text) { Answer(shareAction, text, true); }
  void thirdPartyPayCall(const std::string& text) { Answer(payAction, text, true); }
  void alipayPayCallback(const std::string& text) { Answer(alipayPayAction, text, true); }
  void alipayAuthCallback(const std::string& text) { Answer(alipayAuthAction, text, true); }
  void g_NativeRecord(const std::string& text) { Answer(recordEvent, text, true); }
  void getSignedStateCall(const std::string& text) { Answer(signedAction, text, false); }
  void getBatteryLevelCall(const std::string& text) { Answer(batteryAction, text, false); }
  void requestLocationCall(const std::string& text) { Answer(locationAction, text, false); }
  void g_NativeToast(const std::string& text) { Answer(toastEvent, text, false); }
  void nativeLog(const std::string& text);

  bool OnNativeMessage(std::string_view method, const std::string& text) override;

  PlatformBackend& backend() const { return *backend_; }

 private:
  static void Answer(Callback& pending, const std::string& text, bool once);
  // Instance's service codes, this object's while there is none.
  const MultiPlatform& Codes() const;
  std::string ConfigText(int32_t thirdparty, const std::string& json) const;

  std::shared_ptr<PlatformBackend> backend_;
};

}  // namespace PlatformWork
