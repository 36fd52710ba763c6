// Panels that answer the back key while they show, and the rule that one press reaches one of them only.
#pragma once

namespace engine {

class GameObject;

// Each frame's back key (Escape) goes to the top-most taker that wants it: the one whose canvas draws
// above the others' (by sorting order; at an equal order the one made later). It is handed over in the
// interface pass, before any per-frame step, and then used up for the frame, so neither another taker
// nor a screen beneath that reads the key in its per-frame step sees it too.
//
// A taker registers itself for its lifetime on its own thread.
class BackKeyTaker {
 public:
  // Hands this frame's back key, if it went down, to the top-most taker that wants it.
  static void Dispatch();

 protected:
  BackKeyTaker();
  virtual ~BackKeyTaker();
  // A snapshot's copy of a panel (a detached holder of its state) takes no place among the takers, and
  // copying its state back leaves the live panel's place as it is.
  BackKeyTaker(const BackKeyTaker&) noexcept {}
  BackKeyTaker& operator=(const BackKeyTaker&) noexcept { return *this; }

  // Whether it would answer the back key now (it shows, and not while it animates where that matters).
  virtual bool WantsBackKey() const = 0;
  virtual void TakeBackKey() = 0;
  // The object whose canvas places the taker among the others.
  virtual const GameObject& BackKeyLayer() const = 0;
};

}  // namespace engine
