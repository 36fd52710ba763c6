// Pause and focus changes to sound and the runtime.
#include "engine/platform/AppLifecycle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

void AppLifecycle::SetPaused(bool paused) {
  if (paused_ == paused) {
    return;
  }
  paused_ = paused;
  AudioSystem::Current().SetSuspended(paused_ || !focused_);
  runtime_.NotifyPause(paused);
  if (paused) {
    SaveForTheBackground();
  }
}

void AppLifecycle::SetFocused(bool focused) {
  if (focused_ == focused) {
    return;
  }
  focused_ = focused;
  AudioSystem::Current().SetSuspended(paused_ || !focused_);
  runtime_.NotifyFocus(focused);
  if (!focused) {
    SaveForTheBackground();
  }
}

void AppLifecycle::SaveForTheBackground() {
  // A game in the background may be closed without another word (a session ending, a phone reclaiming
  // memory, a tab closed): keys set without a save of their own, the rating question's first of all, are
  // written now, after the components have had their say. A store that holds what its file holds is not
  // rewritten.
  PlayerPrefs::Save();
}

}  // namespace engine
