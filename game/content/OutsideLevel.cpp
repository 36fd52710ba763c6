// The level played from outside the campaign.
#include "game/content/OutsideLevel.h"

#include "engine/core/SceneManager.h"
#include "game/content/ContentError.h"
#include "game/content/LevelLoader.h"
#include "game/hints/HintInstall.h"
#include "game/turns/GameManager.h"

namespace game {

namespace {
// A level change from a menu takes as long as the menu's own.
constexpr float kTimeToLoadLevel = 0.25f;
}  // namespace

// Nothing is put in place until the file has loaded and a turn controller is there, so a failed
// start leaves the earlier level, file and origin as they were.
bool OutsideLevel::Start(const std::filesystem::path& file, From from, std::string& error) {
  error.clear();
  ContentErrors errors;
  std::optional<LevelData> level = LevelLoader::Load(file, errors);
  if (!level) {
    const ContentError* first = errors.empty() ? nullptr : &errors.all().front();
    error = file.filename().string() + ": ";
    if (first != nullptr) {
      // An empty jsonPath is left out together with its colon: "a.json: heroes: none given"
      // against "a.json: none given".
      error += (first->jsonPath.empty() ? "" : first->jsonPath + ": ") + first->message;
    } else {
      error += "cannot be read";
    }
    return false;
  }
  GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    error = "No level can be started here";
    return false;
  }
  // Has to precede the load below, since building the scene of Index() reads the level from here.
  Set(std::move(*level), file, from);
  if (HintInstall* hints = HintInstall::Current()) {
    hints->SetSceneFile(Index(engine::SceneManager::Get()), file);
  }
  game->LoadOutsideLevel(kTimeToLoadLevel);
  return true;
}

void OutsideLevel::Set(LevelData level, std::filesystem::path file, From from) {
  level_ = std::move(level);
  file_ = std::move(file);
  from_ = from;
}

// Pointers handed out by Level() are no longer valid after this.
void OutsideLevel::Clear() {
  level_.reset();
  file_.clear();
  from_ = From::Editor;
}

// Scene 0 is the menu, so with 20 campaign levels the count is 21 and the listed indexes end at
// 20; 21 is free for this level.
int OutsideLevel::Index(const engine::SceneManager& scenes) { return scenes.sceneCountInBuildSettings(); }

bool OutsideLevel::Is(const engine::SceneManager& scenes, int buildIndex) {
  return level_.has_value() && buildIndex == Index(scenes);
}

bool OutsideLevel::Playing() {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  return Is(scenes, scenes.GetActiveSceneIndex());
}

}  // namespace game
