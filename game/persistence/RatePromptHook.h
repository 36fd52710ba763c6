// What the save file needs from the store-rating question: its threshold and a way to open it.
#pragma once

namespace game {

// The rating-question manager implements this and registers itself while it lives, so clearing a level
// can offer the question without the save file knowing the menus.
class RatePromptHook {
 public:
  virtual ~RatePromptHook() = default;

  // The lowest cleared scene index that may open the question.
  virtual int minLevelForPrompt() const = 0;
  // Opens the question after delaySeconds, unless it was opened once already (the manager decides).
  virtual void OpenPanel(float delaySeconds) = 0;

  // The registered manager, or nullptr when the current run has none.
  static RatePromptHook* Instance();
  // The manager registers itself on creation and MUST unregister before it is destroyed;
  // unregistering a hook that is not the registered one changes nothing.
  static void Register(RatePromptHook* hook);
  static void Unregister(RatePromptHook* hook);
};

}  // namespace game
