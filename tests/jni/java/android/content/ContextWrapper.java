// Test stand-in for Android's ContextWrapper: getFilesDir answers what the test put in filesDir, or
// throws when the test asks it to.
package android.content;

import java.io.File;

public class ContextWrapper extends Context {
  public static File filesDir = null;
  public static boolean failFilesDir = false;

  public File getFilesDir() {
    if (failFilesDir) {
      throw new IllegalStateException("no files directory in this test");
    }
    return filesDir;
  }
}
