// The Android bridge: the Java side through the installed Java bridge, or a desktop stand-in that answers
// from the data directory.
#include "engine/platform/AndroidBridge.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"

namespace engine {
namespace {

// Finds the application's internal files directory from the first source that applies: an override
// function, the installed Java bridge, or a path under the data directory. The override sits in a
// function-local static shared by all threads, and an empty function means there is none. Failures
// come back inside the Answer, including bridge errors, which are caught here and turned into
// text.
std::function<AndroidBridge::Answer()>& AnswerOverride() {
  static std::function<AndroidBridge::Answer()> answer;
  return answer;
}

AndroidBridge::Answer FilesDirThroughJava(JavaBridge& java) {
  try {
    const LocalJavaRef contextWrapper(java, java.FindClass("android/content/ContextWrapper"));
    const LocalJavaRef hostClass(java, java.FindClass(AndroidBridge::kHostPlayerClass));
    const LocalJavaRef activity(java, java.GetStaticObjectField(hostClass.get(), "currentActivity", "Landroid/app/Activity;"));
    // Thrown so that a missing activity takes the same way out as a failed Java call: the catch
    // below makes it a failed Answer with this message.
    if (!activity.get()) {
      throw JavaBridgeError(std::string(AndroidBridge::kHostPlayerClass) + ".currentActivity is null");
    }
    const LocalJavaRef file(java,
                            java.CallObjectMethod(activity.get(), contextWrapper.get(), "getFilesDir", "()Ljava/io/File;"));
    // A null File is not an error: the call succeeded and returned nothing, so the text stays
    // empty.
    if (!file.get()) {
      return AndroidBridge::Answer{true, std::nullopt, {}};
    }
    const LocalJavaRef fileClass(java, java.FindClass("java/io/File"));
    const LocalJavaRef path(
        java, java.CallObjectMethod(file.get(), fileClass.get(), "getAbsolutePath", "()Ljava/lang/String;"));
    return AndroidBridge::Answer{true, java.GetStringUTF(path.get()), {}};
  } catch (const JavaBridgeError& error) {
    return AndroidBridge::Answer{false, std::nullopt, error.what()};
  }
}

}  // namespace

AndroidBridge::Answer AndroidBridge::FindFilesDirAbsolutePath() {
  if (const auto& answer = AnswerOverride()) {
    return answer();
  }
  if (JavaBridge* java = JavaBridge::Current()) {
    return FilesDirThroughJava(*java);
  }
  return Answer{true, Application::internalFilesDirectory(), {}};
}

AndroidBridge::Answer AndroidBridge::GetFilesDirAbsolutePath() {
  // The lookup alone is enough for an override or a Java bridge; only the desktop path goes on to
  // create the directory.
  if (AnswerOverride() || JavaBridge::Current() != nullptr) {
    return FindFilesDirAbsolutePath();
  }
  const std::string dir = Application::internalFilesDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Tests the error code because create_directories also returns false, without an error, when the
  // directory already exists.
  if (ec) {
    return Answer{false, std::nullopt, "Could not create the internal files directory " + dir + ": " + ec.message()};
  }
  return Answer{true, dir, {}};
}

void AndroidBridge::SetFilesDirAnswerForTests(std::function<Answer()> answer) {
  AnswerOverride() = std::move(answer);
}

}  // namespace engine
