// Positions of the undo history, held and put back in place.
#include "game/hints/PositionList.h"

#include <typeinfo>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Snapshot.h"
#include "engine/core/SnapshotRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/camera/CameraController.h"
#include "game/hints/HintManager.h"
#include "game/hints/PlayerView.h"
#include "game/hints/UndoManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"

namespace game {
namespace {

// A component whose live state stays through a position put back: copied before, copied back after.
class KeptState {
 public:
  // The copier is found by the component's dynamic type, so the whole derived object is cloned.
  // With no component or no registered copier, copy_ stays empty and PutBack does nothing.
  explicit KeptState(engine::Component* live) : live_(live) {
    if (live_ != nullptr) {
      copier_ = engine::SnapshotRegistry::Find(typeid(*live_));
      if (copier_ != nullptr) {
        copy_ = copier_->clone(*live_);
      }
    }
  }
  // Writes into the object seen at construction, which must still exist.
  void PutBack() const {
    if (copy_ != nullptr) {
      copier_->assign(*live_, *copy_);
    }
  }

 private:
  engine::Component* live_;
  const engine::SnapshotRegistry::Copier* copier_ = nullptr;
  std::unique_ptr<engine::Component> copy_;
};

engine::Component* MainCameraController() {
  engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->GetComponent<CameraController>() : nullptr;
}

// The sounds of the taps taken back end with them; the music (a looping clip) plays on.
void StopSoundsOfTheTakenBackTaps() {
  for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>(true)) {
    if (!source->loop()) {
      source->Stop();
    }
  }
}

}  // namespace

PositionList::PositionList() = default;
PositionList::~PositionList() = default;

// Also lifts refused_, so capturing is tried again after an earlier refusal.
void PositionList::Clear() {
  held_.clear();
  candidate_ = Held{};
  spare_.clear();
  first_ = 0;
  refused_ = false;
}

// A position counts only while the preferences' change count and the game speed equal those
// stamped on it by Take.
bool PositionList::Valid(const Held& held) const {
  return held.snapshot != nullptr && !held.snapshot->empty() && held.preferences == engine::PlayerPrefs::Changes() &&
         held.gameSpeed == GameManager::GameSpeedMultiplier;
}

// Position first_ + i sits at held_[i]: with first_ 5 and three held, index 7 is slot 2 and index
// 8 is not held. Testing index >= first_ first keeps the unsigned subtraction from wrapping.
bool PositionList::Holds(std::size_t index) const {
  return index >= first_ && index - first_ < held_.size() && Valid(held_[index - first_]);
}

// Keeps the snapshot object for a later Take to reuse, and clears the stamps.
void PositionList::Spare(Held& held) {
  if (held.snapshot != nullptr) {
    spare_.push_back(std::move(held.snapshot));
  }
  held = Held{};
}

bool PositionList::Take(Held& into, float gameSpeed) {
  if (refused_) {
    return false;
  }
  if (into.snapshot == nullptr) {
    if (!spare_.empty()) {
      into.snapshot = std::move(spare_.back());
      spare_.pop_back();
    } else {
      into.snapshot = std::make_unique<engine::Snapshot>();
    }
  }
  std::string problem;
  if (!into.snapshot->Capture(engine::Runtime::Current(), problem)) {
    // Said once: this build of the level is undone by replaying it.
    engine::Log::Warning("The positions of this level cannot be held for undo: " + problem);
    // Further captures return at once until Clear.
    refused_ = true;
    Spare(into);
    return false;
  }
  into.preferences = engine::PlayerPrefs::Changes();
  into.gameSpeed = gameSpeed;
  return true;
}

// Finds or makes the slot for an index, keeping the held indices contiguous. With first_ 3 and
// four held (3 to 6), index 5 gives the existing slot, 7 appends, 9 empties the line and restarts
// it at 9, and 2 gives null.
PositionList::Held* PositionList::SlotFor(std::size_t index) {
  if (!held_.empty() && index < first_) {
    return nullptr;
  }
  if (held_.empty() || index - first_ > held_.size()) {
    // The positions in between were never taken (taps queued on a busy board): the held line starts here.
    DropFrom(first_);
    first_ = index;
  }
  if (index - first_ == held_.size()) {
    // At the limit the oldest position makes room; raising first_ keeps the index of every other
    // one unchanged.
    if (held_.size() == kMaxHeld) {
      Spare(held_.front());
      held_.erase(held_.begin());
      ++first_;
    }
    held_.emplace_back();
  }
  return &held_[index - first_];
}

bool PositionList::Capture(std::size_t index, float gameSpeed) {
  Held* slot = SlotFor(index);
  if (slot == nullptr) {
    return false;
  }
  if (Take(*slot, gameSpeed)) {
    return true;
  }
  // SlotFor may have appended an empty slot, so a failed capture removes this index and all after
  // it.
  DropFrom(index);
  return false;
}

// The candidate waits outside the held line until KeepCandidate gives it an index or DropCandidate
// spares it.
void PositionList::CaptureCandidate(float gameSpeed) {
  Take(candidate_, gameSpeed);
}

void PositionList::KeepCandidate(std::size_t index) {
  if (candidate_.snapshot == nullptr) {
    return;
  }
  Held* slot = SlotFor(index);
  if (slot == nullptr) {
    DropCandidate();
    return;
  }
  // Saves the slot's old snapshot for reuse before the move would destroy it.
  Spare(*slot);
  *slot = std::move(candidate_);
  candidate_ = Held{};
}

void PositionList::DropCandidate() {
  Spare(candidate_);
}

// With first_ 3, index 5 keeps two positions, 3 and 4; an index at or below first_ keeps none.
// first_ itself does not move.
void PositionList::DropFrom(std::size_t index) {
  const std::size_t keep = index <= first_ ? 0 : index - first_;
  while (held_.size() > keep) {
    Spare(held_.back());
    held_.pop_back();
  }
}

bool PositionList::Restore(std::size_t index, std::string& problem) {
  if (!Holds(index)) {
    problem = "position " + std::to_string(index) + " is not held";
    return false;
  }
  const PlayerView view = PlayerView::Take();
  // The undo history, the hint and the camera controller are copied before the snapshot goes in,
  // so that their present state can be laid over the restored one.
  const KeptState undo(UndoManager::Instance);
  const KeptState hint(HintManager::Instance);
  const KeptState camera(MainCameraController());
  SoundManager* sound = SoundManager::Instance;
  const bool silenced = sound != nullptr && sound->silenced;
  const bool music = sound == nullptr || sound->IsMusicEnabled();
  const bool effects = sound == nullptr || sound->IsFXEnabled();
  if (!held_[index - first_].snapshot->Restore(engine::Runtime::Current(), problem)) {
    return false;
  }
  undo.PutBack();
  hint.PutBack();
  camera.PutBack();
  // Comes after the controller's copy, which may bring back a running glide that PutBack then
  // stops.
  view.PutBack();
  // The sound settings are put back only if the same manager is still in place after the restore.
  if (sound != nullptr && sound == SoundManager::Instance) {
    sound->silenced = silenced;
    if (sound->IsMusicEnabled() != music) {
      sound->SetMusicEnabled(music);
    }
    if (sound->IsFXEnabled() != effects) {
      sound->SetFXEnabled(effects);
    }
  }
  StopSoundsOfTheTakenBackTaps();
  // The start of the level may have been taken while its opening fade ran.
  if (GameManager::Instance != nullptr && GameManager::Instance->GetScreenFader() != nullptr) {
    GameManager::Instance->GetScreenFader()->ShowBoardNow();
  }
  return true;
}

}  // namespace game
