// The application's pause and focus as a platform reports them (window events, page visibility): sound is
// suspended while the application is paused or unfocused, the runtime hears of each change once, and going
// to the background (paused or unfocused) saves the preference store.
#pragma once

namespace engine {

class Runtime;

class AppLifecycle {
 public:
  explicit AppLifecycle(Runtime& runtime) : runtime_(runtime) {}

  // Each does nothing when the state is already so.
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

 private:
  static void SaveForTheBackground();

  Runtime& runtime_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace engine
