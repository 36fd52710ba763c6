// The taps of the level on screen that changed the board, shown in a corner of the level's interface.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// Counts nothing itself: the undo list holds exactly the taps that changed the board (an undo takes one
// off, a redo puts it back, a death or a retry starts it again), so the count is that list's length.
class TapCounter : public engine::Component {
 public:
  static inline thread_local TapCounter* Instance = nullptr;

  // Scene data.
  engine::Text* text = nullptr;
  int par = 0;            // the length of the level's recorded shortest solution; 0: none recorded
  std::string recordKey;  // the name the level's records are kept under

  // The taps of this attempt that changed the board, the latest ones judged as soon as the board is at
  // rest (or the level is over). 0 outside a level.
  static int Count();

  // "Taps: 3 (par 5)", or "Taps: 3" without a par, written into `buffer`.
  using LineBuffer = std::array<char, 48>;
  static std::string_view Line(int taps, int par, LineBuffer& buffer);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  int shown = -1;
  LineBuffer line{};
};

}  // namespace game
