// Handing the back key to the top-most panel that answers it.
#include "engine/ui/BackKeyTaker.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

std::vector<BackKeyTaker*>& Takers() {
  static thread_local std::vector<BackKeyTaker*> takers;
  return takers;
}

// An object outside every canvas ranks as order 0, level with a canvas left at its default order.
int SortingOrderOf(const GameObject& object) {
  const Canvas* canvas = Canvas::RootCanvasOf(object);
  return canvas != nullptr ? canvas->sortingOrder : 0;
}

}  // namespace

BackKeyTaker::BackKeyTaker() { Takers().push_back(this); }

BackKeyTaker::~BackKeyTaker() {
  auto& takers = Takers();
  takers.erase(std::remove(takers.begin(), takers.end(), this), takers.end());
}

void BackKeyTaker::Dispatch() {
  if (!Input::GetKeyDown(KeyCode::Escape)) {
    return;
  }
  BackKeyTaker* top = nullptr;
  int topOrder = 0;
  for (BackKeyTaker* taker : Takers()) {
    if (!taker->WantsBackKey()) {
      continue;
    }
    const int order = SortingOrderOf(taker->BackKeyLayer());
    // Takers stand in construction order, so >= gives a tie to the later one: with orders 0, 5, 5
    // the third wins.
    if (top == nullptr || order >= topOrder) {
      top = taker;
      topOrder = order;
    }
  }
  if (top != nullptr) {
    // Handing over after the loop lets TakeBackKey create or destroy takers, which would
    // invalidate the iteration above.
    Input::UseKeyDown(KeyCode::Escape);
    top->TakeBackKey();
  }
}

}  // namespace engine
