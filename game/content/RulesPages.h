// The game rules as short pages with pictures: moving, who kills whom near and far, the enemies'
// behaviours with their icons, switches and moving floors, columns, weak floors and gems. The kill rules
// are read from the characters themselves.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class LevelMenuManager;

class RulesPages {
 public:
  struct Row {
    std::string sprite;  // the picture beside the words
    engine::Color tint;
    std::string text;
  };
  struct Page {
    std::string title;
    std::vector<Row> rows;
  };

  static std::vector<Page> Pages();
  // The pages with Previous, Close and Next under them, in the rules panel's content; Close asks the
  // menu to hide the rules.
  static void Build(engine::GameObject& content, LevelMenuManager& menu);
};

}  // namespace game
