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

// One script name has to cover two C++ overloads, so this free function takes the facade as its
// first parameter and is bound below as a method of MultiPlatform. The optional keeps a mode that
// was not given apart from every mode that was.
void OpenVideo(MultiPlatform& p, const std::string& url, std::optional<int32_t> screenMode) {
  if (screenMode) {
    // The test above is for presence, not value, so a screenMode of 0 still goes to the overload
    // with two arguments.
    p.openVideo(url, *screenMode);
  } else {
    p.openVideo(url);
  }
}

// Bridge_android.InstallApk(path) goes to the backend chosen at start-up, as the facade's
// requests do: the activity's method on Android, the desktop's false without a Java VM.
bool InstallApk(const std::string& path) {
  // The facade is looked up on each call rather than at registration, so scripts reach it even
  // when it is set after the bindings are made.
  if (MultiPlatform* facade = MultiPlatform::Instance.get(); facade != nullptr) return facade->backend().InstallApk(path);
  // Without a facade there is no chosen backend to ask, so a temporary Bridge_android takes the
  // call.
  return Bridge_android().InstallApk(path);
}

}  // namespace

// The string given with each member is the name scripts use: a C++ member can be renamed freely,
// but changing its string breaks the scripts that use it.
void RegisterLuaPlatform(script::State& state) {
  // Kept in a variable because three classes go into this namespace. The classes at the end start
  // from a fresh Binder without a namespace, so scripts reach them as globals.
  script::Binder pw = script::Binder(state).Namespace("PlatformWork");
  // These are the four fields that WeChatConfig::ToJson writes; one added there needs a line here
  // before scripts can set it.
  pw.Class<WeChatConfig>("WeChatConfig")
      .Constructor<>()
      .Field<&WeChatConfig::AppID>("AppID")
      .Field<&WeChatConfig::AppSecret>("AppSecret")
      .Field<&WeChatConfig::PartnerID>("PartnerID")
      .Field<&WeChatConfig::PayKey>("PayKey");
  // Both the iOS and the Android key are bound whatever the platform is; nothing here picks
  // between them.
  pw.Class<AMAPConfig>("AMAPConfig")
      .Constructor<>()
      .Field<&AMAPConfig::AmapKeyIOS>("AmapKeyIOS")
      .Field<&AMAPConfig::AmapKeyAndroid>("AmapKeyAndroid");

  // No constructor is bound for this class, so scripts take the object from Instance instead of
  // making one.
  auto platform = pw.Class<MultiPlatform, engine::Component>("MultiPlatform");
  // The three static properties are read from the class table, while everything after them in the
  // chain, WECHAT and AMAP included, belongs to the object. The names in braces label parameters
  // by position, and ApiRecord::Member::Forms throws when their number differs from the function's
  // own: shareToTarget lists seven, so an eighth parameter needs an eighth name. A method listed
  // without names skips that check. Scripts give shareToTarget its callback second, although
  // PlatformBackend takes it last. The answer methods, such as shareToTargetCall, are bound as
  // well, so a script can call them with a text itself.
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
      .Method<&MultiPlatform::thirdPartyConfigWeb>("thirdPartyConfigWeb", {"thirdparty", "configTab"})
      .Method<&MultiPlatform::thirdPartyConfigAmap>("thirdPartyConfigAmap", {"thirdparty", "configTab"})
      .Method<&MultiPlatform::isPlatformInstalled>("isPlatformInstalled", {"thirdparty"})
      .Method<&MultiPlatform::thirdPartyLogin>("thirdPartyLogin", {"thirdparty", "callback"})
      .Method<&MultiPlatform::shareToTarget>("shareToTarget",
                                             {"target", "callback", "title", "content", "url", "img", "imgOnly"})
      .Method<&MultiPlatform::thirdPartyPay>("thirdPartyPay", {"thirdparty", "payparamTab", "callback"})
      .Method<&MultiPlatform::getSignedState>("getSignedState")
      .Method<&MultiPlatform::getBatteryLevel>("getBatteryLevel")
      .Method<&MultiPlatform::copyToClipboard>("copyToClipboard", {"msg"})
      .Method<&MultiPlatform::getClipboard>("getClipboard")
      .Method<&MultiPlatform::requestLocation>("requestLocation")
      .Method<&MultiPlatform::metersBetweenLocation>("metersBetweenLocation", {"loParam"})
      .Method<&MultiPlatform::startRecord>("startRecord", {"filename", "sampleRate", "_recordEvent"})
      .Method<&MultiPlatform::stopRecord>("stopRecord")
      .Method<&MultiPlatform::cancelRecord>("cancelRecord")
      .Method<&MultiPlatform::openBrowser>("openBrowser", {"url"})
      .Method<&MultiPlatform::alipayPay>("alipayPay", {"info", "callback"})
      .Method<&MultiPlatform::alipayAuth>("alipayAuth", {"info", "callback"})
      .Method<&MultiPlatform::checkPackInfo>("checkPackInfo", {"packName"})
      .Method<&MultiPlatform::gotoApp>("gotoApp", {"packageName", "param"})
      .Method<&MultiPlatform::getStartData>("getStartData")
      .Method<&OpenVideo>("openVideo", {"url", "screenMode"})
      .Method<&MultiPlatform::InstallBundle>("InstallBundle", {"path"})
      .Method<&MultiPlatform::setToastEvent>("setToastEvent", {"_toastEvent"})
      .Method<&MultiPlatform::GetPlatformName>("GetPlatformName")
      .Method<&MultiPlatform::GetPersistentDataPath>("GetPersistentDataPath", {"filename"})
      .Method<&MultiPlatform::GetFileFolder>("GetFileFolder")
      .Method<&MultiPlatform::GetAbsoluteFileName>("GetAbsoluteFileName", {"filename"})
      .Method<&MultiPlatform::GetFileSize>("GetFileSize", {"file"})
      .Method<&MultiPlatform::onPaySuccess>("onPaySuccess")
      .Method<&MultiPlatform::startLocationService>("startLocationService")
      .Method<&MultiPlatform::stopLocationService>("stopLocationService")
      .Method<&MultiPlatform::thirdPartyLoginCall>("thirdPartyLoginCall", {"text"})
      .Method<&MultiPlatform::shareToTargetCall>("shareToTargetCall", {"text"})
      .Method<&MultiPlatform::thirdPartyPayCall>("thirdPartyPayCall", {"text"})
      .Method<&MultiPlatform::alipayPayCallback>("alipayPayCallback", {"text"})
      .Method<&MultiPlatform::alipayAuthCallback>("alipayAuthCallback", {"text"})
      .Method<&MultiPlatform::g_NativeRecord>("g_NativeRecord", {"text"})
      .Method<&MultiPlatform::getSignedStateCall>("getSignedStateCall", {"text"})
      .Method<&MultiPlatform::getBatteryLevelCall>("getBatteryLevelCall", {"text"})
      .Method<&MultiPlatform::requestLocationCall>("requestLocationCall", {"text"})
      .Method<&MultiPlatform::g_NativeToast>("g_NativeToast", {"text"})
      .Method<&MultiPlatform::nativeLog>("nativeLog", {"text"});
  // A constant, unlike the fields above: the API reference lists it as ".PLATFORM_NAME", with its
  // literal when the record holds one.
  platform.Members().Constant("PLATFORM_NAME", MultiPlatform::PLATFORM_NAME);

  // InstallApk is bound to the function above, not to Bridge_android's own method; binding the
  // latter would bypass the chosen backend. Scripts can read activity_name but not replace it.
  script::Binder(state)
      .Class<Bridge_android>("Bridge_android")
      .StaticReadOnly<&Bridge_android::activity_name>("activity_name")
      .StaticMethod<&InstallApk>("InstallApk", {"path"});
  // With neither a constructor nor instance members, this is only a table of functions: a script
  // passes the object to walk as an ordinary first argument.
  script::Binder(state)
      .Class<MethodExtensionForScene>("MethodExtensionForScene")
      .StaticMethod<&MethodExtensionForScene::walk>("walk", {"object", "callback"});
}
