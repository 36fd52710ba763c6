// The game rules' pages.
#include "game/content/RulesPages.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/UiKit.h"
#include "game/models/ModelNames.h"
#include "game/ui/KillRules.h"
#include "game/ui/LevelMenuManager.h"
#include "game/ui/RulesPager.h"
#include "game/ui/RulesPictures.h"
#include "game/ui/UiPalette.h"

namespace game {
namespace {
using Class = Character::CharacterClass;
using Place = UiKit::Place;
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kHero{0.45f, 0.68f, 1.0f, 1.0f};
constexpr engine::Color kEnemy{1.0f, 0.48f, 0.42f, 1.0f};
constexpr engine::Color kSwitch{0.90f, 0.62f, 0.0f, 1.0f};
constexpr engine::Color kGem{0.55f, 0.85f, 1.0f, 1.0f};
// A picture of 104 centred in a row of 130 leaves 13 units above and below it, which keeps the
// pictures of neighbouring rows 26 apart.
constexpr float kRowHeight = 130.0f;
constexpr float kRowWidth = 960.0f;
constexpr float kPicture = 104.0f;

// Puts one class's sentence together from KillRules, asking once for distance 1 and once for
// distance 2, so the page follows the rules without a text of its own to keep in step.
std::string KillLine(Class c) {
  std::string line = KillRules::ClassName(c, true) + " kill " + KillRules::ClassList(c, 1) + " next to them";
  const std::string far = KillRules::ClassList(c, 2);
  // The word itself marks an empty list, so it must stay the same as the one ClassList returns;
  // otherwise the sentence would go on with "and nobody two tiles away".
  if (far == "nobody") {
    return line + ".";
  }
  // Every class except the wizard gets the dagger wording, so another class that gains a kill at
  // distance 2 needs its own case here.
  return line + ", and " + far + " two tiles away" + (c == Class::Wizard ? " with a magic bolt." : " with a thrown dagger.");
}
}  // namespace

// Builds the texts afresh on each call; the order of the pages here is the order in which Build
// numbers them and hands them to the pager.
std::vector<RulesPages::Page> RulesPages::Pages() {
  std::vector<Page> pages;
  pages.push_back({"Moving",
                   {{ModelNames::kUiArrow, kWhite,
                     "Tap a tile next to your hero to step there, or a tile further along a straight line to walk there."},
                    {ModelNames::kIconThief, kHero, "Tap another hero to play with it instead."},
                    {ModelNames::kIconBehavior, kWhite, "After each step of yours, every enemy acts once."},
                    {ModelNames::kUiStar, UiPalette::kGold, "Bring a hero to the golden tile to clear the level."}}});
  // Filled row by row, unlike the other pages, because its sentences are computed for each class.
  Page kills{"Who kills whom", {}};
  for (const Class c : {Class::Knight, Class::Thief, Class::Wizard}) {
    kills.rows.push_back({UiKit::ClassIcon(c), kWhite, KillLine(c)});
  }
  kills.rows.push_back({ModelNames::kUiArrow, kEnemy,
                        "A kill from two tiles needs a highlighted enemy in a straight line; enemies attack you the same way."});
  pages.push_back(std::move(kills));
  pages.push_back({"Enemies",
                   {{ModelNames::kIconDontMove, kEnemy, "Stands still and guards the tile it faces."},
                    {ModelNames::kIconTurnRight, kEnemy, "Turns a quarter to its right after each of your steps."},
                    {ModelNames::kIconTurnLeft, kEnemy, "Turns a quarter to its left after each of your steps."},
                    {ModelNames::kIconStraightLine, kEnemy, "Walks straight on and turns about at a dead end."},
                    {ModelNames::kIconFollowPlayer, kEnemy, "Watches ahead; once it sees a hero it follows the hero's trail."}}});
  pages.push_back({"Switches and moving floors",
                   {{RulesPictures::kPlate, kSwitch, "Step on a floor plate, or pull a lever standing on your tile."},
                    {ModelNames::kSwitchSymbol0, kSwitch,
                     "The tiles of its colour and symbol move: each switch and what it moves share both."},
                    {ModelNames::kMoverArrow, kSwitch, "A sliding tile carries whoever stands on it to its other place."},
                    {RulesPictures::kTurntable, kSwitch, "A turntable turns a quarter, with the character on it."}}});
  pages.push_back({"Columns, weak floors and gems",
                   {{RulesPictures::kColumn, kWhite,
                     "A column cracks under every visitor and then collapses, dropping whoever stands on it."},
                    {ModelNames::kUiLock, kWhite, "A weak floor takes only so many visits before it gives way."},
                    {RulesPictures::kGem, kGem, "Gems wait on some tiles: step on one to pick it up. Nothing else depends on them."}}});
  return pages;
}

// Creates the pages first, then the page number and buttons they share, and gives the pager
// pointers to them. The pager and the menu are captured by reference in the button listeners, so
// both must live as long as the buttons.
void RulesPages::Build(engine::GameObject& content, LevelMenuManager& menu) {
  auto& pager = content.AddComponent<RulesPager>();
  const std::vector<Page> pages = Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The last argument is true for the first page alone, so the rules start on that page and the
    // others wait for the pager.
    engine::GameObject& page = UiKit::Node(content, "RulesPage" + std::to_string(i + 1), Place::Fill(), i == 0);
    // The title takes the band from 100 to 170 units below the top edge; the rows' area starts at
    // 180, so a taller title has to move that too.
    UiKit::Label(page, "RulesPageTitle", Place::Between({0.0f, 1.0f}, {1.0f, 1.0f}, {40.0f, -170.0f, 40.0f, 100.0f}),
                 pages[i].title, 44)
        .color = UiPalette::kGold;
    // The rows stand in a column of one width on every screen, in the middle of the room between the
    // page's title and its buttons.
    engine::GameObject& rows = UiKit::Node(page, "RulesRows", Place::Between({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 230.0f, 0.0f, 180.0f}));
    // Kept as a float so that half of an odd count is not cut down: five rows give 2.5, not 2.
    const float count = static_cast<float>(pages[i].rows.size());
    for (std::size_t r = 0; r < pages[i].rows.size(); ++r) {
      const Row& row = pages[i].rows[r];
      // Centres the stack on the middle of the area, first row on top: four rows stand at 195, 65,
      // -65 and -195, and five run from 260 down to -260 with the third at 0.
      const float y = (count * 0.5f - static_cast<float>(r) - 0.5f) * kRowHeight;
      engine::GameObject& line = UiKit::Node(rows, "RulesRow", Place::At({0.5f, 0.5f}, {0.0f, y}, {kRowWidth, kRowHeight}));
      UiKit::Picture(line, "RulesPicture", Place::At({0.0f, 0.5f}, {0.0f, 0.0f}, {kPicture, kPicture}), row.sprite, row.tint,
                     false)
          .preserveAspect = true;
      // The words start 134 units in, past the picture and a gap of 30, which leaves them 826 of
      // the row's 960.
      UiKit::Label(line, "RulesText", Place::Between({0.0f, 0.0f}, {1.0f, 1.0f}, {kPicture + 30.0f, 0.0f, 0.0f, 0.0f}), row.text,
                   32, engine::TextAnchor::MiddleLeft);
    }
    pager.pages.push_back(&page);
  }
  pager.pageNumber = &UiKit::Label(content, "RulesPageNumber", Place::At({0.5f, 0.0f}, {0.0f, 170.0f}, {600.0f, 50.0f}), "", 32);
  // Buttons 300 wide at steps of 330 leave gaps of 30, and the three together span 960, the same
  // as a row.
  const auto button = [](float x) { return Place::At({0.5f, 0.0f}, {x, 50.0f}, {300.0f, 100.0f}); };
  engine::Button& previous = UiKit::Button(content, "GameRulesPreviousButton", button(-330.0f), "Previous", 40);
  engine::Button& close = UiKit::Button(content, "GameRulesCloseButton", button(0.0f), "Close", 40);
  engine::Button& next = UiKit::Button(content, "GameRulesNextButton", button(330.0f), "Next", 40);
  previous.onClick.AddListener([&pager] { pager.Previous(); });
  next.onClick.AddListener([&pager] { pager.Next(); });
  // Closing goes to the menu, which owns the showing and hiding of the rules; the pager only turns
  // pages.
  close.onClick.AddListener([&menu] { menu.HideGameRules(); });
  pager.previous = &previous;
  pager.next = &next;
}

}  // namespace game
