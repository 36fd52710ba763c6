// Test stand-in for Android's Context: only what the bridge's tests reach.
package android.content;

public abstract class Context {
}
