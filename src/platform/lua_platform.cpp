// The platform folder's script face. Facade operations are instance members of
// PlatformWork.MultiPlatform.Instance (called with ":"); the configuration records are shared
// objects, so MultiPlatform.WeChat.AppID = x changes the record the facade sends.
#include "platform/lua_platform.h"

#include <optional>
#include <string>

#include "platform/Bridge_android.h"
#include "platform/MethodExtensionForScene.h"
#include "platform/MultiPlatform.h"
#include "script/Binder.h"
#include "script/Function.h"

namespace {

using PlatformWork::AMAPConfig;
using PlatformWork::MultiPlatform;
using PlatformWork::WeChatConfig;

void OpenVideo(MultiPlatform& p, const std::string& url, std::optional<int32_t> screenMode) {
  if (screenMode) {
    p.openVideo(url, *screenMode);
  } else {
    p.openVideo(url);
  }
}

// Bridge_android.InstallApk(path) goes to the backend chosen at start-up, as the facade's
// requests do: the activity's method on Android, the desktop's false without a Java VM.
bool InstallApk(const std::string& path) {
  if (MultiPlatform* facade = MultiPlatform::Instance.get(); facade != nullptr) return facade->backend().InstallApk(path);
  return Bridge_android().InstallApk(path);
}

}  // namespace

void RegisterLuaPlatform(script::State& state) {
  script::Binder pw = script::Binder(state).Namespace("PlatformWork");
  pw.Class<WeChatConfig>("WeChatConfig")
      .Constructor<>()
      .Field<&WeChatConfig::AppID>("AppID")
      .Field<&WeChatConfig::AppSecret>("AppSecret")
      .Field<&WeChatConfig::PartnerID>("PartnerID")
      .Field<&WeChatConfig::PayKey>("PayKey");
  pw.Class<AMAPConfig>("AMAPConfig")
      .Constructor<>()
      .Field<&AMAPConfig::AmapKeyIOS>("AmapKeyIOS")
      .Field<&AMAPConfig::AmapKeyAndroid>("AmapKeyAndroid");

  auto platform = pw.Class<MultiPlatform, engine::Component>("MultiPlatform");
  platform.StaticProperty<&MultiPlatform::WeChat>("WeChat")
      .StaticProperty<&MultiPlatform::amapCfg>("amapCfg")
      .StaticProperty<&MultiPlatform::Instance>("Instance")
      .Field<&MultiPlatform::WECHAT>("WECHAT")
      .Field<&MultiPlatform::WECHAT_CIRCLE>("WECHAT_CIRCLE")
      .Field<&MultiPlatform::AMAP>("AMAP")
      .Field<&MultiPlatform::IOS_IAP>("IOS_IAP")
      .Field<&MultiPlatform::loginAction>("loginAction")
      .Field<&MultiPlatform::shareAction>("shareAction")
      .Field<&MultiPlatform::payAction>("payAction")
      .Field<&MultiPlatform::signedAction>("signedAction")
      .Field<&MultiPlatform::batteryAction>("batteryAction")
      .Field<&MultiPlatform::locationAction>("locationAction")
      .Field<&MultiPlatform::recordEvent>("recordEvent")
      .Field<&MultiPlatform::toastEvent>("toastEvent")
      .Field<&MultiPlatform::alipayPayAction>("alipayPayAction")
      .Field<&MultiPlatform::alipayAuthAction>("alipayAuthAction")
      .Field<&MultiPlatform::TestDelegate>("TestDelegate")
      .Method<&MultiPlatform::getMachineId>("getMachineId")
      .Method<&MultiPlatform::thirdPartyConfigWeb>("thirdPartyConfigWeb")
      .Method<&MultiPlatform::thirdPartyConfigAmap>("thirdPartyConfigAmap")
      .Method<&MultiPlatform::isPlatformInstalled>("isPlatformInstalled")
      .Method<&MultiPlatform::thirdPartyLogin>("thirdPartyLogin")
      .Method<&MultiPlatform::shareToTarget>("shareToTarget")
      .Method<&MultiPlatform::thirdPartyPay>("thirdPartyPay")
      .Method<&MultiPlatform::getSignedState>("getSignedState")
      .Method<&MultiPlatform::getBatteryLevel>("getBatteryLevel")
      .Method<&MultiPlatform::copyToClipboard>("copyToClipboard")
      .Method<&MultiPlatform::getClipboard>("getClipboard")
      .Method<&MultiPlatform::requestLocation>("requestLocation")
      .Method<&MultiPlatform::metersBetweenLocation>("metersBetweenLocation")
      .Method<&MultiPlatform::startRecord>("startRecord")
      .Method<&MultiPlatform::stopRecord>("stopRecord")
      .Method<&MultiPlatform::cancelRecord>("cancelRecord")
      .Method<&MultiPlatform::openBrowser>("openBrowser")
      .Method<&MultiPlatform::alipayPay>("alipayPay")
      .Method<&MultiPlatform::alipayAuth>("alipayAuth")
      .Method<&MultiPlatform::checkPackInfo>("checkPackInfo")
      .Method<&MultiPlatform::gotoApp>("gotoApp")
      .Method<&MultiPlatform::getStartData>("getStartData")
      .Method<&OpenVideo>("openVideo")
      .Method<&MultiPlatform::InstallBundle>("InstallBundle")
      .Method<&MultiPlatform::setToastEvent>("setToastEvent")
      .Method<&MultiPlatform::GetPlatformName>("GetPlatformName")
      .Method<&MultiPlatform::GetPersistentDataPath>("GetPersistentDataPath")
      .Method<&MultiPlatform::GetFileFolder>("GetFileFolder")
      .Method<&MultiPlatform::GetAbsoluteFileName>("GetAbsoluteFileName")
      .Method<&MultiPlatform::GetFileSize>("GetFileSize")
      .Method<&MultiPlatform::onPaySuccess>("onPaySuccess")
      .Method<&MultiPlatform::startLocationService>("startLocationService")
      .Method<&MultiPlatform::stopLocationService>("stopLocationService")
      .Method<&MultiPlatform::thirdPartyLoginCall>("thirdPartyLoginCall")
      .Method<&MultiPlatform::shareToTargetCall>("shareToTargetCall")
      .Method<&MultiPlatform::thirdPartyPayCall>("thirdPartyPayCall")
      .Method<&MultiPlatform::alipayPayCallback>("alipayPayCallback")
      .Method<&MultiPlatform::alipayAuthCallback>("alipayAuthCallback")
      .Method<&MultiPlatform::g_NativeRecord>("g_NativeRecord")
      .Method<&MultiPlatform::getSignedStateCall>("getSignedStateCall")
      .Method<&MultiPlatform::getBatteryLevelCall>("getBatteryLevelCall")
      .Method<&MultiPlatform::requestLocationCall>("requestLocationCall")
      .Method<&MultiPlatform::g_NativeToast>("g_NativeToast")
      .Method<&MultiPlatform::nativeLog>("nativeLog");
  platform.Members().Constant("PLATFORM_NAME", MultiPlatform::PLATFORM_NAME);

  script::Binder(state)
      .Class<Bridge_android>("Bridge_android")
      .StaticReadOnly<&Bridge_android::activity_name>("activity_name")
      .StaticMethod<&InstallApk>("InstallApk");
  script::Binder(state).Class<MethodExtensionForScene>("MethodExtensionForScene").StaticMethod<&MethodExtensionForScene::walk>("walk");
}
