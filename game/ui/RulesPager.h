// Turns the game rules' pages: one page shows at a time, with Previous and Next and the page's number.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Sits on the rules' content; every opening starts on the first page. Previous is off on the first page
// and Next on the last.
class RulesPager : public engine::Component {
 public:
  // Scene data.
  std::vector<engine::GameObject*> pages;
  engine::Button* previous = nullptr;
  engine::Button* next = nullptr;
  engine::Text* pageNumber = nullptr;

  void OnEnable() override;

  void Next();
  void Previous();
  void ShowPage(int index);
  int page() const { return page_; }

 private:
  int page_ = 0;
};

}  // namespace game
