// The headless renderer.
#include "engine/render/null/NullRenderer.h"

namespace engine {

void NullRenderer::RenderFrame(Runtime& /*runtime*/) {
  ++frames_;
}

}  // namespace engine
