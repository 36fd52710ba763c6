// The main menu's title: once per visit, a highlight colour runs over its visible letters one after the
// other, skipping spaces and the title's own markup.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"

namespace engine {
class Text;
}

namespace game {

class GameTitleColorAnimator : public engine::Component {
 public:
  static constexpr float kStartDelaySeconds = 2.5f;
  static constexpr float kSecondsPerLetter = 0.075f;

  struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
  };

  // Scene data.
  engine::Color colorAnimated{1.0f, 0.80784315f, 0.0f, 1.0f};

  // Binds the title on the same object, keeps its text and starts the sweep.
  void Awake() override;

  // Each channel clamped to [0, 1], times 255, cut to a whole number.
  static Color32 ToBytes(const engine::Color& color);
  // "#" and red, green, blue as two upper-case hexadecimal digits each; alpha is left out.
  static std::string ColorToHex(const Color32& color);

  const std::string& gameTitleString() const { return gameTitleString_; }
  const std::string& colorAnimatedHex() const { return colorAnimatedHex_; }

 private:
  engine::Coroutine GameTitleColorAnimationCo();

  engine::Text* gameTitleText = nullptr;
  std::string gameTitleString_;
  std::string colorAnimatedHex_;
};

}  // namespace game
