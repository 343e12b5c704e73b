package org.outpost.testing;

import java.util.ArrayList;
import java.util.List;

/**
 * What the stand-in Java classes were asked to do, in order, for the tests to read back; and
 * the one step a test wants to fail.
 */
public final class Calls {
  private static final List<String> calls = new ArrayList<>();
  private static String failing = "";

  /** Records one call, or throws when it is the call a test asked to fail. */
  public static synchronized void record(String call) {
    calls.add(call);
    String name = call.contains("(") ? call.substring(0, call.indexOf('(')) : call;
    if (!failing.isEmpty() && failing.equals(name)) {
      throw new IllegalStateException(name + " failed as asked");
    }
  }

  /** Every call recorded since the last take, one a line; the record starts empty again. */
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  /** The call (its name before "(") that throws from now on; "" for none. */
  public static synchronized void failAt(String name) {
    failing = name;
  }

  private Calls() {}
}
