// Headless level runs.
#include "tools/ReplayRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/camera/InputManager.h"
#include "game/characters/Player.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/HintInstall.h"
#include "game/hints/HintManager.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/hints/UndoManager.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/Records.h"
#include "game/support/AnalyticsInit.h"
#include "game/turns/GameManager.h"
#include "tools/BoardReport.h"
#include "tools/EditorReport.h"
#include "tools/LevelArgument.h"
#include "tools/SolverHintService.h"
#include "tools/SolverProofService.h"
#include "tools/RunDataDirectory.h"
#include "tools/RunGameStatics.h"
#include "tools/SceneReport.h"
#include "tools/UiReport.h"

namespace tools {
namespace {
namespace fs = std::filesystem;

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

// Watches LoadLevel. Without following, the run ends at the first call: the load is refused, so the board
// stays as it is. Following, every load goes ahead and is under way until the scene manager has loaded a
// scene since. The last call is kept for the report.
class LoadLevelStop {
 public:
  explicit LoadLevelStop(bool follow) : follow_(follow) {
    current_ = this;
    game::GameManager::SetLoadLevelObserver([this](int buildIndex, float time) {
      if (!follow_ && stopped_) {
        return false;  // the first call decided how the level ends: the scene it asked for loads first
      }
      last_ = {buildIndex, time};
      if (!follow_) {
        stopped_ = true;
        return false;
      }
      loadsAtRequest_ = engine::SceneManager::Get().loadsCompleted();
      requested_ = true;
      return true;
    });
  }
  LoadLevelStop(const LoadLevelStop&) = delete;
  LoadLevelStop& operator=(const LoadLevelStop&) = delete;
  ~LoadLevelStop() {
    game::GameManager::SetLoadLevelObserver(nullptr);
    current_ = nullptr;
  }
  // The run is over: a load was refused.
  bool stopped() const { return stopped_; }
  // A load that was let through has not happened yet.
  bool loadPending() const { return requested_ && engine::SceneManager::Get().loadsCompleted() == loadsAtRequest_; }
  // Also while the scene a load has brought has not had a frame of its own yet (its start steps run then).
  static bool UnderWay() {
    return current_ != nullptr && (current_->stopped_ || current_->loadPending() || current_->freshScene_);
  }
  // After every frame of the run: whether that frame ended with a scene load.
  void AfterFrame() {
    const std::uint64_t loads = engine::SceneManager::Get().loadsCompleted();
    freshScene_ = loadsSeen_.has_value() && loads != *loadsSeen_;
    loadsSeen_ = loads;
  }
  struct Call {
    int index;
    float time;
  };
  const std::optional<Call>& last() const { return last_; }

 private:
  static inline thread_local LoadLevelStop* current_ = nullptr;  // each side-by-side run has its own
  bool follow_;
  bool stopped_ = false;
  bool requested_ = false;
  std::uint64_t loadsAtRequest_ = 0;
  std::optional<std::uint64_t> loadsSeen_;  // none before the run's first frame
  bool freshScene_ = false;
  std::optional<Call> last_;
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
  // The back key down (true) or up.
  void Key(bool down) { Keys({engine::KeyCode::Escape}, down); }
  // Keys down in their order (modifiers first), or up in the reverse order.
  void Keys(std::vector<engine::KeyCode> keys, bool down) {
    keys_ = std::move(keys);
    Queue(down ? Event::KeyDown : Event::KeyUp, pixel_);
  }

  void Poll() override {
    if (event_ == Event::None) {
      return;
    }
    if (event_ == Event::KeyDown || event_ == Event::KeyUp) {
      if (event_ == Event::KeyDown) {
        for (const engine::KeyCode key : keys_) {
          engine::Input::PressKey(key);
        }
      } else {
        for (auto key = keys_.rbegin(); key != keys_.rend(); ++key) {
          engine::Input::ReleaseKey(*key);
        }
      }
      event_ = Event::None;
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
  enum class Event { None, Press, Release, KeyDown, KeyUp };
  void Queue(Event event, const engine::Vector2& pixel) {
    event_ = event;
    pixel_ = pixel;
  }

  engine::Runtime& runtime_;
  Event event_ = Event::None;
  engine::Vector2 pixel_{0.0f};
  std::vector<engine::KeyCode> keys_;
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

// The result of a run that ended at a LoadLevel call.
std::string ResultAtStop(const game::GameManager* controller, const LoadLevelStop& stop) {
  if (stop.stopped() && stop.last()) {
    return ReplayRunner::ResultAtLoadLevel(stop.last()->index);
  }
  return SceneReport::Result(controller);
}

// What the report adds for menus and scene changes (SceneReport), with the LoadLevel call that ended the run.
void AddSceneReport(nlohmann::ordered_json& report, engine::Runtime& runtime, const LoadLevelStop& stop,
                    bool withRects) {
  using Json = nlohmann::ordered_json;
  Json loadLevel = nullptr;
  if (stop.stopped() && stop.last()) {
    loadLevel = Json{{"index", stop.last()->index}, {"time", stop.last()->time}};
  }
  SceneReport::AddScene(report, runtime, std::move(loadLevel), withRects);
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
bool IsModifier(engine::KeyCode key) {
  return key == engine::KeyCode::Ctrl || key == engine::KeyCode::Alt || key == engine::KeyCode::Shift;
}

// "Left", "Ctrl+Z", "Left Shift+Tab", "Keypad +": modifiers joined to the key with "+".
std::optional<std::vector<engine::KeyCode>> ParseKeys(std::string_view name) {
  std::vector<engine::KeyCode> keys;
  std::size_t at = 0;
  while (true) {
    const std::size_t plus = name.find('+', at);
    if (plus != std::string_view::npos && plus > at) {
      const auto modifier = engine::KeyNames::FromName(name.substr(at, plus - at));
      if (modifier && IsModifier(*modifier)) {
        keys.push_back(*modifier);
        at = plus + 1;
        continue;
      }
    }
    const auto key = engine::KeyNames::FromName(name.substr(at));
    if (!key) {
      return std::nullopt;
    }
    keys.push_back(*key);
    return keys;
  }
}

// The undo, redo and hint buttons' own actions.
void PressHelpButton(ReplayToken::Kind kind) {
  if (kind == ReplayToken::Kind::Hint) {
    if (game::HintManager* hint = game::HintManager::Instance; hint != nullptr && hint->RequestHint()) {
      hint->WaitForAnswer();  // the answer at a fixed frame, however long the search takes
    }
    return;
  }
  if (game::UndoManager* undo = game::UndoManager::Instance) {
    if (kind == ReplayToken::Kind::Undo) {
      undo->Undo();
    } else {
      undo->Redo();
    }
  }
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
  // The comparisons refuse a NaN too.
  if (!value || !(*value >= kMinStep && *value <= kMaxStep)) {
    return std::nullopt;
  }
  return value;
}

double ReplayRunner::LongestWait(double step) {
  return std::min(kMaxWaitSeconds, static_cast<double>(kMaxWaitFrames) * step);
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
    const auto within = [](const std::optional<double>& v) {
      return v && std::abs(*v) <= kMaxCoordinate;  // false for a NaN
    };
    if (!within(x) || !within(z)) {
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
  return controller != nullptr && controller->IsReadyForInput();
}

std::string ReplayRunner::CurrentResult() { return SceneReport::Result(game::GameManager::Instance); }

std::string ReplayRunner::ResultAtLoadLevel(int requestedIndex) {
  // The first scene asked for is the one that loads, so a level whose next scene comes first is cleared
  // even when a second hero died in the same turn.
  const game::GameManager* controller = game::GameManager::Instance;
  if (controller != nullptr) {
    const bool reload = requestedIndex == engine::SceneManager::Get().GetActiveSceneIndex();
    if (!reload && controller->levelCleared) {
      return "cleared";
    }
    if (reload && controller->IsPlayerDead()) {
      return "dead";
    }
  }
  return SceneReport::Result(controller);
}

void ReplayRunner::SendTap(const engine::Vector2& point) {
  game::GameManager& controller = *game::GameManager::Instance;
  controller.ResetTargetDestination();
  controller.MovePlayer(engine::Vector3(point.x, 0.0f, point.y));
}

bool ReplayRunner::ReadyForTokens() {
  const game::GameManager* controller = game::GameManager::Instance;
  if (controller == nullptr || engine::SceneManager::Get().HasPendingLoad() || LoadLevelStop::UnderWay() ||
      UiReport::AnyPanelAnimating()) {
    return false;
  }
  if (controller->IsMainMenu()) {
    return true;
  }
  return ReadyForInput() && !controller->levelCleared && !controller->IsPlayerDead();
}

std::optional<std::vector<ReplayToken>> ReplayRunner::ParseTokens(std::string_view text, std::string* bad) {
  std::vector<ReplayToken> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view token = text.substr(at, end - at);
    at = end;
    ReplayToken parsed;
    const auto refuse = [&]() -> std::optional<std::vector<ReplayToken>> {
      if (bad != nullptr) {
        *bad = std::string(token);
      }
      return std::nullopt;
    };
    if (token == "back") {
      parsed.kind = ReplayToken::Kind::Back;
    } else if (token == "undo" || token == "redo" || token == "hint") {
      parsed.kind = token == "undo"   ? ReplayToken::Kind::Undo
                    : token == "redo" ? ReplayToken::Kind::Redo
                                      : ReplayToken::Kind::Hint;
    } else if (token.rfind("key:", 0) == 0) {
      const auto keys = ParseKeys(token.substr(4));
      if (!keys) {
        return refuse();
      }
      parsed.kind = ReplayToken::Kind::Key;
      parsed.keys = *keys;
    } else if (token.rfind("screen:", 0) == 0) {
      const auto screen = ParseScreen(token.substr(7));
      if (!screen) {
        return refuse();
      }
      parsed.kind = ReplayToken::Kind::Screen;
      parsed.screen = *screen;
    } else if (token.rfind("wait:", 0) == 0) {
      const auto seconds = ParseNumber(token.substr(5));
      if (!seconds || !(*seconds >= 0.0 && *seconds <= kMaxWaitSeconds)) {
        return refuse();
      }
      parsed.kind = ReplayToken::Kind::Wait;
      parsed.seconds = *seconds;
    } else {
      const auto pixel = ParseTaps(token);
      if (!pixel || pixel->size() != 1) {
        return refuse();
      }
      parsed.pixel = pixel->front();
    }
    tokens.push_back(parsed);
  }
  return tokens;
}

bool ReplayRunner::ChooseScenes(std::vector<fs::path>& files, int& scene, game::ContentErrors& errors) const {
  const auto index = LevelArgument::AsIndex(settings_.level);
  if (index) {
    if (settings_.scene && *settings_.scene != *index) {
      errors.AddUnreadable("replay", "--scene is for level files; campaign level " + std::to_string(*index) +
                                         " always runs as scene " + std::to_string(*index));
      return false;
    }
    auto levels = LevelArgument::Campaign(settings_.contentDir, errors);
    if (!levels) {
      return false;
    }
    if (*index != 0 && !LevelArgument::Resolve(settings_.level, settings_.contentDir, errors)) {
      return false;
    }
    files = std::move(*levels);
    scene = *index;
    return true;
  }
  const auto named = LevelArgument::Resolve(settings_.level, settings_.contentDir, errors);
  if (!named) {
    return false;
  }
  const fs::path& file = *named;
  // A level file joins the campaign (when there is one) at its own place, or at the scene asked for.
  game::ContentErrors ignored;
  files = LevelArgument::Campaign(settings_.contentDir, ignored).value_or(std::vector<fs::path>{});
  std::optional<int> own;
  std::error_code ec;
  for (std::size_t i = 0; i < files.size() && !own; ++i) {
    if (fs::equivalent(files[i], file, ec)) {
      own = static_cast<int>(i) + 1;
    }
  }
  scene = settings_.scene.value_or(own.value_or(1));
  if (scene < 1 || scene > kMaxScene) {
    errors.AddUnreadable(file.string(), "--scene " + std::to_string(scene) + " is not a level's scene index (1 to " +
                                            std::to_string(kMaxScene) + ")");
    return false;
  }
  // Scenes beyond the campaign are filled with the file itself, so the scene index exists.
  if (static_cast<int>(files.size()) < scene) {
    files.resize(static_cast<std::size_t>(scene), file);
  }
  files[static_cast<std::size_t>(scene - 1)] = file;
  return true;
}

bool ReplayRunner::Run(game::ContentErrors& errors) {
  report_ = Json();
  std::vector<fs::path> files;
  int scene = 1;
  if (!ChooseScenes(files, scene, errors)) {
    return false;
  }
  game::SceneBuilder builder(files);
  if (scene > 0 && !builder.Preload(scene, errors)) {
    return false;
  }
  return RunScenes(builder, files, scene, errors);
}

bool ReplayRunner::Run(const game::LevelData& level, game::ContentErrors& errors) {
  report_ = Json();
  std::vector<fs::path> files;
  int scene = 1;
  if (!ChooseScenes(files, scene, errors)) {
    return false;
  }
  game::SceneBuilder builder(files);
  if (scene > 0) {
    builder.Adopt(scene, level);
  }
  return RunScenes(builder, files, scene, errors);
}

bool ReplayRunner::RunScenes(game::SceneBuilder& builder, const std::vector<fs::path>& files, int scene,
                             game::ContentErrors& errors) {
  startErrors_.clear();
  engine::LogCapture capture;
  RunDataDirectory dataDirectory(settings_.dataDir);
  if (!dataDirectory.ok()) {
    errors.AddUnreadable("", "no temporary data directory could be made");
    return false;
  }
  // Each run reads the save file of its own data directory.
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  game::Records::Forget();
  RunGameStatics statics(settings_.speed, settings_.intro);
  RunAnalytics analytics;
  // The live hint searches the run's own level files, as the game's does; a search still running when the
  // run ends is cancelled and joined before the service goes. The level's graph is built at the first hint,
  // which waits for it, so a run answers the same way however busy the machine is.
  SolverHintService hints(files);
  game::HintInstall hintInstall(&hints, true);
  SolverProofService proofs;
  game::LevelProofService::Install proofInstall(&proofs);
  LoadLevelStop stop(settings_.follow);
  engine::Runtime runtime;
  ApplyScreen(settings_.screen, settings_.portrait);
  ScreenTapInput pointer(runtime);
  engine::EventSystem events(runtime);
  builder.Install(runtime.scenes());
  runtime.scenes().LoadScene(scene);
  if (runtime.scenes().GetActiveSceneIndex() != scene) {
    errors.Add(scene > 0 ? files[static_cast<std::size_t>(scene - 1)].string() : "", "",
               "the scene could not be built");
    return false;
  }
  const auto framesPerTap = static_cast<long long>(std::ceil(settings_.secondsPerTap / settings_.step));
  BoardReport::Outcome outcome;
  const auto frame = [&] {
    runtime.Frame(settings_.step);
    game::UndoManager::BetweenFrames();
    stop.AfterFrame();
    RunAnalytics::Settle();
    if (outcome.frames++ == 0) {
      for (const engine::LogEntry& entry : capture.entries()) {
        if (entry.level == engine::LogLevel::Error) {
          startErrors_.push_back(entry.text);
        }
      }
    }
  };
  // Runs at least one frame, then until the game is ready for input or the run is over; false when the
  // cap ran out first or the level is over.
  const auto runUntilReady = [&] {
    long long frames = 0;
    do {
      frame();
      ++frames;
    } while (!stop.stopped() && !ReadyForInput() && frames < framesPerTap);
    const game::GameManager* controller = game::GameManager::Instance;
    return !stop.stopped() && ReadyForInput() && controller != nullptr && !controller->levelCleared &&
           !controller->IsPlayerDead();
  };
  const auto runUntilReadyForTokens = [&] {
    long long frames = 0;
    EditorReport::WaitForProof();
    do {
      frame();
      ++frames;
    } while (!stop.stopped() && !ReadyForTokens() && frames < framesPerTap);
    return !stop.stopped() && ReadyForTokens();
  };
  Json missedTaps = Json::array();  // the board points sent that no waypoint stands at
  for (const engine::Vector2& tap : settings_.taps) {
    if (!runUntilReady()) {
      break;
    }
    if (game::GameManager::Instance->GetWaypointAtPos(engine::Vector3(tap.x, 0.0f, tap.y)) == nullptr) {
      missedTaps.push_back(BoardReport::BoardPoint(tap.x, tap.y));
    }
    // As the input handler sends a tap, so that undo and solution recording see it too.
    game::InputManager::SendTap(engine::Vector3(tap.x, 0.0f, tap.y));
    ++outcome.taps;
  }
  bool going = !stop.stopped();
  for (const engine::Vector2& pixel : settings_.screenTaps) {
    if (!(going = runUntilReady())) {
      break;
    }
    // Press and release on consecutive frames, without moving: the input manager reads it as a tap.
    pointer.Press(pixel);
    frame();
    pointer.Release(pixel);
    frame();
    ++outcome.taps;
  }
  for (const ReplayToken& token : settings_.tokens) {
    if (!going) {
      break;
    }
    if (token.kind == ReplayToken::Kind::Wait) {
      const auto frames = static_cast<long long>(std::ceil(token.seconds / settings_.step - 1e-9));
      for (long long i = 0; i < frames && !stop.stopped(); ++i) {
        frame();
      }
      going = !stop.stopped();
      continue;
    }
    if (token.kind == ReplayToken::Kind::Screen) {
      engine::Screen::SetSizeFollowingShape(token.screen.width, token.screen.height);
      frame();
      continue;
    }
    if (!(going = runUntilReadyForTokens())) {
      break;
    }
    if (token.kind == ReplayToken::Kind::Back) {
      pointer.Key(true);
      frame();
      pointer.Key(false);
      frame();
    } else if (token.kind == ReplayToken::Kind::Key) {
      pointer.Keys(token.keys, true);
      frame();
      pointer.Keys(token.keys, false);
      frame();
    } else if (token.kind == ReplayToken::Kind::Undo || token.kind == ReplayToken::Kind::Redo ||
               token.kind == ReplayToken::Kind::Hint) {
      PressHelpButton(token.kind);
      frame();
    } else {
      pointer.Press(token.pixel);
      frame();
      pointer.Release(token.pixel);
      frame();
      ++outcome.taps;
    }
  }
  // Then on to rest, or on to the level change a cleared level or a dead hero asks for. A run that follows
  // scene changes rests once the scene it has reached is ready for the player.
  long long frames = 0;
  EditorReport::WaitForProof();
  const auto atRest = [&] {
    if (settings_.follow) {
      return ReadyForTokens();
    }
    return ReadyForInput() && SceneReport::Result(game::GameManager::Instance) == "playing" &&
           !UiReport::AnyPanelAnimating();
  };
  do {
    frame();
    ++frames;
  } while (!stop.stopped() && frames < framesPerTap && !atRest());
  outcome.result = ResultAtStop(game::GameManager::Instance, stop);
  if (settings_.atRest) {
    settings_.atRest(runtime);
  }
  const engine::Camera* screenCamera = settings_.screen ? engine::Camera::main() : nullptr;
  report_ = BoardReport::Build(runtime.scenes().activeScene(), outcome, capture.entries(), screenCamera);
  if (settings_.screen || settings_.portrait) {
    report_["screenSize"] = Json::array({engine::Screen::width(), engine::Screen::height()});
    report_["orientation"] = engine::Screen::IsPortrait() ? "portrait" : "landscape";
  }
  AddSceneReport(report_, runtime, stop, settings_.screen.has_value() || settings_.portrait.has_value());
  SceneReport::AddHint(report_);
  report_["missedTaps"] = std::move(missedTaps);
  SceneReport::AddRecord(report_);
  report_["editor"] = EditorReport::Build();
  return true;
}

}  // namespace tools
