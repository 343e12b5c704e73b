package android.support.v4.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import org.outpost.testing.Calls;

/** Stands in for the support library's FileProvider. */
public class FileProvider {
  /** A content address of the file under the authority, as the provider would give it. */
  public static Uri getUriForFile(Context context, String authority, File file) {
    Calls.record("getUriForFile(" + authority + ", " + file.getPath() + ")");
    if (!authority.equals(Context.packageName + ".FileProvider")) {
      throw new IllegalArgumentException("no provider for the authority " + authority);
    }
    return new Uri("content://" + authority + "/files/" + file.getName());
  }
}
