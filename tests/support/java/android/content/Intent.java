package android.content;

import android.net.Uri;
import org.outpost.testing.Calls;

/** Stands in for Android's Intent, with the real constants. */
public class Intent {
  public static final String ACTION_VIEW = "android.intent.action.VIEW";
  public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;
  public static final int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;

  private final String action;
  private Uri data;
  private String type;
  private int flags;

  public Intent(String action) {
    Calls.record("Intent(" + action + ")");
    this.action = action;
  }

  public Intent setDataAndType(Uri data, String type) {
    Calls.record("setDataAndType(" + data + ", " + type + ")");
    this.data = data;
    this.type = type;
    return this;
  }

  public Intent addFlags(int flags) {
    Calls.record("addFlags(0x" + Integer.toHexString(flags) + ")");
    this.flags |= flags;
    return this;
  }

  @Override
  public String toString() {
    return "Intent " + action + " " + data + " " + type + " flags 0x" + Integer.toHexString(flags);
  }
}
