// Plays the game's plug-in in the bridge's tests: GetAutorotateSetting answers the setting the test chose,
// or throws, and remembers which activity it was given.
package com.tarnel.brackenmarches;

import android.app.Activity;

public final class RotationLockUtil {
  public static int setting = 1;
  public static boolean fail = false;
  public static int calls = 0;
  public static Activity lastActivity = null;

  private RotationLockUtil() {}

  public static int GetAutorotateSetting(Activity activity) {
    calls++;
    lastActivity = activity;
    if (fail) {
      throw new SecurityException("the settings cannot be read in this test");
    }
    return setting;
  }
}
