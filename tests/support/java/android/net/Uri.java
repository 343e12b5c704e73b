package android.net;

/** Stands in for Android's Uri: a content address as text. */
public final class Uri {
  private final String text;

  public Uri(String text) {
    this.text = text;
  }

  @Override
  public String toString() {
    return text;
  }
}
