// The level's tap counter.
#include "game/ui/TapCounter.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/hints/UndoManager.h"

namespace game {

// Shows the length of the undo list as text and rewrites it only when the number changes. Count
// settles the list before reading it, so the latest taps are judged first, and Line formats into
// the counter's own buffer.
int TapCounter::Count() {
  UndoManager* undo = UndoManager::Instance;
  if (undo == nullptr) {
    return 0;
  }
  undo->Settle();
  return static_cast<int>(undo->taps().size());
}

std::string_view TapCounter::Line(int taps, int par, LineBuffer& buffer) {
  const int written = par > 0 ? std::snprintf(buffer.data(), buffer.size(), "Taps: %d (par %d)", taps, par)
                              : std::snprintf(buffer.data(), buffer.size(), "Taps: %d", taps);
  // snprintf returns the length the full text would have had, or a negative number on failure; the
  // clamp to 0 to 47 keeps the view inside the buffer.
  return std::string_view(buffer.data(),
                          static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(buffer.size()) - 1)));
}

void TapCounter::Awake() {
  Instance = this;
  // Room for the longest line, so a change of the count allocates nothing.
  if (text != nullptr) {
    text->ReserveText(line.size());
  }
}

void TapCounter::OnDestroy() {
  // A counter that has since taken over Instance must not be cleared by the old one's end.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void TapCounter::Update() {
  const int taps = Count();
  // shown starts at -1, so the first count is written even when it is 0.
  if (taps == shown || text == nullptr) {
    return;
  }
  shown = taps;
  text->SetText(Line(taps, par, line));
}

}  // namespace game
