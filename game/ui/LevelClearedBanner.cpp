// The level-cleared banner.
#include "game/ui/LevelClearedBanner.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/persistence/Records.h"
#include "game/turns/GameManager.h"
#include "game/ui/DeathNotice.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/TapCounter.h"

namespace game {
namespace {

// Appends to a fixed buffer, cutting what does not fit.
class LineWriter {
 public:
  explicit LineWriter(LevelClearedBanner::LineBuffer& buffer) : buffer_(buffer) {}
  LineWriter& operator<<(std::string_view text) {
    const std::size_t room = buffer_.size() - length_;
    const std::size_t count = std::min(room, text.size());
    std::copy_n(text.data(), count, buffer_.data() + length_);
    length_ += count;
    return *this;
  }
  LineWriter& operator<<(int number) {
    std::array<char, 16> digits{};
    const int written = std::snprintf(digits.data(), digits.size(), "%d", number);
    return *this << std::string_view(digits.data(), static_cast<std::size_t>(std::clamp(written, 0, 15)));
  }
  // What the player has earned goes between these, in the banner title's gold.
  LineWriter& Gold() { return *this << "<color=#FFCE00>"; }
  LineWriter& EndGold() { return *this << "</color>"; }
  std::string_view text() const { return std::string_view(buffer_.data(), length_); }

 private:
  LevelClearedBanner::LineBuffer& buffer_;
  std::size_t length_ = 0;
};

}  // namespace

std::string_view LevelClearedBanner::TapsLine(int used, int par, std::optional<int> previousBest,
                                              LineBuffer& buffer) {
  LineWriter line(buffer);
  line << "Taps: " << used;
  if (par > 0 && used > par) {
    line << " (par " << par << ")";
  } else if (par > 0 && used == par) {
    (line << ", ").Gold() << "at par!";
    line.EndGold();
  } else if (par > 0) {
    (line << ", ").Gold() << "under par (" << par << ")!";
    line.EndGold();
  }
  if (previousBest && used < *previousBest) {
    (line << " ").Gold() << "New best!";
    line.EndGold();
  } else if (previousBest && used > *previousBest) {
    line << " Best: " << *previousBest;
  }
  return line.text();
}

void LevelClearedBanner::Awake() {
  // The records are read with the level, so a damaged file is reported at its start, not at the clear.
  Records::Instance();
  // The line's text gets its room with the level, so writing the line at the clear allocates nothing.
  if (detail != nullptr) {
    detail->SetText(std::string_view(line.data(), line.size()));
    detail->SetText("");
  }
}

void LevelClearedBanner::Update() {
  const GameManager* game = GameManager::Instance;
  if (shown || game == nullptr || !game->levelCleared) {
    return;
  }
  shown = true;
  // The clear earns the record: the taps that changed the board, the step onto the goal included.
  const int used = TapCounter::Count();
  const std::optional<int> previousBest = Records::Instance().Offer(recordKey, used);
  const Player* hero = game->GetPlayer();
  if (banner != nullptr) {
    if (auto* rect = banner->GetComponent<engine::RectTransform>();
        rect != nullptr && hero != nullptr && engine::Camera::main() != nullptr) {
      const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(hero->transform().position());
      const float band = DeathNotice::BandAwayFrom(at.y, static_cast<float>(engine::Screen::height()));
      rect->SetAnchors({0.5f, band}, {0.5f, band});
    }
    banner->SetActive(true);
  }
  if (detail != nullptr) {
    detail->SetText(TapsLine(used, par, previousBest, line));
  }
  if (celebration != nullptr && hero != nullptr) {
    celebration->transform().SetPosition(hero->transform().position());
    celebration->gameObject().SetActive(true);
    celebration->Play();
  }
  const engine::SceneManager& scenes = engine::SceneManager::Get();
  if (scenes.GetActiveSceneIndex() == scenes.sceneCountInBuildSettings() - 1) {
    MainMenuManager::campaignJustCompleted = true;
  }
}

}  // namespace game
