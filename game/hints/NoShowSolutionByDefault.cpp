// Clears the solution-unlock preference on start.
#include "game/hints/NoShowSolutionByDefault.h"

#include "game/persistence/PlayerPreferences.h"

namespace game {

void NoShowSolutionByDefault::Start() { PlayerPreferences::SetShowSolution(false); }

}  // namespace game
