package com.tarnvel.qk_7m;

import android.app.Activity;
import org.outpost.engine.OutpostPlayer;
import org.outpost.testing.Calls;

/**
 * Stands in for the game's activity: every static method records its call with its arguments
 * and answers with a fixed text. Answers that come later are sent by the tests, through the
 * engine, the way the SDKs behind the real activity send them.
 */
public class MainActivity extends Activity {
  /** Objects made of this class. */
  public static int made;

  private static String clipboard = "";
  private static Thread answering;

  public MainActivity() {
    made++;
  }

  private static void record(String name, Object... args) {
    StringBuilder call = new StringBuilder(name).append('(');
    for (int i = 0; i < args.length; i++) call.append(i == 0 ? "" : ", ").append(args[i]);
    Calls.record(call.append(')').toString());
  }

  /** The engine's player has this activity as its current one. */
  public static void becomeCurrent() {
    OutpostPlayer.currentActivity = new MainActivity();
  }

  public static void leave() {
    OutpostPlayer.currentActivity = null;
  }

  /** Sends one answer from a Java thread of its own; it is queued when this returns. */
  public static void answer(String method, String text) throws InterruptedException {
    Thread sender = new Thread(() -> OutpostPlayer.SendMessage("MainCamera", method, text), "sdk answer");
    sender.start();
    sender.join();
  }

  /** Sends prefix + 0 to prefix + (count - 1) from a Java thread of its own; returns at once. */
  public static void startAnswering(String method, String prefix, int count) {
    answering = new Thread(() -> {
      for (int i = 0; i < count; i++) OutpostPlayer.SendMessage("MainCamera", method, prefix + i);
    }, "sdk answers");
    answering.start();
  }

  public static void awaitAnswering() throws InterruptedException {
    answering.join();
  }

  public static String getUUID() {
    record("getUUID");
    return "uuid-from-java";
  }

  public static void thirdPartyConfig(int thirdparty, String config) {
    record("thirdPartyConfig", thirdparty, config);
  }

  public static boolean isPlatformInstalled(int thirdparty) {
    record("isPlatformInstalled", thirdparty);
    return thirdparty == 0;
  }

  public static void thirdPartyLogin(int thirdparty, String callback) {
    record("thirdPartyLogin", thirdparty, callback);
  }

  public static void shareToTarget(int target, String title, String content, String url, String img, String imgOnly,
                                   String callback) {
    record("shareToTarget", target, title, content, url, img, imgOnly, callback);
  }

  public static void thirdPartyPay(int thirdparty, String payparamTab, String callback) {
    record("thirdPartyPay", thirdparty, payparamTab, callback);
  }

  public static String getSignedState(String callback) {
    record("getSignedState", callback);
    return "signed";
  }

  public static String getBatteryLevel(String callback) {
    record("getBatteryLevel", callback);
    return "81";
  }

  public static boolean copyToClipboard(String msg) {
    record("copyToClipboard", msg);
    clipboard = msg;
    return true;
  }

  public static String getClipboard() {
    record("getClipboard");
    return clipboard;
  }

  public static void requestLocation(String callback) {
    record("requestLocation", callback);
  }

  public static String metersBetweenLocation(String loParam) {
    record("metersBetweenLocation", loParam);
    return "1234";
  }

  public static void startRecord(String filename, int sampleRate) {
    record("startRecord", filename, sampleRate);
  }

  public static void stopRecord() {
    record("stopRecord");
  }

  public static void cancelRecord() {
    record("cancelRecord");
  }

  public static void openBrowser(String url) {
    record("openBrowser", url);
  }

  public static void AlipayPay(String info) {
    record("AlipayPay", info);
  }

  public static void AlipayAuth(String info) {
    record("AlipayAuth", info);
  }

  public static boolean checkPackInfo(String packName) {
    record("checkPackInfo", packName);
    return packName.equals("com.tencent.mm");
  }

  public static void gotoApp(String packageName, String param) {
    record("gotoApp", packageName, param);
  }

  public static String getStartData() {
    record("getStartData");
    return "start=1";
  }

  public static void openVideo(String url) {
    record("openVideo", url);
  }

  public static void openVideo(String url, int screenMode) {
    record("openVideo", url, screenMode);
  }

  public static void InstallApk(String path) {
    record("InstallApk", path);
  }
}
