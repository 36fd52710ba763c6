// The game's statics in snapshots. The components register themselves as they are first made.
#include "game/support/GameSnapshotStatics.h"

#include <mutex>

#include "engine/core/SnapshotRegistry.h"
#include "game/support/ObjectsPool.h"
#include "game/turns/GameManager.h"

namespace game {

void GameSnapshotStatics::Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The pool's lists are part of a position: which pooled object is handed out next.
    engine::SnapshotRegistry::AddStatics({"objects pool", [] { return std::any(ObjectsPool::pool()); },
                                          [](const std::any& held) {
                                            ObjectsPool::pool() = std::any_cast<const ObjectsPool::Lists&>(held);
                                          }});
    // Reaching the goal asks for the next level's intro at once; a position held before that must not keep
    // the request, or the game waits for an intro that never plays and is never ready for a tap again.
    engine::SnapshotRegistry::AddStatics({"level intro", [] { return std::any(GameManager::DoLevelIntro); },
                                          [](const std::any& held) {
                                            GameManager::DoLevelIntro = std::any_cast<bool>(held);
                                          }});
  });
}

}  // namespace game
