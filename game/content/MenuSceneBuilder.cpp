// The main menu's screen, built in code.
#include "game/content/MenuSceneBuilder.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/LevelData.h"
#include "game/content/MenuAnimations.h"
#include "game/content/MyLevelsPageBuilder.h"
#include "game/content/OutsideLevel.h"
#include "game/content/UiKit.h"
#include "game/editor/LevelEditorScreen.h"
#include "game/editor/LevelEditorScreenBuilder.h"
#include "game/models/ModelNames.h"
#include "game/models/ModelPalette.h"
#include "game/persistence/Records.h"
#include "game/ui/CampaignEndSummary.h"
#include "game/ui/GameTitleColorAnimator.h"
#include "game/ui/LevelSelectionPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/ModalShade.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/ScrollArea.h"
#include "game/ui/UiPalette.h"

namespace game {
namespace {
using Place = UiKit::Place;
// The level editor has a canvas of its own that must stay above this one, so check its order
// before raising this number.
constexpr int kMenuCanvasOrder = 20;
const engine::Color kTitleColor{0.96f, 0.93f, 0.84f, 1.0f};
const engine::Color kGold{1.0f, 0.80784315f, 0.0f, 1.0f};
// Fully opaque, for the two screens that must hide the menu behind them: the level list and the
// campaign's end.
const engine::Color kOpaquePanel{0.12f, 0.15f, 0.19f, 1.0f};
// This and the next three colours are for the small maps in the level list: tile, goal, hero and
// enemy.
const engine::Color kTile{0.42f, 0.44f, 0.46f, 1.0f};
const engine::Color kGoalTile{0.98f, 0.80f, 0.22f, 1.0f};
const engine::Color kHeroDot{0.28f, 0.52f, 0.88f, 1.0f};
const engine::Color kEnemyDot{0.82f, 0.26f, 0.22f, 1.0f};
constexpr engine::Vector2 kEntrySize{340.0f, 330.0f};
// Sits 12 units below the top of an entry's inner frame, which is 330 - 2 * 6 = 318 high. The
// picture ends at 208 and the title band takes the lowest 100, so 10 units stay free between them.
// A taller picture needs a taller entry.
constexpr engine::Vector2 kPictureSize{300.0f, 196.0f};

// A panel that shows itself when activated and then alternates between "Show" and "Hide"; it starts at
// scale 0 so it never flashes open before its animation's first step.
engine::Animator& MakeShowHidePanel(engine::GameObject& panel) {
  panel.transform().SetLocalScale(engine::Vector3(0.0f));
  // `true` makes the panel play its opening whenever it is activated, so opening it takes no more
  // than switching it on. `false` leaves out the event at the end of hiding, which none of these
  // panels handles here.
  return panel.AddComponent<engine::Animator>(MenuAnimations::TriggerPanel(true, false));
}
}  // namespace

// Builds from back to front: title, buttons, shade, then the panels. Each panel's function stores
// its panel in the manager, and the shade's list and the manager's activation rely on that, so
// both come after all four.
void MenuSceneBuilder::Build(engine::Scene& scene, const std::vector<LevelEntry>& levels) {
  // The menu stands on the levels' sky: the renderer draws it behind everything for a camera with a
  // horizon colour.
  engine::GameObject& sky = scene.CreateGameObject("Main Camera");
  sky.SetTag("MainCamera");
  auto& camera = sky.AddComponent<engine::Camera>();
  camera.backgroundColor = ModelPalette::kSkyTop;
  camera.horizonColor = ModelPalette::kSkyHorizon;
  engine::GameObject& canvas = UiKit::Canvas(scene, "MainMenu", kMenuCanvasOrder);
  // The manager is set up in full before any of its panels is created inactive, so its creation step
  // finds every one of them.
  engine::GameObject& managerObject = scene.CreateGameObject("MainMenuManager", &canvas.transform(), false);
  // Added while its object is still inactive, so the creation step waits for the SetActive call
  // below.
  MainMenuManager& menu = managerObject.AddComponent<MainMenuManager>();
  BuildTitle(canvas);
  engine::GameObject& buttons = BuildButtons(canvas, menu);
  // The shade lies over the menu and under its panels; the menu's buttons go away while one is open.
  ModalShade& shade = UiKit::ModalShade(canvas);
  BuildLevelSelection(canvas, menu, levels);
  BuildCampaignEnd(canvas, menu, levels);
  BuildOptions(canvas, menu);
  BuildQuitQuestion(canvas, menu);
  // Copies the four pointers as they stand now. A new panel has to be built above and added here,
  // or the shade will not react to it.
  shade.panels = {menu.levelSelectPanel, menu.optionPanel, menu.gameQuitPanel, menu.campaignCompleteMessage};
  // Just the button column is hidden; the title is not in this list.
  shade.hidden = {&buttons};
  // Runs the manager's creation step. Any earlier, and it would find panel pointers that have not
  // been set yet.
  managerObject.SetActive(true);
  // Back from a level played outside the campaign: the editor opens again where it was, or "My levels".
  const bool fromMyLevels = OutsideLevel::Level() != nullptr && OutsideLevel::from() == OutsideLevel::From::MyLevels;
  // Forgets the outside level, so that a campaign level started next is not taken for one. Where
  // the player came from has to be read before this, as the line above does.
  OutsideLevel::Clear();
  // A parked editor goes first, even if the level was started from "My levels". With neither, the
  // plain menu stays on screen.
  if (LevelEditorScreen::HasParked()) {
    LevelEditorScreenBuilder::Open(scene);
  } else if (fromMyLevels) {
    MyLevelsPageBuilder::Open(scene);
  }
}

void MenuSceneBuilder::BuildTitle(engine::GameObject& canvas) {
  engine::Text& title = UiKit::Label(canvas, "GameTitle", Place::At({0.5f, 1.0f}, {0.0f, -190.0f}, {1000.0f, 190.0f}),
                                     kTitle, 108);
  title.color = kTitleColor;
  // The title rests in its pale colour and the animator is given gold as the second colour.
  title.gameObject().AddComponent<GameTitleColorAnimator>().colorAnimated = kGold;
}

void MenuSceneBuilder::BuildCampaignEnd(engine::GameObject& canvas, MainMenuManager& menu,
                                        const std::vector<LevelEntry>& levels) {
  // A screen of its own over the menu: the heroes, the title, how much of the campaign is cleared and how
  // much of it at par.
  engine::Image& screen = UiKit::ScreenPanel(canvas, "CampaignEndScreen", false);
  // Replaces the panel's usual colour so that the menu does not show through.
  screen.color = kOpaquePanel;
  engine::GameObject& end = screen.gameObject();
  engine::GameObject& heroes = UiKit::Node(end, "Heroes", Place::At({0.5f, 0.5f}, {0.0f, 230.0f}, {660.0f, 200.0f}));
  const char* icons[] = {ModelNames::kIconKnight, ModelNames::kIconThief, ModelNames::kIconWizard};
  // The heroes stand at x = -230, 0 and 230. At 190 wide they leave gaps of 40 and span 650 of the
  // row's 660 units.
  for (int i = 0; i < 3; ++i) {
    UiKit::Picture(heroes, "Hero", Place::At({0.5f, 0.5f}, {-230.0f + 230.0f * static_cast<float>(i), 0.0f}, {190.0f, 190.0f}),
                   icons[i], UiKit::kTextColor, false)
        .preserveAspect = true;
  }
  engine::Text& title = UiKit::Label(end, "CampaignEndTitle", Place::At({0.5f, 0.5f}, {0.0f, 50.0f}, {1000.0f, 150.0f}), kTitle, 96);
  title.color = kGold;
  // The summary gets its two text lines and one record per level, from which it can work out what
  // to say.
  auto& summary = end.AddComponent<CampaignEndSummary>();
  // Starts with the wording for a fully cleared campaign; the summary holds the label and can
  // replace it.
  summary.clearedText = &UiKit::Label(end, "CampaignComplete", Place::At({0.5f, 0.5f}, {0.0f, -90.0f}, {1000.0f, 130.0f}),
                                      CampaignEndSummary::kAllClearedText, 48);
  summary.parText =
      &UiKit::Label(end, "CampaignEndPar", Place::At({0.5f, 0.5f}, {0.0f, -180.0f}, {1000.0f, 70.0f}), "", 40);
  summary.parText->color = kGold;
  // Every entry is added, including one without level data. Such an entry carries its build index
  // alone and keeps the default par and record key, so the number of levels stays right.
  for (const LevelEntry& entry : levels) {
    CampaignEndSummary::Level level;
    level.buildIndex = entry.buildIndex;
    if (entry.level != nullptr) {
      level.par = static_cast<int>(entry.level->solution.size());
      // Must be the same key the level itself keeps its records under, which LevelUiBuilder also
      // makes from the level's file.
      level.recordKey = Records::LevelKey(entry.level->file);
    }
    summary.levels.push_back(std::move(level));
  }
  UiKit::Label(end, "CampaignEndThanks", Place::At({0.5f, 0.5f}, {0.0f, -260.0f}, {1000.0f, 70.0f}),
               "Thank you for playing.", 40);
  // This screen has no show and hide animation, so closing it just switches the object off,
  // without going through the manager.
  UiKit::Button(end, "CampaignEndCloseButton", Place::At({0.5f, 0.5f}, {0.0f, -400.0f}, {440.0f, 120.0f}), "Main menu")
      .onClick.AddListener([&end] { end.SetActive(false); });
  menu.campaignCompleteMessage = &end;
}

// Returns the column so that Build can give it to the shade, which hides all five buttons as one
// object.
engine::GameObject& MenuSceneBuilder::BuildButtons(engine::GameObject& canvas, MainMenuManager& menu) {
  const engine::Vector2 size{640.0f, 124.0f};
  engine::GameObject& column = UiKit::Node(canvas, "MenuButtons", Place::At({0.5f, 0.5f}, {0.0f, -120.0f}, {640.0f, 660.0f}));
  // Rows are 134 units apart and 124 high, which leaves gaps of 10. A sixth row would also need a
  // taller column.
  const auto place = [&size](int row) { return Place::At({0.5f, 1.0f}, {0.0f, -62.0f - 134.0f * static_cast<float>(row)}, size); };
  // Made without a caption, because its text is a separate label that the manager holds and can
  // change between starting and continuing a game.
  engine::Button& start = UiKit::Button(column, "ContinueButton", place(0), "", 56);
  menu.newGameContinueText =
      &UiKit::Label(start.gameObject(), "newGameContinueText", Place::Fill(8.0f), MainMenuManager::kNewGameLabel, 56);
  start.onClick.AddListener([&menu] { menu.ContinueGame(); });
  UiKit::Button(column, "LevelSelectButton", place(1), "Select Level", 52).onClick.AddListener([&menu] {
    menu.ToggleLevelSelect();
  });
  UiKit::Button(column, "OptionsButton", place(2), "Options", 52).onClick.AddListener([&menu] {
    menu.ToggleOptions();
  });
  // "Create" opens the level editor, which has a canvas of its own above the menu's.
  UiKit::Button(column, "CreateButton", place(3), LevelEditorScreenBuilder::kCreateLabel, 52)
      .onClick.AddListener([&column] { LevelEditorScreenBuilder::Open(column.scene()); });
  // Opens the question instead of quitting at once; the game is left from that panel's own "Quit"
  // button.
  UiKit::Button(column, "QuitButton", place(4), "Quit", 52).onClick.AddListener([&menu] {
    menu.OpenQuitQuestion();
  });
  return column;
}

// Puts a fixed title bar over a clipped viewport. The grid of entries inside is taller than the
// viewport when there are many levels, and ScrollArea moves it.
void MenuSceneBuilder::BuildLevelSelection(engine::GameObject& canvas, MainMenuManager& menu,
                                           const std::vector<LevelEntry>& levels) {
  engine::Image& panel =
      UiKit::ScreenPanel(canvas, "levelSelectPanel", false);
  // The list covers the menu entirely.
  panel.color = kOpaquePanel;
  engine::GameObject& panelObject = panel.gameObject();
  // The panel starts at scale 0 and grows each time it is activated.
  MakeShowHidePanel(panelObject);
  menu.levelSelectPanel = &panelObject;
  UiKit::Label(panelObject, "LevelSelectTitle", Place::Between({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -110.0f, 0.0f, 10.0f}),
               "Select a level", 56);
  UiKit::Button(panelObject, "LevelSelectBackButton", Place{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -18.0f}, {200.0f, 84.0f}},
                "Back", 40)
      .onClick.AddListener([&menu] { menu.CloseLevelSelect(); });
  // The levels made in the editor, on a page of their own.
  UiKit::Button(panelObject, "MyLevelsButton", Place{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -18.0f}, {240.0f, 84.0f}},
                MyLevelsPageBuilder::kMyLevelsLabel, 40)
      .onClick.AddListener([&panelObject] { MyLevelsPageBuilder::Open(panelObject.scene()); });
  // The margins are 24 at the sides and bottom and 130 at the top, clear of the title, which ends
  // at 110. The scroll track further down is derived from them: it is 24 + 130 = 154 shorter than
  // the panel and shifted by (24 - 130) / 2 = -53, so that it lines up with the viewport. Change
  // them together.
  engine::GameObject& viewport =
      UiKit::Node(panelObject, "Viewport", Place::Between({0.0f, 0.0f}, {1.0f, 1.0f}, {24.0f, 24.0f, 24.0f, 130.0f}));
  // Tied to the viewport's top edge across its full width, with the pivot at the top, so added
  // rows extend the grid downward and the first row stays in place.
  engine::GameObject& grid =
      UiKit::Node(viewport, "LevelGrid", Place{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
  auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout.cellSize = kEntrySize;
  layout.spacing = {28.0f, 28.0f};
  layout.childAlignment = engine::TextAnchor::UpperCenter;
  // Clips entries that are scrolled out of the viewport; without it they would be drawn over the
  // title and the buttons.
  viewport.AddComponent<engine::RectMask>();
  ScrollArea& scroll = viewport.AddComponent<ScrollArea>();
  scroll.content = grid.GetComponent<engine::RectTransform>();
  // The scroll bar along the right edge tells that the list goes on and how far.
  engine::GameObject& track = UiKit::Picture(panelObject, "ScrollTrack",
                                             Place{{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {-6.0f, -53.0f}, {14.0f, -154.0f}},
                                             ModelNames::kUiSliderTrack, UiPalette::kSliderTrack, false)
                                  .gameObject();
  // The thumb fills the track to begin with; ScrollArea gets its rectangle so that it can size and
  // move it.
  scroll.scrollThumb = UiKit::Picture(track, "ScrollThumb", Place::Fill(), ModelNames::kUiSliderTrack, UiPalette::kText, false)
                           .rectTransform();
  // Entries appear in the order of `levels`; nothing is sorted here.
  for (const LevelEntry& entry : levels) {
    BuildLevelEntry(grid, entry);
  }
}

// An entry is a stack of layers: frame, inner panel, picture with map, lock and par mark, and a
// see-through button on top. LevelSelectionPanel receives the pieces it has to change.
void MenuSceneBuilder::BuildLevelEntry(engine::GameObject& grid, const LevelEntry& entry) {
  const std::string number = std::to_string(entry.buildIndex);
  // The position given here does not matter, because the grid's layout places and sizes the entry.
  // The inner panel is inset by 6 units, so this image shows as a border of that width.
  engine::Image& frame = UiKit::Picture(grid, "Level " + number, Place::At({0.0f, 1.0f}, {0.0f, 0.0f}, kEntrySize),
                                        ModelNames::kUiPanel, LevelSelectionPanel::kWhite, false);
  engine::GameObject& object = frame.gameObject();
  engine::GameObject& inner = UiKit::Picture(object, "Inner", Place::Fill(6.0f), ModelNames::kUiPanel,
                                             UiKit::kPanelColor, false).gameObject();
  engine::Image& picture = UiKit::Picture(inner, "Picture", Place::At({0.5f, 1.0f}, {0.0f, -12.0f}, kPictureSize),
                                          ModelNames::kUiPanel, LevelSelectionPanel::kWhite, false);
  // The map has a node of its own so that all its tiles and dots can be switched together, apart
  // from the picture's background.
  engine::GameObject& map = UiKit::Node(picture.gameObject(), "Map", Place::Fill());
  if (entry.level != nullptr) {
    // Takes 20 off both sizes, so the map keeps 10 units of margin on all sides: 280 by 176 inside
    // the picture of 300 by 196.
    BuildLevelPicture(map, *entry.level, kPictureSize.x - 20.0f, kPictureSize.y - 20.0f);
  }
  // Two lines of the title fit under the picture.
  engine::Text& title = UiKit::Label(inner, "Title", Place::Between({0.0f, 0.0f}, {1.0f, 0.0f}, {10.0f, 8.0f, 10.0f, -100.0f}),
                                     number + ". " + entry.title, 32);
  // Added after the map so that it lies over it. It starts hidden, like the par mark, until the
  // entry's component shows it.
  engine::GameObject& lock = UiKit::Picture(picture.gameObject(), "Lock", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f}),
                                            ModelNames::kUiLock, UiKit::kTextColor, false, false)
                                 .gameObject();
  // A gold star in the picture's corner once the level is cleared at par, on a disc that keeps it plain
  // over any picture.
  engine::GameObject& parMark =
      UiKit::Picture(picture.gameObject(), "ParMark", Place::At({1.0f, 1.0f}, {-8.0f, -8.0f}, {64.0f, 64.0f}),
                     ModelNames::kUiCircle, UiKit::kPanelColor, false, false)
          .gameObject();
  UiKit::Picture(parMark, "Star", Place::Fill(9.0f), ModelNames::kUiStar, UiPalette::kGold, false);
  // Created last so that it lies over the other layers and a tap anywhere on the entry reaches it.
  engine::Button& button = UiKit::Button(object, "levelButton", Place::Fill(), "");
  // The whole entry is the button; it stays see-through over the picture.
  button.GetComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
  button.colors.pressedColor = {1.0f, 1.0f, 1.0f, 1.0f};
  auto& entryComponent = object.AddComponent<LevelSelectionPanel>();
  entryComponent.levelBuildIndex = entry.buildIndex;
  entryComponent.levelImage = &picture;
  entryComponent.levelImageBackground = &frame;
  entryComponent.levelTitleText = &title;
  entryComponent.levelButton = &button;
  entryComponent.lockIcon = &lock;
  entryComponent.levelMap = &map;
  entryComponent.parMark = &parMark;
  // An entry without level data keeps the component's default par and record key, and has no map
  // either.
  if (entry.level != nullptr) {
    entryComponent.par = static_cast<int>(entry.level->solution.size());
    entryComponent.recordKey = Records::LevelKey(entry.level->file);
  }
  button.onClick.AddListener([&entryComponent] { entryComponent.LoadLevel(); });
}

// Draws a level from above as flat squares and dots, scaled to fit the given size and centred in
// it. World x runs to the right and world z runs up.
void MenuSceneBuilder::BuildLevelPicture(engine::GameObject& picture, const LevelData& level, float width,
                                         float height) {
  // The limits start inverted so that the first waypoint sets all four. The upper ones use
  // lowest(), because min() of a float is the smallest positive number and would be wrong for a
  // level lying entirely at negative coordinates.
  float minX = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float minZ = minX;
  float maxZ = maxX;
  for (const LevelData::WaypointData& w : level.waypoints) {
    minX = std::min(minX, w.at.x);
    maxX = std::max(maxX, w.at.x);
    minZ = std::min(minZ, w.at.z);
    maxZ = std::max(maxZ, w.at.z);
  }
  // Has to come before the division: without waypoints the limits are still inverted and give no
  // usable size.
  if (level.waypoints.empty()) {
    return;
  }
  // Waypoints are tile centres, so the extent in tiles is the distance plus one, which also keeps
  // a single waypoint from dividing by zero. With x from 0 to 4 and z from 0 to 2 in 280 by 176,
  // the choices are 56 and about 58.7; the smaller, 56, fits both ways and keeps the tiles square.
  const float cell = std::min(width / (maxX - minX + 1.0f), height / (maxZ - minZ + 1.0f));
  const float centreX = (minX + maxX) * 0.5f;
  const float centreZ = (minZ + maxZ) * 0.5f;
  const auto at = [&](const engine::Vector3& p) {
    // Offsets from the picture's middle. In the same example the centre is x = 2, so a tile at x =
    // 0 lands at -112 and one at x = 4 at 112.
    return engine::Vector2((p.x - centreX) * cell, (p.z - centreZ) * cell);
  };
  for (const LevelData::WaypointData& w : level.waypoints) {
    // Inactive waypoints are not drawn, yet they counted toward the limits above, so the map
    // leaves room for them.
    if (w.active) {
      // Drawn at 86 percent of the cell, so that a gap separates neighbouring tiles: about 48
      // units of 56.
      UiKit::Picture(picture, "Tile", Place::At({0.5f, 0.5f}, at(w.at), engine::Vector2(cell * 0.86f)), "",
                     w.goal ? kGoalTile : kTile, false);
    }
  }
  const auto dots = [&](const std::vector<LevelData::CharacterData>& characters, const engine::Color& color) {
    for (const LevelData::CharacterData& c : characters) {
      // `c.at` is an index into the level's waypoints, not a position, and it must be in range,
      // since the vector's [] does not check it.
      UiKit::Picture(picture, "Character", Place::At({0.5f, 0.5f}, at(level.waypoints[c.at].at), engine::Vector2(cell * 0.55f)),
                     ModelNames::kUiCircle, color, false);
    }
  };
  // The dots come after all the tiles so that they lie on top of them.
  dots(level.heroes, kHeroDot);
  dots(level.enemies, kEnemyDot);
}

void MenuSceneBuilder::BuildOptions(engine::GameObject& canvas, MainMenuManager& menu) {
  engine::GameObject& panel = UiKit::Panel(canvas, "optionPanel", Place::At({0.5f, 0.5f}, {0.0f, -40.0f}, {860.0f, 740.0f}), false)
                                  .gameObject();
  // Also sets the scale to 0 before the first activation, as for the level list.
  MakeShowHidePanel(panel);
  menu.optionPanel = &panel;
  auto& options = panel.AddComponent<OptionsPanel>();
  UiKit::Label(panel, "OptionsTitle", Place::At({0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 100.0f}), "Options", 60);
  // Rows are 100 units apart and 84 high, so 16 units separate them. Row 3 starts 450 below the
  // panel's top.
  const auto row = [](int i) { return Place::At({0.5f, 1.0f}, {0.0f, -150.0f - 100.0f * static_cast<float>(i)}, {700.0f, 84.0f}); };
  options.soundFX = &UiKit::Toggle(panel, "SoundFXToggle", row(0), "Sound effects");
  options.music = &UiKit::Toggle(panel, "MusicToggle", row(1), "Music");
  options.showCharacterInfo = &UiKit::Toggle(panel, "ShowCharacterInfoToggle", row(2), "Character information");
  // The new value is dropped in all four listeners. OptionsPanel has pointers to the toggles, so
  // the pointers have to be set before a listener can run.
  options.soundFX->onValueChanged.AddListener([&options](bool) { options.ToggleSoundFX(); });
  options.music->onValueChanged.AddListener([&options](bool) { options.ToggleMusic(); });
  options.showIntentions = &UiKit::Toggle(panel, "ShowIntentionsToggle", row(3), "Enemy intentions");
  options.showCharacterInfo->onValueChanged.AddListener([&options](bool) { options.ToggleShowCharacterInfo(); });
  // Goes through the panel, while the same toggle in a level's menu writes the preference itself.
  // A change to how this choice is stored has to cover both.
  options.showIntentions->onValueChanged.AddListener([&options](bool) { options.ToggleShowIntentions(); });
  UiKit::Button(panel, "OptionsCloseButton", Place::At({0.5f, 0.0f}, {0.0f, 40.0f}, {420.0f, 110.0f}), "Close")
      .onClick.AddListener([&options] { options.Close(); });
}

// A yes or no panel: the manager both opens it, from the menu's "Quit" button, and handles the two
// answers.
void MenuSceneBuilder::BuildQuitQuestion(engine::GameObject& canvas, MainMenuManager& menu) {
  engine::GameObject& panel =
      UiKit::Panel(canvas, "gameQuitPanel", Place::At({0.5f, 0.5f}, {0.0f, -40.0f}, {820.0f, 400.0f}), false).gameObject();
  MakeShowHidePanel(panel);
  menu.gameQuitPanel = &panel;
  UiKit::Label(panel, "QuitQuestion", Place::At({0.5f, 1.0f}, {0.0f, -50.0f}, {760.0f, 140.0f}), "Quit the game?", 60);
  // The two buttons sit 190 units either side of the middle and are 320 wide, which leaves 60
  // between them.
  UiKit::Button(panel, "QuitYesButton", Place::At({0.5f, 0.0f}, {-190.0f, 50.0f}, {320.0f, 120.0f}), "Quit")
      .onClick.AddListener([&menu] { menu.QuitGame(); });
  UiKit::Button(panel, "QuitNoButton", Place::At({0.5f, 0.0f}, {190.0f, 50.0f}, {320.0f, 120.0f}), "Stay")
      .onClick.AddListener([&menu] { menu.DontQuitGame(); });
}

}  // namespace game
