// Calls into the Android side of the application: through the installed Java bridge where a Java virtual
// machine runs, else (on a desktop) a stand-in answers as a device would.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class AndroidBridge {
 public:
  // The host application's player class: its static "currentActivity" holds the running activity.
  static constexpr const char* kHostPlayerClass = "com/tarnel/brackenmarches/BrackenMarchesActivity";

  // The outcome of one call across the bridge: either it failed (error holds the full error text), or it
  // succeeded and text holds what the Java method returned (nothing when it returned null).
  struct Answer {
    bool succeeded = true;
    std::optional<std::string> text;
    std::string error;
  };

  // getFilesDir().getAbsolutePath() on the current activity: the application's internal files directory,
  // without a trailing '/'. With a Java bridge: the activity from the host player class's "currentActivity",
  // every reference released whatever happens, a failed step a failed call with the error's text. The
  // desktop stand-in answers Application::internalFilesDirectory() and creates
  // that directory first, as Android does for getFilesDir(); failing to create it is a failed call.
  static Answer GetFilesDirAbsolutePath();
  // The same directory for looking into only: the desktop stand-in answers without creating it.
  static Answer FindFilesDirAbsolutePath();

  // Test seam: replaces the answer of both (e.g. a null text or a failed call).
  // An empty function restores the normal answer.
  static void SetFilesDirAnswerForTests(std::function<Answer()> answer);
};

}  // namespace engine
