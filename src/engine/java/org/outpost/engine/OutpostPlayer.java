package org.outpost.engine;

import android.app.Activity;

/**
 * The engine's side in Java: the activity the game runs in, and the way back from Java to the
 * game's scene objects.
 */
public final class OutpostPlayer {
  /** The activity the game runs in; the activity sets it when it is created. */
  public static Activity currentActivity;

  /**
   * Sends a text to the method {@code method} of the scene object named {@code objectName}. It
   * may be called on any thread; the text arrives on the game's main thread at the end of the
   * next frame. False when no game is running to take it.
   */
  public static native boolean SendMessage(String objectName, String method, String text);

  private OutpostPlayer() {}
}
