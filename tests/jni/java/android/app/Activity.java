// Test stand-in for Android's Activity.
package android.app;

import android.content.ContextWrapper;

public class Activity extends ContextWrapper {
}
