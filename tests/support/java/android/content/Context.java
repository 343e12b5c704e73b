package android.content;

import org.outpost.testing.Calls;

/** Stands in for Android's Context: the package name and starting activities. */
public class Context {
  public static String packageName = "com.tarnvel.qk_7m";

  public Context getApplicationContext() {
    Calls.record("getApplicationContext()");
    return this;
  }

  public String getPackageName() {
    Calls.record("getPackageName()");
    return packageName;
  }

  public void startActivity(Intent intent) {
    Calls.record("startActivity(" + intent + ")");
  }
}
