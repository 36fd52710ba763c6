// The game's components and statics in snapshots: every kind of component a level or the menu builds.
#include "game/support/GameSnapshotTypes.h"

#include <mutex>

#include "engine/core/SnapshotRegistry.h"
#include "engine/scene/EngineSnapshotTypes.h"
#include "game/audio/SoundManager.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "game/camera/CameraController.h"
#include "game/camera/InputManager.h"
#include "game/camera/KeyboardControls.h"
#include "game/camera/LevelArea.h"
#include "game/camera/PlayerLocator.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/IntentionArrows.h"
#include "game/characters/MoveThrownObject.h"
#include "game/characters/Player.h"
#include "game/hints/AdsManager.h"
#include "game/hints/HintManager.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/hints/NoShowSolutionByDefault.h"
#include "game/hints/UndoManager.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/SpriteAlphaOscillator.h"
#include "game/mechanics/Switch.h"
#include "game/mechanics/SwitchesAndTargetsColorizer.h"
#include "game/support/AnalyticsInit.h"
#include "game/support/ObjectsPooler.h"
#include "game/support/RotationLockTester.h"
#include "game/turns/GameManager.h"
#include "game/ui/AdQuestionPanel.h"
#include "game/ui/CharacterInfoUI.h"
#include "game/ui/DeathNotice.h"
#include "game/ui/GameTitleColorAnimator.h"
#include "game/ui/LevelClearedBanner.h"
#include "game/ui/LevelMenuManager.h"
#include "game/ui/LevelSelectionPanel.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/ModalShade.h"
#include "game/ui/NewCharacterInfoManager.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/RateManager.h"
#include "game/ui/ScreenFader.h"
#include "game/ui/ScrollArea.h"
#include "game/ui/ShowSolutionButton.h"
#include "game/support/ObjectsPool.h"

namespace game {

// Tells the snapshot registry, by compile-time type, which component classes take part, and how to
// save and restore the object pool's static lists. The engine's kinds go in first, then the game's
// in alphabetical order, then the statics entry. That entry is a pair of lambdas that must agree
// on one type: the first wraps a copy in std::any, the second assigns it back. Everything runs
// inside one std::call_once, so repeated calls add no second set of entries.
void GameSnapshotTypes::Register() {
  static std::once_flag once;
  // A second thread that calls meanwhile waits until the lambda has finished, so a normal return
  // means the registrations are in place. If the lambda throws, the flag stays unset and the next
  // call runs it again from the top.
  std::call_once(once, [] {
    engine::EngineSnapshotTypes::Register();
    engine::SnapshotRegistry::Register<AdQuestionPanel>();
    engine::SnapshotRegistry::Register<AdsManager>();
    // AnalyticsInit declares no instance fields of its own. Its two flags are static atomics, and
    // the statics entry below does not include them.
    engine::SnapshotRegistry::Register<AnalyticsInit>();
    // Enemies and heroes are registered by their concrete classes; Character, the base that
    // BasicEnemy and Player share, has no line of its own.
    engine::SnapshotRegistry::Register<BasicEnemy>();
    engine::SnapshotRegistry::Register<CameraController>();
    engine::SnapshotRegistry::Register<CharacterInfoUI>();
    engine::SnapshotRegistry::Register<Collectible>();
    engine::SnapshotRegistry::Register<DeathNotice>();
    // This names the component class only. The static GameManager::DoLevelIntro is handled by its
    // own entry in GameSnapshotStatics::Register.
    engine::SnapshotRegistry::Register<GameManager>();
    engine::SnapshotRegistry::Register<GameTitleColorAnimator>();
    engine::SnapshotRegistry::Register<HintManager>();
    engine::SnapshotRegistry::Register<InputManager>();
    engine::SnapshotRegistry::Register<IntentionArrows>();
    engine::SnapshotRegistry::Register<KeyboardControls>();
    engine::SnapshotRegistry::Register<LevelArea>();
    engine::SnapshotRegistry::Register<LevelClearedBanner>();
    engine::SnapshotRegistry::Register<LevelMenuManager>();
    engine::SnapshotRegistry::Register<LevelSelectionPanel>();
    engine::SnapshotRegistry::Register<LevelSolutionManager>();
    engine::SnapshotRegistry::Register<MainMenuManager>();
    engine::SnapshotRegistry::Register<ModalShade>();
    engine::SnapshotRegistry::Register<MoveThrownObject>();
    engine::SnapshotRegistry::Register<MoveWaypoint>();
    engine::SnapshotRegistry::Register<NewCharacterInfoManager>();
    engine::SnapshotRegistry::Register<NoShowSolutionByDefault>();
    // The pooler component holds the templates and the canvas pointer, while the lists of waiting
    // objects are static in ObjectsPool. No component carries them, which is why they need the
    // AddStatics entry below.
    engine::SnapshotRegistry::Register<ObjectsPooler>();
    engine::SnapshotRegistry::Register<OptionsPanel>();
    engine::SnapshotRegistry::Register<Player>();
    engine::SnapshotRegistry::Register<PlayerLocator>();
    engine::SnapshotRegistry::Register<RateManager>();
    engine::SnapshotRegistry::Register<RotateWaypoint>();
    engine::SnapshotRegistry::Register<RotationLockTester>();
    engine::SnapshotRegistry::Register<ScreenFader>();
    engine::SnapshotRegistry::Register<ScrollArea>();
    engine::SnapshotRegistry::Register<ShowSolutionButton>();
    engine::SnapshotRegistry::Register<SoundManager>();
    engine::SnapshotRegistry::Register<SpriteAlphaOscillator>();
    engine::SnapshotRegistry::Register<Switch>();
    engine::SnapshotRegistry::Register<SwitchesAndTargetsColorizer>();
    engine::SnapshotRegistry::Register<UndoManager>();
    engine::SnapshotRegistry::Register<Waypoint>();
    engine::SnapshotRegistry::Register<WaypointConnectors>();
    // The pool's lists are part of a position: which pooled object is handed out next.
    engine::SnapshotRegistry::AddStatics({"objects pool", [] { return std::any(ObjectsPool::pool()); },
                                          [](const std::any& held) {
                                            // Replaces the whole map, so lists added since the
                                            // copy was made disappear. The copy holds handles, not
                                            // objects: it brings back which objects are filed and
                                            // in what order, not their state. The cast must name
                                            // exactly the type stored above, or it throws
                                            // std::bad_any_cast.
                                            ObjectsPool::pool() = std::any_cast<const ObjectsPool::Lists&>(held);
                                          }});
  });
}

}  // namespace game
