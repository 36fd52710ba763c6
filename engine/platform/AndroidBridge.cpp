// Desktop stand-in for the Android bridge: answers from the data directory instead of the Java side.
#include "engine/platform/AndroidBridge.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/Application.h"

namespace engine {
namespace {

std::function<AndroidBridge::Answer()>& AnswerOverride() {
  static std::function<AndroidBridge::Answer()> answer;
  return answer;
}

}  // namespace

AndroidBridge::Answer AndroidBridge::GetFilesDirAbsolutePath() {
  if (const auto& answer = AnswerOverride()) {
    return answer();
  }
  const std::string dir = Application::internalFilesDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    return Answer{false, std::nullopt, "Could not create the internal files directory " + dir + ": " + ec.message()};
  }
  return Answer{true, dir, {}};
}

void AndroidBridge::SetFilesDirAnswerForTests(std::function<Answer()> answer) {
  AnswerOverride() = std::move(answer);
}

}  // namespace engine
