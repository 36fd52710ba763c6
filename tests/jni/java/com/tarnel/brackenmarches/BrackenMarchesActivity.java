// Plays the host application's player class in the bridge's tests: its static currentActivity is the
// running activity.
package com.tarnel.brackenmarches;

import android.app.Activity;

public class BrackenMarchesActivity extends Activity {
  public static Activity currentActivity = null;
}
