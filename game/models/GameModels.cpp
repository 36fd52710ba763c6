// Registration of the game's models.
#include "game/models/GameModels.h"

#include "engine/render/MeshLibrary.h"
#include "game/models/BoardModels.h"
#include "game/models/CharacterModels.h"
#include "game/models/EffectModels.h"
#include "game/models/IconModels.h"
#include "game/models/MechanicModels.h"
#include "game/models/ModelNames.h"

namespace game {

void GameModels::RegisterAll() {
  // The libraries can be cleared (tests do), so the check looks at them rather than at a flag.
  if (engine::MeshLibrary::Get().Contains(ModelNames::kTile)) {
    return;
  }
  BoardModels::Register();
  MechanicModels::Register();
  CharacterModels::Register();
  IconModels::Register();
  EffectModels::Register();
}

}  // namespace game
