/*
 * Turns each platform request into one Java call: the wrappers hand a method name, a JNI signature
 * and their arguments to the Call template, and the bridge converts the result. Name, signature,
 * argument order and result type are written by hand and must agree with the Java class. Every
 * wrapper depends on activity_name, so it has to be set before the first request. Callback names
 * cross as plain strings, and the answers to them do not come back through this code.
 * InstallBundle goes another way: it works on the player's current activity and drives Android's
 * own classes.
 */
#include "platform/Bridge_android.h"

#include <exception>
#include <stdexcept>

#include "common/LogSystem.h"
#include "engine/JavaClass.h"
#include "engine/JavaPlayer.h"

// Empty until MultiPlatform::Configure fills it; Call reads it afresh, so a new value takes effect
// with the next request.
std::string Bridge_android::activity_name;

// R defaults to void, so a wrapper that wants an answer names its type, as in Call<bool>, and the
// others leave it out.
template <class R, class... A>
R Bridge_android::Call(const char* method, const char* signature, const A&... args) {
  engine::JavaClass activity(activity_name);
  // The activity's static methods are written to be reached through an object of the class,
  // made anew for each call; nothing of it is kept.
  activity.New("()V");
  // Returning a void expression is legal C++, so this one line serves the calls without a result
  // too.
  return activity.CallStatic<R>(method, signature, args...);
}

// In a JNI signature the arguments stand in parentheses and the result follows; a class is written
// as L, its path with slashes, and a semicolon.
std::string Bridge_android::getUUID() { return Call<std::string>("getUUID", "()Ljava/lang/String;"); }

void Bridge_android::thirdPartyConfig(int32_t thirdparty, const std::string& config) {
  Call("thirdPartyConfig", "(ILjava/lang/String;)V", thirdparty, config);
}

bool Bridge_android::isPlatformInstalled(int32_t thirdparty) {
  return Call<bool>("isPlatformInstalled", "(I)Z", thirdparty);
}

void Bridge_android::thirdPartyLogin(int32_t thirdparty, const std::string& callback) {
  Call("thirdPartyLogin", "(ILjava/lang/String;)V", thirdparty, callback);
}

void Bridge_android::shareToTarget(int32_t target, const std::string& title, const std::string& content,
                                   const std::string& url, const std::string& img, const std::string& imgOnly,
                                   const std::string& callback) {
  Call("shareToTarget",
       "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
       "Ljava/lang/String;)V",
       target, title, content, url, img, imgOnly, callback);
}

void Bridge_android::thirdPartyPay(int32_t thirdparty, const std::string& payparamTab, const std::string& callback) {
  Call("thirdPartyPay", "(ILjava/lang/String;Ljava/lang/String;)V", thirdparty, payparamTab, callback);
}

std::string Bridge_android::getSignedState(const std::string& callback) {
  return Call<std::string>("getSignedState", "(Ljava/lang/String;)Ljava/lang/String;", callback);
}

std::string Bridge_android::getBatteryLevel(const std::string& callback) {
  return Call<std::string>("getBatteryLevel", "(Ljava/lang/String;)Ljava/lang/String;", callback);
}

bool Bridge_android::copyToClipboard(const std::string& msg) {
  return Call<bool>("copyToClipboard", "(Ljava/lang/String;)Z", msg);
}

std::string Bridge_android::getClipboard() { return Call<std::string>("getClipboard", "()Ljava/lang/String;"); }

void Bridge_android::requestLocation(const std::string& callback) {
  Call("requestLocation", "(Ljava/lang/String;)V", callback);
}

std::string Bridge_android::metersBetweenLocation(const std::string& loParam) {
  return Call<std::string>("metersBetweenLocation", "(Ljava/lang/String;)Ljava/lang/String;", loParam);
}

void Bridge_android::startRecord(const std::string& filename, int32_t sampleRate) {
  Call("startRecord", "(Ljava/lang/String;I)V", filename, sampleRate);
}

void Bridge_android::stopRecord() { Call("stopRecord", "()V"); }
void Bridge_android::cancelRecord() { Call("cancelRecord", "()V"); }
void Bridge_android::openBrowser(const std::string& url) { Call("openBrowser", "(Ljava/lang/String;)V", url); }
void Bridge_android::AlipayPay(const std::string& info) { Call("AlipayPay", "(Ljava/lang/String;)V", info); }
void Bridge_android::AlipayAuth(const std::string& info) { Call("AlipayAuth", "(Ljava/lang/String;)V", info); }

bool Bridge_android::checkPackInfo(const std::string& packName) {
  return Call<bool>("checkPackInfo", "(Ljava/lang/String;)Z", packName);
}

void Bridge_android::gotoApp(const std::string& packageName, const std::string& param) {
  Call("gotoApp", "(Ljava/lang/String;Ljava/lang/String;)V", packageName, param);
}

std::string Bridge_android::getStartData() { return Call<std::string>("getStartData", "()Ljava/lang/String;"); }
void Bridge_android::openVideo(const std::string& url) { Call("openVideo", "(Ljava/lang/String;)V", url); }

void Bridge_android::openVideo(const std::string& url, int32_t screenMode) {
  Call("openVideo", "(Ljava/lang/String;I)V", url, screenMode);
}

bool Bridge_android::InstallApk(const std::string& path) {
  Call("InstallApk", "(Ljava/lang/String;)V", path);
  // A Java error leaves through Call before this line, so this method reports failure by exception
  // and not by false.
  return true;
}

bool Bridge_android::InstallBundle(const std::string& path) {
  try {
    engine::JavaObject activity = engine::JavaPlayer::CurrentActivity();
    // Thrown inside the try block, so it ends in the log and a false result like the other
    // failures.
    if (!activity) throw std::runtime_error("the engine's player has no current activity");
    engine::JavaObject context = activity.Call<engine::JavaObject>("getApplicationContext", "()Landroid/content/Context;");
    // Has to equal the authority the application declares for its provider: package
    // com.example.game gives com.example.game.FileProvider.
    const std::string authority = context.Call<std::string>("getPackageName", "()Ljava/lang/String;") + ".FileProvider";

    engine::JavaClass intentClass("android.content.Intent");
    const std::string action = intentClass.GetStatic<std::string>("ACTION_VIEW", "Ljava/lang/String;");
    engine::JavaObject intent = intentClass.New("(Ljava/lang/String;)V", action);
    const int32_t newTask = intentClass.GetStatic<int32_t>("FLAG_ACTIVITY_NEW_TASK", "I");
    const int32_t grantRead = intentClass.GetStatic<int32_t>("FLAG_GRANT_READ_URI_PERMISSION", "I");

    engine::JavaObject file = engine::JavaClass("java.io.File").New("(Ljava/lang/String;)V", path);
    // Android refuses a plain file address handed to another application, so the provider turns
    // the path into a content address.
    engine::JavaObject address = engine::JavaClass("android.support.v4.content.FileProvider")
                                     .CallStatic<engine::JavaObject>(
                                         "getUriForFile",
                                         "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
                                         context, authority, file);

    // Address and type are set in one call because Android's separate setters each clear the
    // other's value.
    intent.Call<engine::JavaObject>("setDataAndType", "(Landroid/net/Uri;Ljava/lang/String;)Landroid/content/Intent;",
                                    address, "application/vnd.android.package-archive");
    intent.Call<engine::JavaObject>("addFlags", "(I)Landroid/content/Intent;", newTask);
    // addFlags adds to the flags already set. Without this one the installer could not read the
    // content address.
    intent.Call<engine::JavaObject>("addFlags", "(I)Landroid/content/Intent;", grantRead);
    activity.Call("startActivity", "(Landroid/content/Intent;)V", intent);
    // Means the installer was asked to start; whether the user goes on to install the package is
    // not known here.
    return true;
  } catch (const std::exception& e) {
    LogSystem::Instance().LogError(std::string("InstallBundle failed: ") + e.what(), "InstallBundle");
    return false;
  }
}
