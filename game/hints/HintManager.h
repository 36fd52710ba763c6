// The live hint: asks the installed search for the next tap from the board as it stands and marks it with
// the solution marker, or says in the tutorial panel that the goal cannot be reached from here. When the
// level starts, the install prepares its answers on the hint's thread (the level's position graph); a
// question whose position that holds is answered in the frame it is asked, any other goes to a search on
// a worker thread: a frame never waits for it, a second request cancels the first, and leaving the level
// cancels it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/hints/HintInstall.h"
#include "game/hints/UndoManager.h"
#include "game/turns/BoardFingerprint.h"

namespace engine {
class GameObject;
}

namespace game {

class HintManager : public engine::Component {
 public:
  static constexpr const char* kNoWayText = "No way to the goal from here: undo or retry";
  static constexpr const char* kUnavailableText = "No hint can be worked out here";
  // Said in the hint's panel while an answer takes longer than kWorkingWordsAfter seconds (a large level
  // whose graph is still being built, in a browser's worker): the tap was heard.
  static constexpr const char* kWorkingText = "Working out a hint...";
  static constexpr double kWorkingWordsAfter = 0.3;

  static inline thread_local HintManager* Instance = nullptr;

  // Level data: the hint button, hidden where the hint is not offered.
  engine::GameObject* hintButton = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Not in a tutorial level, nor while the level shows its recorded solution.
  bool IsOffered() const;
  // Asks for the next tap from the board as it is now, once it is at rest; false when not offered or the
  // board is busy. A request still running is cancelled.
  bool RequestHint();
  bool IsWaiting() const;
  // Blocks until the running request has answered, then takes the answer as a frame would (tools only:
  // a headless run that must see the answer at a fixed frame).
  void WaitForAnswer();

  // The board point the last hint marked while it still stands, and the last hint's text.
  const std::optional<engine::Vector3>& markedTap() const { return marked; }
  const std::optional<std::string>& hintText() const { return text; }
  // Whether the last answer shown came from the prepared look-up (in the frame it was asked), not a search.
  bool answeredByLookup() const { return byLookup; }

 private:
  void TakeAnswer();
  void Clear();
  // Takes the working words away, when they are shown.
  void HideWorkingWords();

  std::shared_ptr<HintInstall::Search> job;
  // Names the position a question is asked in (the service's position graph is looked up by it).
  BoardFingerprint fingerprint;
  // The undo history's count of changes when the hint was asked, and when its answer was shown.
  std::uint64_t changesAtRequest = 0;
  std::optional<engine::Vector3> marked;
  std::optional<std::string> text;
  std::uint64_t changesAtAnswer = 0;
  bool byLookup = false;
  double askedAt = 0.0;       // real time of the request
  bool workingShown = false;  // the working words are in the panel
};

}  // namespace game
