package org.outpost.test;

import org.outpost.engine.OutpostPlayer;

/** Members of every kind the Java bridge reaches, for its tests. */
public class JavaProbe {
  public static int answer = 42;
  public static boolean enabled = true;
  public static long big = 1L << 40;
  public static String greeting = "héllo 地图 \uD83D\uDE42";
  public static String nothing = null;
  public static JavaProbe shared = new JavaProbe("shared");

  private final String name;
  private int total;

  public JavaProbe() {
    this("unnamed");
  }

  public JavaProbe(String name) {
    this.name = name;
  }

  public String name() {
    return name;
  }

  public int add(int n) {
    total += n;
    return total;
  }

  public boolean named(String n) {
    return name.equals(n);
  }

  public static String describe(int i, boolean z, long j, double d, String s, JavaProbe p) {
    return i + " " + z + " " + j + " " + d + " " + s + " " + (p == null ? "null" : p.name);
  }

  public static JavaProbe make(String name) {
    return new JavaProbe(name);
  }

  /** The text's length in UTF-16 units, -1 for null. */
  public static int units(String s) {
    return s == null ? -1 : s.length();
  }

  public static String echo(String s) {
    return s;
  }

  public static void fail(String message) {
    throw new IllegalStateException(message);
  }

  public static boolean sendNow(String object, String method, String text) {
    return OutpostPlayer.SendMessage(object, method, text);
  }

  private static Thread sender;

  /** Sends prefix + 0 to prefix + (count - 1) from a Java thread of its own, and returns at once. */
  public static void startSending(String object, String method, String prefix, int count) {
    sender = new Thread(() -> {
      for (int i = 0; i < count; i++) OutpostPlayer.SendMessage(object, method, prefix + i);
    }, "probe sender");
    sender.start();
  }

  public static void awaitSending() throws InterruptedException {
    sender.join();
  }
}
