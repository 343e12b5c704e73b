/*
 * Stores the caller's callback, then passes the request to the backend with the name of the method
 * that should receive the answer. That answer enters through OnNativeMessage, which finds the
 * method by name, and ends in Answer, which runs the stored callback. Some requests refuse an
 * empty callback and return false; others accept it, which also clears the previous one. Configure
 * has to run before requests that need the activity class or the keys, and Bind sets the Instance
 * whose service codes count. The remaining methods forward to the backend or work out file paths.
 */
#include "platform/MultiPlatform.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "bundles/AssetBundleUtility.h"
#include "common/LogSystem.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Bridge_android.h"
#include "platform/PlatformSettings.h"
#include "update/IOManager.h"

namespace PlatformWork {

// Both records exist from program start, so Configure can write into them without a null check.
// They are public and can be cleared later, which is why the config requests test them.
std::shared_ptr<WeChatConfig> MultiPlatform::WeChat = std::make_shared<WeChatConfig>();
std::shared_ptr<AMAPConfig> MultiPlatform::amapCfg = std::make_shared<AMAPConfig>();
engine::ObjectRef<MultiPlatform> MultiPlatform::Instance;

MultiPlatform::MultiPlatform(std::shared_ptr<PlatformBackend> backend)
    : TestDelegate([](const std::string& text) { LogSystem::Instance().Log(text, "TestDelegate"); }),
      backend_(std::move(backend)) {
  // Refused here, so the other methods can use backend_ without testing it.
  if (!backend_) throw std::invalid_argument("MultiPlatform needs a platform backend");
}

void MultiPlatform::Bind(engine::SceneObject& camera) {
  // A camera without this component leaves Instance empty; requests then compare against their own
  // object's codes.
  Instance = engine::ObjectRef(camera.GetComponent<MultiPlatform>());
  // Said here rather than where the backend is chosen, so the line reaches the log file.
  if (Instance) LogSystem::Instance().Log("platform backend: " + Instance->backend().name(), "platform");
}

// Changes the two records in place, so code that already holds one of them sees the new values.
void MultiPlatform::Configure(const PlatformSettings& settings) {
  Bridge_android::activity_name = settings.activity_name;
  WeChat->AppID = settings.wechat_app_id;
  amapCfg->AmapKeyIOS = settings.amap_key_ios;
  amapCfg->AmapKeyAndroid = settings.amap_key_android;
}

const MultiPlatform& MultiPlatform::Codes() const { return Instance ? *Instance : *this; }

void MultiPlatform::Answer(Callback& pending, const std::string& text, bool once) {
  // The callback leaves its field before it runs: a request it makes of its own kind stays
  // pending, and a one-shot callback that fails is still dropped. A kept one runs as a copy,
  // since it may replace itself.
  Callback call = once ? std::exchange(pending, {}) : pending;
  // Empty when nothing is waiting, for example when a second login answer follows the one that
  // used up the callback; the text is then dropped.
  if (call) call(text);
}

void MultiPlatform::nativeLog(const std::string& text) { LogSystem::Instance().Log(text, "nativeLog"); }

// Returns false for a name that is not in the table, so the sender can tell that nothing here took
// the message.
bool MultiPlatform::OnNativeMessage(std::string_view method, const std::string& text) {
  using Handler = void (MultiPlatform::*)(const std::string&);
  // The names must match the strings the requests below pass to the backend. The array size has to
  // follow the entries: a spare slot would hold an empty name and a null handler.
  static constexpr std::array<std::pair<std::string_view, Handler>, 11> kMethods = {{
      {"thirdPartyLoginCall", &MultiPlatform::thirdPartyLoginCall},
      {"shareToTargetCall", &MultiPlatform::shareToTargetCall},
      {"thirdPartyPayCall", &MultiPlatform::thirdPartyPayCall},
      {kAlipayPayCallback, &MultiPlatform::alipayPayCallback},
      {kAlipayAuthCallback, &MultiPlatform::alipayAuthCallback},
      {kRecordCallback, &MultiPlatform::g_NativeRecord},
      {"getSignedStateCall", &MultiPlatform::getSignedStateCall},
      {"getBatteryLevelCall", &MultiPlatform::getBatteryLevelCall},
      {"requestLocationCall", &MultiPlatform::requestLocationCall},
      {"g_NativeToast", &MultiPlatform::g_NativeToast},
      {"nativeLog", &MultiPlatform::nativeLog},
  }};
  for (const auto& [name, handler] : kMethods) {
    if (name == method) {
      (this->*handler)(text);
      // True means the name is known, even if no callback was waiting.
      return true;
    }
  }
  return false;
}

std::string MultiPlatform::getMachineId() { return backend_->getUUID(); }

std::string MultiPlatform::ConfigText(int32_t thirdparty, const std::string& json) const {
  const MultiPlatform& codes = Codes();
  // The codes are ordinary fields that can change, so they are compared at run time. With the
  // default values, 0 and 2 pass the JSON on, while 1 and 3 give an empty string.
  return thirdparty == codes.WECHAT || thirdparty == codes.AMAP ? json : std::string();
}

bool MultiPlatform::thirdPartyConfigWeb(int32_t thirdparty, std::shared_ptr<WeChatConfig> configTab) {
  // A null argument selects the shared record.
  const std::shared_ptr<WeChatConfig>& record = configTab ? configTab : WeChat;
  if (!record) throw std::invalid_argument("thirdPartyConfigWeb: MultiPlatform.WeChat is nil");
  // The log gets ToLogText's version; ToJson's full text goes to the backend alone.
  LogSystem::Instance().Log(ConfigText(thirdparty, record->ToLogText()), "thirdPartyConfig");
  backend_->thirdPartyConfig(thirdparty, ConfigText(thirdparty, record->ToJson()));
  return true;
}

// Differs from thirdPartyConfigWeb in the record type and its fallback. The service code, not the
// choice of method, decides whether the text is sent.
bool MultiPlatform::thirdPartyConfigAmap(int32_t thirdparty, std::shared_ptr<AMAPConfig> configTab) {
  const std::shared_ptr<AMAPConfig>& record = configTab ? configTab : amapCfg;
  if (!record) throw std::invalid_argument("thirdPartyConfigAmap: MultiPlatform.amapCfg is nil");
  LogSystem::Instance().Log(ConfigText(thirdparty, record->ToLogText()), "thirdPartyConfig");
  backend_->thirdPartyConfig(thirdparty, ConfigText(thirdparty, record->ToJson()));
  return true;
}

bool MultiPlatform::isPlatformInstalled(int32_t thirdparty) { return backend_->isPlatformInstalled(thirdparty); }

bool MultiPlatform::thirdPartyLogin(int32_t thirdparty, Callback callback) {
  // Leaves before anything is stored, so an earlier login callback stays pending.
  if (!callback) return false;
  LogSystem::Instance().Log("cs thirdPartyLogin:" + std::to_string(thirdparty), "thirdPartyLogin");
  // Stored before the backend is called, so that an answer arriving early would still find it.
  loginAction = std::move(callback);
  backend_->thirdPartyLogin(thirdparty, "thirdPartyLoginCall");
  return true;
}

bool MultiPlatform::shareToTarget(int32_t target, Callback callback, const std::string& title,
                                  const std::string& content, const std::optional<std::string>& url,
                                  const std::optional<std::string>& img, bool imgOnly) {
  if (!callback) return false;
  shareAction = std::move(callback);
  // A missing url or img is sent as an empty string, and the flag as the word "true" or "false",
  // because the backend takes text for all three.
  backend_->shareToTarget(target, title, content, url.value_or(""), img.value_or(""), imgOnly ? "true" : "false",
                          "shareToTargetCall");
  return true;
}

bool MultiPlatform::thirdPartyPay(int32_t thirdparty, const std::string& payparamTab, Callback callback) {
  if (!callback) return false;
  payAction = std::move(callback);
  backend_->thirdPartyPay(thirdparty, payparamTab, "thirdPartyPayCall");
  return true;
}

std::string MultiPlatform::getSignedState(Callback callback) {
  signedAction = std::move(callback);
  // An empty callback has just cleared the earlier one, and the empty name tells the backend not
  // to send an answer. The direct result is returned in either case.
  return backend_->getSignedState(signedAction ? "getSignedStateCall" : "");
}

std::string MultiPlatform::getBatteryLevel(Callback callback) {
  batteryAction = std::move(callback);
  return backend_->getBatteryLevel(batteryAction ? "getBatteryLevelCall" : "");
}

bool MultiPlatform::copyToClipboard(const std::string& msg) { return backend_->copyToClipboard(msg); }
std::string MultiPlatform::getClipboard() { return backend_->getClipboard(); }

void MultiPlatform::requestLocation(Callback callback) {
  // This callback is kept after an answer, so one request can deliver several positions until
  // another request replaces it.
  locationAction = std::move(callback);
  backend_->requestLocation(locationAction ? "requestLocationCall" : "");
}

std::string MultiPlatform::metersBetweenLocation(const std::string& loParam) {
  return backend_->metersBetweenLocation(loParam);
}

void MultiPlatform::startRecord(const std::string& filename, int32_t sampleRate, Callback _recordEvent) {
  // The backend gets no callback name; the result arrives under kRecordCallback. Stopping or
  // cancelling does not clear this field, so a result that comes afterwards still reaches the
  // caller.
  recordEvent = std::move(_recordEvent);
  backend_->startRecord(filename, sampleRate);
}

void MultiPlatform::stopRecord() { backend_->stopRecord(); }
void MultiPlatform::cancelRecord() { backend_->cancelRecord(); }
void MultiPlatform::openBrowser(const std::string& url) { backend_->openBrowser(url); }

bool MultiPlatform::alipayPay(const std::string& info, Callback callback) {
  if (!callback) return false;
  alipayPayAction = std::move(callback);
  // No name is passed here either; the answer comes under kAlipayPayCallback.
  backend_->AlipayPay(info);
  return true;
}

bool MultiPlatform::alipayAuth(const std::string& info, Callback callback) {
  if (!callback) return false;
  // Kept apart from the payment callback, so a payment and an authorization can be pending
  // together.
  alipayAuthAction = std::move(callback);
  backend_->AlipayAuth(info);
  return true;
}

bool MultiPlatform::checkPackInfo(const std::string& packName) { return backend_->checkPackInfo(packName); }

void MultiPlatform::gotoApp(const std::string& packageName, const std::string& param) {
  backend_->gotoApp(packageName, param);
}

std::string MultiPlatform::getStartData() { return backend_->getStartData(); }
void MultiPlatform::openVideo(const std::string& url) { backend_->openVideo(url); }
void MultiPlatform::openVideo(const std::string& url, int32_t screenMode) { backend_->openVideo(url, screenMode); }
bool MultiPlatform::InstallBundle(const std::string& path) { return backend_->InstallBundle(path); }
// Stays in place for every toast; an empty function turns the reports off.
void MultiPlatform::setToastEvent(Callback _toastEvent) { toastEvent = std::move(_toastEvent); }

std::string MultiPlatform::GetPlatformName() const { return AssetBundleUtility::GetCurrentPlatformName().value_or(""); }

std::string MultiPlatform::GetPersistentDataPath(const std::string& filename) const {
  // A relative name is joined to the folder, so "/data" and "a.txt" give "/data/a.txt"; an
  // absolute name replaces the folder entirely. GetAbsoluteFileName joins in the same way.
  return (std::filesystem::path(engine::Engine::Current().paths().persistentDataPath()) / filename).string();
}

std::string MultiPlatform::GetFileFolder() const { return AssetBundleUtility::GetFileFolder(); }

std::string MultiPlatform::GetAbsoluteFileName(const std::string& filename) const {
  return (std::filesystem::path(GetFileFolder()) / filename).string();
}

int64_t MultiPlatform::GetFileSize(const std::string& file) const {
  // A result of 0 can mean a missing file, an unreadable size or an empty file.
  if (!IOManager::Instance().IsFileExist(file)) return 0;
  std::error_code ec;
  // The error_code form does not throw if the file disappears after the check above.
  const auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace PlatformWork
