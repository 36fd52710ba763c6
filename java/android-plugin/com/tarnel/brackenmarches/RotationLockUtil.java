// The game's Android plug-in: tells native code whether the user lets the screen rotate.
package com.tarnel.brackenmarches;

import android.app.Activity;
import android.content.ContentResolver;
import android.provider.Settings;

public final class RotationLockUtil {
  private RotationLockUtil() {}

  // The system's accelerometer-rotation setting: 1 when the screen may rotate, 0 when the user locked
  // it. Called by AndroidRotationLockUtil.AllowAutorotation through JNI with the current activity.
  // A setting that cannot be read counts as rotation allowed, as on a device without the setting.
  public static int GetAutorotateSetting(Activity activity) {
    ContentResolver resolver = activity.getContentResolver();
    return Settings.System.getInt(resolver, Settings.System.ACCELEROMETER_ROTATION, 1);
  }
}
