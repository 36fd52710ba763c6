// Headless level runs.
#include "tools/ReplayRunner.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "game/characters/Player.h"
#include "game/content/SceneBuilder.h"
#include "game/support/AnalyticsInit.h"
#include "game/turns/GameManager.h"
#include "tools/BoardReport.h"
#include "tools/LevelArgument.h"

namespace tools {
namespace {
namespace fs = std::filesystem;

constexpr int kLevelScene = 1;  // the run's only level

// The data directory of one run: the given one, or a fresh private temporary one removed at the end. The
// preference store is opened in it and closed again, so nothing of the run outlives it.
class RunDataDirectory {
 public:
  explicit RunDataDirectory(const std::optional<fs::path>& given) {
    if (given) {
      path_ = *given;
    } else {
      std::string pattern = (fs::temp_directory_path() / "bracken-marches-replay-XXXXXX").string();
      if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
        owned_ = true;
      }
    }
    if (!path_.empty()) {
      engine::Application::SetDataDirectory(path_);
      engine::PlayerPrefs::Open(path_ / engine::PlayerPrefs::kFileName);
    }
  }
  RunDataDirectory(const RunDataDirectory&) = delete;
  RunDataDirectory& operator=(const RunDataDirectory&) = delete;
  ~RunDataDirectory() {
    engine::PlayerPrefs::Close();
    if (owned_) {
      std::error_code ignored;
      fs::remove_all(path_, ignored);
    }
  }
  bool ok() const { return !path_.empty(); }

 private:
  fs::path path_;
  bool owned_ = false;
};

// The game's static state is the run's: restored afterwards so a caller running several levels starts each
// from the same place.
class GameStatics {
 public:
  GameStatics(float speed, bool intro)
      : speed_(game::GameManager::GameSpeedMultiplier), intro_(game::GameManager::DoLevelIntro) {
    game::GameManager::GameSpeedMultiplier = speed;
    game::GameManager::DoLevelIntro = intro;
  }
  GameStatics(const GameStatics&) = delete;
  GameStatics& operator=(const GameStatics&) = delete;
  ~GameStatics() {
    game::GameManager::GameSpeedMultiplier = speed_;
    game::GameManager::DoLevelIntro = intro_;
  }

 private:
  float speed_;
  bool intro_;
};

// The run uses the desktop's analytics service, as a player's run does, so its events land in the run's
// data directory. Analytics start afresh for the run and are put back as they were afterwards.
class RunAnalytics {
 public:
  RunAnalytics()
      : previous_(engine::AnalyticsService::Install(&engine::DesktopAnalyticsService::Get())),
        ready_(game::AnalyticsInit::analyticsReady) {
    game::AnalyticsInit::ResetForTests();
  }
  RunAnalytics(const RunAnalytics&) = delete;
  RunAnalytics& operator=(const RunAnalytics&) = delete;
  ~RunAnalytics() {
    engine::DesktopAnalyticsService::Get().WaitForChecks();
    engine::AnalyticsService::Install(previous_);
    game::AnalyticsInit::ResetForTests();
    game::AnalyticsInit::analyticsReady = ready_;
  }
  // The dependency check ends on a worker thread; waiting for it after each frame makes every run see
  // the service ready at the same frame.
  static void Settle() { engine::DesktopAnalyticsService::Get().WaitForChecks(); }

 private:
  engine::AnalyticsService* previous_;
  bool ready_;
};

// Ends the run at the level's first scene change: the load is refused, so the board stays as it is.
class LoadLevelStop {
 public:
  LoadLevelStop() {
    game::GameManager::SetLoadLevelObserver([this](int, float) {
      requested_ = true;
      return false;
    });
  }
  LoadLevelStop(const LoadLevelStop&) = delete;
  LoadLevelStop& operator=(const LoadLevelStop&) = delete;
  ~LoadLevelStop() { game::GameManager::SetLoadLevelObserver(nullptr); }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

// The pointer of a run with screen taps: a press or a release at a pixel, fed in at the next input poll.
class ScreenTapInput : public engine::InputSource {
 public:
  explicit ScreenTapInput(engine::Runtime& runtime) : runtime_(runtime) { runtime.SetInputSource(this); }
  ScreenTapInput(const ScreenTapInput&) = delete;
  ScreenTapInput& operator=(const ScreenTapInput&) = delete;
  ~ScreenTapInput() override { runtime_.SetInputSource(nullptr); }

  void Press(const engine::Vector2& pixel) { Queue(Event::Press, pixel); }
  void Release(const engine::Vector2& pixel) { Queue(Event::Release, pixel); }

  void Poll() override {
    if (event_ == Event::None) {
      return;
    }
    engine::Input::SetMousePosition(pixel_);
    if (event_ == Event::Press) {
      engine::Input::PressMouseButton(0);
    } else {
      engine::Input::ReleaseMouseButton(0);
    }
    event_ = Event::None;
  }

 private:
  enum class Event { None, Press, Release };
  void Queue(Event event, const engine::Vector2& pixel) {
    event_ = event;
    pixel_ = pixel;
  }

  engine::Runtime& runtime_;
  Event event_ = Event::None;
  engine::Vector2 pixel_{0.0f};
};

// Sets the screen of the run on the fresh runtime, which starts from the default screen.
void ApplyScreen(const std::optional<ReplayScreen>& screen, const std::optional<bool>& portrait) {
  int width = screen ? screen->width : engine::Screen::width();
  int height = screen ? screen->height : engine::Screen::height();
  if (!portrait) {
    if (screen) {
      engine::Screen::SetSizeFollowingShape(width, height);
    }
    return;
  }
  const int longer = std::max(width, height);
  const int shorter = std::min(width, height);
  width = *portrait ? shorter : longer;
  height = *portrait ? longer : shorter;
  engine::Screen::SetSize(width, height);
  engine::Screen::SetOrientation(*portrait ? engine::ScreenOrientation::Portrait
                                           : engine::ScreenOrientation::LandscapeLeft);
}

std::string ResultOf(const game::GameManager* controller) {
  if (controller == nullptr) {
    return "playing";
  }
  if (controller->IsPlayerDead()) {
    return "dead";
  }
  return controller->levelCleared ? "cleared" : "playing";
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [rest, problem] = std::from_chars(text.data(), end, value);
  if (text.empty() || problem != std::errc() || rest != end) {
    return std::nullopt;
  }
  return value;
}
}  // namespace

ReplayRunner::ReplayRunner(ReplaySettings settings) : settings_(std::move(settings)) {}

std::optional<double> ReplayRunner::ParseStep(std::string_view text) {
  std::optional<double> value;
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    const auto numerator = ParseNumber(text.substr(0, slash));
    const auto denominator = ParseNumber(text.substr(slash + 1));
    if (numerator && denominator && *denominator != 0.0) {
      value = *numerator / *denominator;
    }
  } else {
    value = ParseNumber(text);
  }
  if (!value || !std::isfinite(*value) || *value <= 0.0) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::vector<engine::Vector2>> ReplayRunner::ParseTaps(std::string_view text) {
  std::vector<engine::Vector2> taps;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view tap = text.substr(at, end - at);
    const std::size_t comma = tap.find(',');
    if (comma == std::string_view::npos) {
      return std::nullopt;
    }
    const auto x = ParseNumber(tap.substr(0, comma));
    const auto z = ParseNumber(tap.substr(comma + 1));
    if (!x || !z || !std::isfinite(*x) || !std::isfinite(*z)) {
      return std::nullopt;
    }
    taps.emplace_back(static_cast<float>(*x), static_cast<float>(*z));
    at = end;
  }
  return taps;
}

std::optional<ReplayScreen> ReplayRunner::ParseScreen(std::string_view text) {
  constexpr int kMaxPixels = 16384;
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) {
    return std::nullopt;
  }
  const auto side = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    const char* end = part.data() + part.size();
    const auto [rest, problem] = std::from_chars(part.data(), end, value);
    if (part.empty() || problem != std::errc() || rest != end || value <= 0 || value > kMaxPixels) {
      return std::nullopt;
    }
    return value;
  };
  const auto width = side(text.substr(0, x));
  const auto height = side(text.substr(x + 1));
  if (!width || !height) {
    return std::nullopt;
  }
  return ReplayScreen{*width, *height};
}

bool ReplayRunner::ReadyForInput() {
  const game::GameManager* controller = game::GameManager::Instance;
  if (controller == nullptr || game::GameManager::DoLevelIntro || controller->GetElementOrEnemyMoving() != 0 ||
      controller->IsTargetDestinationDefined()) {
    return false;
  }
  const game::Player* hero = controller->GetPlayer();
  return hero == nullptr || (!hero->move && !hero->IsMoving());
}

bool ReplayRunner::Run(game::ContentErrors& errors) {
  report_ = Json();
  const auto levelFile = LevelArgument::Resolve(settings_.level, settings_.contentDir, errors);
  if (!levelFile) {
    return false;
  }
  game::SceneBuilder builder({*levelFile});
  if (!builder.Preload(kLevelScene, errors)) {
    return false;
  }
  return RunLevel(builder, *levelFile, errors);
}

bool ReplayRunner::Run(const game::LevelData& level, game::ContentErrors& errors) {
  report_ = Json();
  game::SceneBuilder builder({level.file});
  builder.Adopt(kLevelScene, level);
  return RunLevel(builder, level.file, errors);
}

bool ReplayRunner::RunLevel(game::SceneBuilder& builder, const std::filesystem::path& levelFile,
                            game::ContentErrors& errors) {
  startErrors_.clear();
  engine::LogCapture capture;
  RunDataDirectory dataDirectory(settings_.dataDir);
  if (!dataDirectory.ok()) {
    errors.Add("", "", "no temporary data directory could be made");
    return false;
  }
  GameStatics statics(settings_.speed, settings_.intro);
  RunAnalytics analytics;
  LoadLevelStop stop;
  engine::Runtime runtime;
  ApplyScreen(settings_.screen, settings_.portrait);
  ScreenTapInput pointer(runtime);
  builder.Install(runtime.scenes());
  runtime.scenes().LoadScene(kLevelScene);
  if (runtime.scenes().GetActiveSceneIndex() != kLevelScene) {
    errors.Add(levelFile.string(), "", "the level's scene could not be built");
    return false;
  }
  bool started = false;
  const auto frame = [&] {
    runtime.Frame(settings_.step);
    RunAnalytics::Settle();
    if (!started) {
      started = true;
      for (const engine::LogEntry& entry : capture.entries()) {
        if (entry.level == engine::LogLevel::Error) {
          startErrors_.push_back(entry.text);
        }
      }
    }
  };
  const auto framesPerTap = static_cast<long long>(std::ceil(settings_.secondsPerTap / settings_.step));
  BoardReport::Outcome outcome;
  // Runs at least one frame, then until the game is ready for input or the level is left; false when the
  // cap ran out first or the level is over.
  const auto runUntilReady = [&] {
    long long frames = 0;
    do {
      frame();
      ++outcome.frames;
      ++frames;
    } while (!stop.requested() && !ReadyForInput() && frames < framesPerTap);
    const game::GameManager* controller = game::GameManager::Instance;
    return !stop.requested() && ReadyForInput() && controller != nullptr && !controller->levelCleared &&
           !controller->IsPlayerDead();
  };
  for (const engine::Vector2& tap : settings_.taps) {
    if (!runUntilReady()) {
      break;
    }
    game::GameManager& controller = *game::GameManager::Instance;
    controller.ResetTargetDestination();
    controller.MovePlayer(engine::Vector3(tap.x, 0.0f, tap.y));
    ++outcome.taps;
  }
  for (const engine::Vector2& pixel : settings_.screenTaps) {
    if (!runUntilReady()) {
      break;
    }
    // Press and release on consecutive frames, without moving: the input manager reads it as a tap.
    pointer.Press(pixel);
    frame();
    pointer.Release(pixel);
    frame();
    outcome.frames += 2;
    ++outcome.taps;
  }
  // Then on to rest, or on to the level change a cleared level or a dead hero asks for.
  long long frames = 0;
  do {
    frame();
    ++outcome.frames;
    ++frames;
  } while (!stop.requested() && frames < framesPerTap &&
           (!ReadyForInput() || ResultOf(game::GameManager::Instance) != "playing"));
  outcome.result = ResultOf(game::GameManager::Instance);
  const engine::Camera* screenCamera = settings_.screen ? engine::Camera::main() : nullptr;
  report_ = BoardReport::Build(runtime.scenes().activeScene(), outcome, capture.entries(), screenCamera);
  if (settings_.screen || settings_.portrait) {
    report_["screenSize"] = Json::array({engine::Screen::width(), engine::Screen::height()});
    report_["orientation"] = engine::Screen::IsPortrait() ? "portrait" : "landscape";
  }
  return true;
}

}  // namespace tools
