// The proof service's install on a thread.
#include "game/editor/LevelProofService.h"

#include "game/editor/LevelEditorScreen.h"

namespace game {

LevelProofService::Install::~Install() {
  LevelEditorScreen::ForgetParked();
  installed = previous_;
}

}  // namespace game
