// The "My levels" page at work.
#include "game/ui/MyLevelsPage.h"

#include <algorithm>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/content/ContentError.h"
#include "game/content/LevelLoader.h"
#include "game/content/OutsideLevel.h"

namespace game {

// Lists the level files of a folder and starts the one that is tapped. Open rebuilds entries_ and
// goes back to the first page, NextPage moves first_, and PlayRow turns a row into an entry by
// adding first_. All three leave their message in notice_ and rely on Show to copy the state to
// the rows and the text.
void MyLevelsPage::Awake() {
  Instance = this;
}

void MyLevelsPage::OnDestroy() {
  // Another page may have taken Instance since; destroying this one must not clear that.
  if (Instance == this) {
    Instance = nullptr;
  }
}

bool MyLevelsPage::IsOpen() const {
  return page != nullptr && page->activeSelf();
}

void MyLevelsPage::Open() {
  const std::filesystem::path dir =
      levelsDir.empty() ? std::filesystem::path(engine::Application::persistentDataPath()) / "levels" : levelsDir;
  entries_.clear();
  std::error_code error;
  // Failures go into the error code instead of being thrown, so a missing folder simply gives an
  // empty list and the notice below.
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json" && it->is_regular_file(error)) {
      entries_.push_back(Entry{it->path(), it->path().filename().string()});
    }
  }
  // All paths share one folder, so comparing them orders the list by file name.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
  for (Entry& entry : entries_) {
    ContentErrors errors;
    // A file that fails to load, or has no title, keeps the file name given above. It stays
    // listed, and its problem is named when it is played.
    if (const auto level = LevelLoader::Load(entry.file, errors); level && !level->title.empty()) {
      entry.title = level->title;
    }
  }
  first_ = 0;
  notice_ = entries_.empty() ? "No levels yet: make one with Create." : "";
  if (page != nullptr) {
    page->SetActive(true);
  }
  Show();
}

void MyLevelsPage::Close() {
  if (page != nullptr) {
    page->SetActive(false);
  }
}

void MyLevelsPage::NextPage() {
  notice_.clear();
  // With 20 entries and 8 rows, first_ goes 0, 8, 16 and back to 0.
  first_ = first_ + kRows < static_cast<int>(entries_.size()) ? first_ + kRows : 0;
  Show();
}

void MyLevelsPage::PlayRow(int row) {
  const int index = first_ + row;
  // With 10 entries, row 2 of the second page gives index 10, past the end, so the tap does
  // nothing.
  if (row < 0 || row >= kRows || index >= static_cast<int>(entries_.size())) {
    return;
  }
  std::string problem;
  notice_.clear();
  if (!OutsideLevel::Start(entries_[static_cast<std::size_t>(index)].file, OutsideLevel::From::MyLevels, problem)) {
    notice_ = problem;
  }
  Show();
}

void MyLevelsPage::Show() {
  for (int row = 0; row < kRows; ++row) {
    const int index = first_ + row;
    const bool shown = index < static_cast<int>(entries_.size());
    if (rows[static_cast<std::size_t>(row)] != nullptr) {
      rows[static_cast<std::size_t>(row)]->SetActive(shown);
    }
    if (shown && rowTitles[static_cast<std::size_t>(row)] != nullptr) {
      rowTitles[static_cast<std::size_t>(row)]->SetText(entries_[static_cast<std::size_t>(index)].title);
    }
  }
  if (noticeText != nullptr) {
    noticeText->SetText(notice_);
  }
}

}  // namespace game
