// The game's Android activity: SDL's activity with the static currentActivity that native code reads
// (AndroidBridge's internal files directory, AndroidRotationLockUtil's rotation query).
package com.tarnel.brackenmarches;

import android.app.Activity;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

public class BrackenMarchesActivity extends SDLActivity {
  public static Activity currentActivity = null;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    currentActivity = this;
    super.onCreate(savedInstanceState);
  }

  @Override
  protected void onDestroy() {
    if (currentActivity == this) {
      currentActivity = null;
    }
    super.onDestroy();
  }

  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "SDL2_ttf", "openal", "main"};
  }
}
