// A level's screen furniture, built in code.
#include "game/content/LevelUiBuilder.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/IntentionArrows.h"
#include "game/characters/Player.h"
#include "game/content/CharacterAnimations.h"
#include "game/content/ContentNames.h"
#include "game/content/LevelData.h"
#include "game/content/MenuAnimations.h"
#include "game/content/OutsideLevel.h"
#include "game/content/RulesPages.h"
#include "game/content/UiKit.h"
#include "game/hints/HintManager.h"
#include "game/hints/UndoManager.h"
#include "game/models/ModelNames.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/persistence/Records.h"
#include "game/turns/GameManager.h"
#include "game/ui/CharacterInfoUI.h"
#include "game/ui/DeathNotice.h"
#include "game/ui/KillRules.h"
#include "game/ui/LevelClearedBanner.h"
#include "game/ui/LevelMenuManager.h"
#include "game/ui/ModalShade.h"
#include "game/ui/NewCharacterInfoManager.h"
#include "game/ui/TapCounter.h"

namespace game {
namespace {

// The name the level's records are kept under; none for a level played from outside the campaign, which
// keeps no records.
std::string RecordKey(const LevelData& level) {
  // The test compares addresses, not contents: a level counts as outside the campaign only when
  // the caller passes the very object that OutsideLevel holds. An equal copy would get a key made
  // from its file name. The tap counter and the cleared banner both take their key from here, so
  // they share one record.
  return OutsideLevel::Level() == &level ? std::string() : Records::LevelKey(level.file);
}
using Place = UiKit::Place;
using Class = Character::CharacterClass;
// Above the tutorial panel (5) and the hero indicators (10).
constexpr int kLevelCanvasOrder = 20;
// Used by two canvases, the shade's and the panels'. This number lifts both over the corner
// controls but cannot put the shade behind the panels, so Build creates the shade's canvas first.
constexpr int kLevelPanelsCanvasOrder = 21;
const engine::Color kGold{1.0f, 0.80784315f, 0.0f, 1.0f};
// The ring under a character that is new to the player.
const engine::Color kMarker{1.0f, 0.45f, 0.85f, 1.0f};

// For panels driven by one boolean flag instead of Show and Hide triggers. `content` names a child
// that the animation switches on while the panel shows and off once it has hidden, so it has to
// match that child's name exactly.
engine::Animator& FlagPanelAnimator(engine::GameObject& panel, const char* flag, const char* content = "") {
  // Starts the panel at the size its closed state has, so it is not seen at full size before the
  // animator's first step.
  panel.transform().SetLocalScale(engine::Vector3(0.0f));
  return panel.AddComponent<engine::Animator>(MenuAnimations::FlagPanel(flag, content));
}

}  // namespace

std::string LevelUiBuilder::SpeedLabel(float speed) {
  char text[48];
  // `%.2g` keeps two significant digits and drops trailing zeros: 0.5 gives "0.5x", 1 gives "1x",
  // 1.37 gives "1.4x" and 2.96 gives "3x". The slider can therefore stand between two values that
  // read the same.
  std::snprintf(text, sizeof text, "Game speed: %.2gx", static_cast<double>(speed));
  return text;
}

// The class travels as an int because the header does not include the Character type. The value
// must come from a CharacterClass, as BuildCharacterInfo's cast does, since it is turned straight
// back into one here.
std::string LevelUiBuilder::CharacterInfoText(int characterClass) {
  const auto c = static_cast<Class>(characterClass);
  const std::string name = KillRules::ClassName(c, false);
  // The second argument of ClassList is the distance: 1 for a neighbour, 2 for a target two tiles
  // away. Both sentences come from KillRules, so the page follows the rules when they change.
  std::string text = "Next to it, a " + name + " kills " + KillRules::ClassList(c, 1) + ".\n";
  const std::string far = KillRules::ClassList(c, 2);
  // The word "nobody" is taken as the sign that the class kills none at this distance. The
  // comparison is on the exact text, so a new wording in KillRules has to be repeated here, or the
  // page would describe a throw that kills nobody.
  if (far == "nobody") {
    text += "It cannot attack from a distance.";
  } else {
    // A class other than the wizard that can kill at two tiles is described as throwing a dagger;
    // a new class with another ranged attack needs a case of its own. The std::string at the front
    // is needed because two C strings cannot be joined with `+`.
    text += std::string("From two tiles away it ") + (c == Class::Wizard ? "casts a bolt" : "throws a dagger") +
            " that kills " + far + ".";
  }
  return text;
}

// The order matters. The level menu comes before the menu button and the rules, which both take a
// reference to it, and the shade's lists come last, because they copy pointers that the earlier
// steps fill in. The characters must already be in the scene, since the marker is attached to one
// of them.
void LevelUiBuilder::Build(const LevelData& level, engine::Scene& scene) {
  engine::GameObject& canvas = UiKit::Canvas(scene, "LevelUI", kLevelCanvasOrder);
  // The shade behind an open panel, then the menu, the rules, the information panel and the banner draw
  // above the corner controls.
  engine::GameObject& shadeCanvas = UiKit::Canvas(scene, "ModalShadeCanvas", kLevelPanelsCanvasOrder);
  engine::GameObject& panels = UiKit::Canvas(scene, "LevelPanels", kLevelPanelsCanvasOrder);
  BuildLevelLabel(canvas, level, scene.buildIndex());
  BuildTapCounter(canvas, level);
  LevelMenuManager& menu = BuildLevelMenu(panels);
  BuildMenuButton(canvas, menu, TopInset(level));
  BuildHelpButtons(canvas, scene, TopInset(level));
  BuildGameRules(panels, menu);
  engine::GameObject& info = BuildCharacterInfo(panels);
  BuildLevelClearedBanner(panels, level, scene);
  BuildDeathNotice(panels);
  BuildNewCharacterMarker(level, scene);
  ModalShade& shade = UiKit::ModalShade(shadeCanvas);
  // Copies menu.gameRulesPanel as it is now, so BuildGameRules has to have run. The cleared banner
  // and the death notice are left out, so they do not count as open panels for the shade.
  shade.panels = {&menu.gameObject(), menu.gameRulesPanel, &info};
  // The whole canvas of corner controls is listed: label, tap counter, menu, undo and hint
  // buttons. A control added to that canvas is covered without a change here.
  shade.hidden = {&canvas};
  shade.hideLevelExtras = true;
}

// In the campaign the scene's build index serves as the level's number: index 3 with the title
// "Bridge" reads "Level 3: Bridge", and without a title "Level 3". An untitled level from outside
// reads "My level".
void LevelUiBuilder::BuildLevelLabel(engine::GameObject& canvas, const LevelData& level, int sceneIndex) {
  // A level played from outside the campaign has no number in it: its title alone.
  const std::string text = OutsideLevel::Level() == &level
                               ? (level.title.empty() ? std::string("My level") : level.title)
                               : "Level " + std::to_string(sceneIndex) + (level.title.empty() ? "" : ": " + level.title);
  // Top left (the bottom corners hold the solution button and the tutorial's own label).
  const float top = -28.0f - TopInset(level);
  // `top` is -28 on a level without a tutorial and -228 with one, which puts the label below the
  // tutorial panel.
  engine::Text& label = UiKit::Label(canvas, "LevelLabel",
                                     Place{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, top}, {1000.0f, 64.0f}},
                                     text, 38, engine::TextAnchor::UpperLeft);
  label.color = {1.0f, 1.0f, 1.0f, 0.9f};
}

void LevelUiBuilder::BuildTapCounter(engine::GameObject& canvas, const LevelData& level) {
  // Under the level's label, which it shares its corner and its look with.
  const float top = -92.0f - TopInset(level);
  // The label above starts at 28 and is 64 high, so the counter starts at 92, right where the
  // label's box ends, and reaches down to 144. Changing the label's height means moving this
  // offset too.
  engine::Text& label = UiKit::Label(canvas, "TapCounter",
                                     Place{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, top}, {420.0f, 52.0f}},
                                     "", 34, engine::TextAnchor::UpperLeft);
  label.color = {1.0f, 1.0f, 1.0f, 0.9f};
  auto& counter = label.gameObject().AddComponent<TapCounter>();
  counter.text = &label;
  // Par is the number of entries in the level's stored solution: a solution of 12 entries gives a
  // par of 12. The cleared banner and the main menu work it out the same way, and the four places
  // have to agree.
  counter.par = static_cast<int>(level.solution.size());
  counter.recordKey = RecordKey(level);
}

LevelMenuManager& LevelUiBuilder::BuildLevelMenu(engine::GameObject& canvas) {
  // Built active so the menu's creation step runs with the level; it switches itself off at once.
  engine::GameObject& panel = UiKit::Panel(canvas, "LevelMenu", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 910.0f}))
                                  .gameObject();
  panel.transform().SetLocalScale(engine::Vector3(0.0f));
  // `false` makes the panel start closed and wait for "Show"; `true` makes the end of hiding fire
  // the event that is handled further down.
  engine::Animator& animator = panel.AddComponent<engine::Animator>(MenuAnimations::TriggerPanel(false, true));
  UiKit::Label(panel, "LevelMenuTitle", Place::At({0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 84.0f}), "Paused", 56);
  // Rows hang from the top centre, `y` units down. The four toggles step by 86 and are 76 high,
  // which leaves 10 units between them.
  const auto row = [](float y, float height) { return Place::At({0.5f, 1.0f}, {0.0f, y}, {700.0f, height}); };
  // Resume, Retry and Main menu side by side under the title.
  const auto cell = [](int column) {
    // Columns 0, 1 and 2 land at x = -240, 0 and 240. The buttons are 224 wide, so 16 units stay
    // free between neighbours.
    return Place::At({0.5f, 1.0f}, {-240.0f + 240.0f * static_cast<float>(column), -130.0f}, {224.0f, 100.0f});
  };
  engine::Button& resume = UiKit::Button(panel, "ResumeButton", cell(0), "Resume", 40);
  engine::Button& retry = UiKit::Button(panel, "RetryButton", cell(1), "Retry", 40);
  engine::Button& mainMenu = UiKit::Button(panel, "MainMenuButton", cell(2), "Main menu", 40);
  // The caption starts from the multiplier in force when the level is built; later changes reach
  // it through the slider's listener below.
  engine::Text& speedLabel = UiKit::Label(panel, "GameSpeedLabel", row(-258.0f, 56.0f),
                                          SpeedLabel(GameManager::GameSpeedMultiplier), 40);
  engine::Slider& slider = UiKit::Slider(panel, "GameSpeedSlider", row(-326.0f, 34.0f), kMinGameSpeed, kMaxGameSpeed);
  engine::Toggle& fx = UiKit::Toggle(panel, "SoundFXToggle", row(-396.0f, 76.0f), "Sound effects");
  engine::Toggle& music = UiKit::Toggle(panel, "MusicToggle", row(-482.0f, 76.0f), "Music");
  engine::Toggle& info = UiKit::Toggle(panel, "ShowCharacterInfoToggle", row(-568.0f, 76.0f), "Character information");
  engine::Toggle& intentions = UiKit::Toggle(panel, "ShowIntentionsToggle", row(-654.0f, 76.0f), "Enemy intentions");
  engine::Button& rules = UiKit::Button(panel, "GameRulesButton", row(-770.0f, 100.0f), "Game rules");

  LevelMenuManager& menu = panel.AddComponent<LevelMenuManager>();
  // The menu gets pointers to the controls it works with. The enemy intentions toggle is not among
  // them: it reads and writes its preference right here.
  menu.gameSpeedSlider = &slider;
  menu.soundFX = &fx;
  menu.music = &music;
  menu.showCharacterInfo = &info;
  // Ties the end of the hide animation back to the menu, so what the menu does on closing can wait
  // until the panel has shrunk away. Without the handler FinishedHidding would not be called from
  // this animation.
  animator.SetEventHandler(MenuAnimations::kFinishedHiddingEvent, [&menu] { menu.FinishedHidding(); });
  resume.onClick.AddListener([&menu] { menu.ToggleMenu(); });
  retry.onClick.AddListener([&menu] { menu.Retry(); });
  mainMenu.onClick.AddListener([&menu] { menu.MainMenu(); });
  // This listener refreshes the caption and nothing else; it does not change the game's speed.
  slider.onValueChanged.AddListener([&speedLabel](float value) { speedLabel.SetText(SpeedLabel(value)); });
  // The toggle's new value is dropped here and in the next two listeners, because the menu's
  // methods take no argument.
  fx.onValueChanged.AddListener([&menu](bool) { menu.ToggleSoundFX(); });
  music.onValueChanged.AddListener([&menu](bool) { menu.ToggleMusic(); });
  info.onValueChanged.AddListener([&menu](bool) { menu.ToggleShowCharacterInfo(); });
  rules.onClick.AddListener([&menu] { menu.ShowGameRules(); });
  // Shows the stored choice without writing it; a change is stored and applies at once.
  intentions.SetIsOnWithoutNotify(PlayerPreferences::IsShowIntentions());
  intentions.onValueChanged.AddListener([](bool on) {
    PlayerPreferences::SetShowIntentions(on);
    // The arrows may not exist in a level. The choice is stored before this test, so it is kept
    // either way.
    if (IntentionArrows::Instance != nullptr) {
      IntentionArrows::Instance->SetShown(on);
    }
  });
  return menu;
}

// The panel ends at 20 + 170 = 190 units, and the 200 leaves a gap of 10 below it. The label, the
// counter and the three top buttons all subtract this value, so they move down together.
float LevelUiBuilder::TopInset(const LevelData& level) {
  // The tutorial panel runs across the top of the screen: 20 units from the edge, 170 high.
  return level.tutorial.empty() ? 0.0f : 200.0f;
}

void LevelUiBuilder::BuildMenuButton(engine::GameObject& canvas, LevelMenuManager& menu, float topInset) {
  // The height offset is -80 without a tutorial and -280 with one, the same as for the undo and
  // hint buttons, which keeps the three in one row.
  engine::Button& button = UiKit::Button(
      canvas, "MenuButton", Place::At({1.0f, 1.0f}, {-110.0f, -kTopButtonTop - topInset}, {180.0f, kTopButtonHeight}), "Menu", 40);
  button.onClick.AddListener([&menu] { menu.ToggleMenu(); });
  // The board has its own keys (arrows step the hero); the menu key opens the menu.
  button.navigation = engine::Selectable::Navigation::None;
}

void LevelUiBuilder::BuildHelpButtons(engine::GameObject& canvas, engine::Scene& scene, float topInset) {
  // Beside the menu button, toward the middle of the top edge, narrow enough to leave the level's label
  // room on a portrait screen.
  engine::Button& undo =
      UiKit::Button(canvas, "UndoButton", Place::At({1.0f, 1.0f}, {-295.0f, -kTopButtonTop - topInset}, {160.0f, kTopButtonHeight}), "Undo", 40);
  // The manager is looked up at each press rather than captured, so the button can be built before
  // an UndoManager exists, and a press without one does nothing.
  undo.onClick.AddListener([] {
    if (UndoManager::Instance != nullptr) {
      UndoManager::Instance->Undo();
    }
  });
  engine::Button& hint =
      UiKit::Button(canvas, "HintButton", Place::At({1.0f, 1.0f}, {-465.0f, -kTopButtonTop - topInset}, {160.0f, kTopButtonHeight}), "Hint", 40);
  // The hint manager lives on an object of its own in the scene, not on the button, and is handed
  // the button as an object it can act on. The click listener holds a reference to it, so it has
  // to stay in the scene as long as the button does.
  auto& manager = scene.CreateGameObject("HintManager").AddComponent<HintManager>();
  manager.hintButton = &hint.gameObject();
  hint.onClick.AddListener([&manager] { manager.RequestHint(); });
  // Like the menu button, these are the board's: the keyboard has Ctrl+Z and H for them.
  undo.navigation = engine::Selectable::Navigation::None;
  hint.navigation = engine::Selectable::Navigation::None;
}

void LevelUiBuilder::BuildGameRules(engine::GameObject& canvas, LevelMenuManager& menu) {
  engine::GameObject& panel =
      UiKit::ScreenPanel(canvas, "gameRulesPanel", false).gameObject();
  // The first child is the content, shown only while the rules are displayed.
  engine::GameObject& content = UiKit::Node(panel, "Content", Place::Fill(), false);
  UiKit::Label(content, "GameRulesTitle", Place::Between({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -90.0f, 0.0f, 10.0f}),
               "Game rules", 52);
  // The pages go into the content child, not the panel itself, so they are switched on and off
  // together with it.
  RulesPages::Build(content, menu);
  menu.gameRulesPanel = &panel;
  // "Content" has to match the name of the child node made above, because the animation finds the
  // child by that name.
  menu.gameRulesAnimator = &FlagPanelAnimator(panel, "Show", "Content");
}

engine::GameObject& LevelUiBuilder::BuildCharacterInfo(engine::GameObject& canvas) {
  // The panel holds one page per class and a single close button that they share. It is returned
  // so that Build can list it among the shade's panels.
  engine::GameObject& panel =
      UiKit::Panel(canvas, "CharacterInfoUI", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 860.0f})).gameObject();
  FlagPanelAnimator(panel, "Show");
  auto& info = panel.AddComponent<CharacterInfoUI>();
  const auto page = [&panel](const char* name, Class c) -> engine::GameObject& {
    // Every page fills the whole panel, so the three lie on top of one another and just one of
    // them may be active at a time.
    engine::GameObject& object = UiKit::Node(panel, name, Place::Fill(), false);
    UiKit::Picture(object, "Picture", Place::At({0.5f, 1.0f}, {0.0f, -40.0f}, {200.0f, 200.0f}), UiKit::ClassIcon(c),
                   {1.0f, 1.0f, 1.0f, 1.0f}, false)
        .preserveAspect = true;
    UiKit::Label(object, "ClassName", Place::At({0.5f, 1.0f}, {0.0f, -250.0f}, {800.0f, 80.0f}),
                 KillRules::ClassName(c, false), 56);
    // The text is put together once, while the level is built; the page does not follow a later
    // change by itself.
    UiKit::Label(object, "ClassText", Place::At({0.5f, 1.0f}, {0.0f, -350.0f}, {820.0f, 260.0f}),
                 CharacterInfoText(static_cast<int>(c)), 38);
    return object;
  };
  // A further class needs a page here and a field of its own in CharacterInfoUI.
  info.knightInfoPanel = &page("knightInfoPanel", Class::Knight);
  info.thiefInfoPanel = &page("thiefInfoPanel", Class::Thief);
  info.wizardInfoPanel = &page("wizardInfoPanel", Class::Wizard);
  UiKit::Button(panel, "CloseInfoButton", Place::At({0.5f, 0.0f}, {0.0f, 40.0f}, {380.0f, 104.0f}), "Got it")
      .onClick.AddListener([&info] { info.Close(); });
  return panel;
}

void LevelUiBuilder::BuildLevelClearedBanner(engine::GameObject& canvas, const LevelData& level, engine::Scene& scene) {
  // The component sits on this screen-wide node and not on the banner it shows. The banner's
  // animation plays on activation, so the banner has to be switched on separately from the code
  // that decides when.
  engine::GameObject& watcher = UiKit::Node(canvas, "LevelClearedBanner", Place::Fill());
  // Placed in the band of the screen away from the hero when it shows.
  engine::Image& banner = UiKit::Picture(watcher, "LevelClearedText", Place::At({0.5f, 0.8f}, {0.0f, 0.0f}, {720.0f, 210.0f}),
                                         ModelNames::kUiPanel, UiKit::kPanelColor, false, false);
  banner.gameObject().transform().SetLocalScale(engine::Vector3(0.0f));
  // Needs no trigger or flag: activating the banner makes it pop up, stay a while and shrink away.
  banner.gameObject().AddComponent<engine::Animator>(MenuAnimations::Banner());
  // The title takes the upper 60 percent of the banner and the tap line the lower 40. Of the 210
  // units of height that is 126 and 84 before the margins.
  engine::Text& text = UiKit::Label(banner.gameObject(), "Text", Place::Between({0.0f, 0.4f}, {1.0f, 1.0f}, {20.0f, 0.0f, 20.0f, 14.0f}),
                                    LevelClearedBanner::kText, 72);
  text.color = kGold;
  engine::Text& detail = UiKit::Label(banner.gameObject(), "Taps", Place::Between({0.0f, 0.0f}, {1.0f, 0.4f}, {20.0f, 18.0f, 20.0f, 0.0f}),
                                      "", 40);
  auto& cleared = watcher.AddComponent<LevelClearedBanner>();
  cleared.banner = &banner.gameObject();
  cleared.detail = &detail;
  // Par and record key are made exactly as for the tap counter, so the banner and the counter
  // judge a result by the same numbers.
  cleared.par = static_cast<int>(level.solution.size());
  cleared.recordKey = RecordKey(level);
  // Golden sparks rising round the hero on the goal.
  engine::GameObject& sparks = scene.CreateGameObject("ClearedSparks", nullptr, false);
  auto& effect = sparks.AddComponent<engine::ParticleSystem>();
  effect.duration = 1.2f;
  effect.loop = false;
  // Without this the burst would go off as soon as the object is activated, instead of when it is
  // told to play.
  effect.playOnAwake = false;
  effect.maxParticles = 90;
  // Nothing is emitted over time: all the sparks come from the one burst of 60 at time 0, which
  // fits under the limit of 90.
  effect.rateOverTime = 0.0f;
  effect.bursts.push_back({0.0f, 60});
  // Sparks live up to 1.6 seconds, longer than the effect's duration of 1.2, so the last ones are
  // still fading after emission has ended.
  effect.startLifetime = engine::ParticleSystem::Range(0.8f, 1.6f);
  effect.startSpeed = engine::ParticleSystem::Range(1.2f, 2.6f);
  effect.startSize = engine::ParticleSystem::Range(0.12f, 0.26f);
  effect.startColor = kGold;
  effect.fadeToEndColor = true;
  effect.endColor = {1.0f, 0.95f, 0.7f, 0.0f};
  effect.gravityModifier = 0.35f;
  // In world space, sparks already in the air keep their path if the emitter is moved.
  effect.simulationSpace = engine::ParticleSimulationSpace::World;
  // Comes after the settings, so that maxParticles is already in place when the pool is reserved.
  effect.ReservePool();
  cleared.celebration = &effect;
}

void LevelUiBuilder::BuildDeathNotice(engine::GameObject& canvas) {
  engine::GameObject& watcher = UiKit::Node(canvas, "DeathNotice", Place::Fill());
  // Built like the cleared banner, with the watching component on the parent node, but without an
  // animator or a zero scale: it stands at full size as soon as it is switched on.
  engine::Image& banner = UiKit::Picture(watcher, "DeathNoticeBanner", Place::At({0.5f, 0.8f}, {0.0f, 0.0f}, {900.0f, 190.0f}),
                                         ModelNames::kUiPanel, UiKit::kPanelColor, false, false);
  engine::Text& text = UiKit::Label(banner.gameObject(), "DeathNoticeText", Place::Fill(24.0f), "", 40);
  auto& notice = watcher.AddComponent<DeathNotice>();
  notice.banner = &banner.gameObject();
  notice.text = &text;
}

void LevelUiBuilder::BuildNewCharacterMarker(const LevelData& level, engine::Scene& scene) {
  // The entry is optional, and a level that introduces no character gets no marker objects at all.
  if (!level.newCharacter) {
    return;
  }
  const LevelData::NewCharacterData& wanted = *level.newCharacter;
  Character* marked = nullptr;
  // Heroes and enemies are searched for by their own types, then copied into this list of base
  // pointers so that one loop can compare the classes.
  std::vector<Character*> characters;
  if (wanted.isPlayer) {
    std::vector<Player*> heroes;
    scene.FindObjectsOfType(heroes, true);
    characters.assign(heroes.begin(), heroes.end());
  } else {
    std::vector<BasicEnemy*> enemies;
    scene.FindObjectsOfType(enemies, true);
    characters.assign(enemies.begin(), enemies.end());
  }
  // The first match wins. If two enemies share the wanted class, the one that the search returned
  // first gets the marker.
  for (Character* character : characters) {
    if (character->characterClass == wanted.characterClass) {
      marked = character;
      break;
    }
  }
  // A level that names a missing character stays playable: the mismatch is logged with the level's
  // file name and the marker is left out.
  if (marked == nullptr) {
    engine::Log::Warning(level.file + ": newCharacter names no " + std::string(wanted.isPlayer ? "hero" : "enemy") +
                         " of class " + KillRules::ClassName(wanted.characterClass, false) + "; no marker is shown");
    return;
  }
  // A child of the character, so the marker moves with it; the ring below is in turn a child of
  // this object.
  engine::GameObject& object = scene.CreateGameObject("NewCharacterInfo", &marked->transform());
  // The tag comes from NewCharacterInfoManager's own constant, so code that looks the marker up by
  // tag and this line cannot drift apart.
  object.SetTag(std::string(NewCharacterInfoManager::kTag));
  auto& manager = object.AddComponent<NewCharacterInfoManager>();
  manager.isPlayer = wanted.isPlayer;
  manager.characterClass = wanted.characterClass;
  engine::GameObject& ring = scene.CreateGameObject("Locator", &object.transform());
  // Raised slightly above the character's origin, so the ring does not lie exactly at ground
  // height.
  ring.transform().SetLocalPosition(engine::Vector3(0.0f, 0.03f, 0.0f));
  ring.transform().SetLocalScale(engine::Vector3(1.35f));
  ring.AddComponent<engine::MeshRenderer>(ModelNames::kHighlight, kMarker);
  manager.characterLocator = &ring.AddComponent<engine::Animator>(CharacterAnimations::DestinationMarker());
}

}  // namespace game
