// The renderer of headless runs (tests, replay, checker): draws nothing, counts frames.
#pragma once

#include <cstdint>

#include "engine/core/FrameHooks.h"

namespace engine {

class NullRenderer final : public FrameRenderer {
 public:
  void RenderFrame(Runtime& runtime) override;
  std::int64_t framesRendered() const { return frames_; }

 private:
  std::int64_t frames_ = 0;
};

}  // namespace engine
