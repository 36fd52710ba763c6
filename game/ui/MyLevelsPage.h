// "My levels": the level files of the levels folder in the data directory, listed by their titles in name
// order, a page of rows at a time. A tap on one plays it outside the campaign (no progress, no records, no
// next level; the page comes back when it ends); a file that cannot be played is named with its first
// problem instead. The back key closes the page.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/BackKeyTaker.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MyLevelsPage : public engine::Component, public engine::BackKeyTaker {
 public:
  static constexpr int kRows = 8;

  // One file of the folder: its title when it reads as a level, else its file name.
  struct Entry {
    std::filesystem::path file;
    std::string title;
  };

  // Scene data, set by the builder.
  engine::GameObject* page = nullptr;  // inactive while closed
  std::array<engine::GameObject*, kRows> rows{};
  std::array<engine::Text*, kRows> rowTitles{};
  engine::Text* noticeText = nullptr;
  // The folder read: "levels" in the data directory unless set.
  std::filesystem::path levelsDir;

  // The page of the running scene, if it has one.
  static inline thread_local MyLevelsPage* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Reads the folder afresh and shows its first page.
  void Open();
  void Close();
  bool IsOpen() const;
  // The next page of rows, round to the first.
  void NextPage();
  // Plays the level of the row shown at `row`, or names its problem.
  void PlayRow(int row);

  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& notice() const { return notice_; }

 protected:
  bool WantsBackKey() const override { return IsOpen(); }
  void TakeBackKey() override { Close(); }
  const engine::GameObject& BackKeyLayer() const override { return gameObject(); }

 private:
  void Show();

  std::vector<Entry> entries_;
  int first_ = 0;  // the entry on the first row
  std::string notice_;
};

}  // namespace game
