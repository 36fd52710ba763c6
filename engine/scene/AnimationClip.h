// A procedural animation clip: keyframed channels over normalised time (0 = start of a pass, 1 = its end).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// What a curve drives on its target. Position keys are offsets from the target's rest position, rotation
// keys are Euler angles in degrees applied after its rest rotation, scale keys are the local scale itself
// (so a panel ends at exactly 1 or 0 whatever it was authored with), visibility keys are on (x >= 0.5) or off.
enum class AnimationChannel { Position, Rotation, Scale, Visibility };

struct AnimationKey {
  float time = 0.0f;  // normalised, in [0, 1]
  Vector3 value{0.0f};
};

struct AnimationCurve {
  // "" is the animator's own object; otherwise a descendant by name, "Arm" or "Body/Arm".
  std::string target;
  AnimationChannel channel = AnimationChannel::Position;
  std::vector<AnimationKey> keys;  // ascending time

  static AnimationCurve Position(std::string target, std::vector<AnimationKey> keys);
  static AnimationCurve Rotation(std::string target, std::vector<AnimationKey> keys);
  static AnimationCurve Scale(std::string target, std::vector<AnimationKey> keys);
  // Uniform scale keys: {time, s} becomes {time, (s, s, s)}.
  static AnimationCurve UniformScale(std::string target, std::vector<std::pair<float, float>> keys);
  static AnimationCurve Visibility(std::string target, std::vector<std::pair<float, bool>> keys);

  // Linear between keys, held before the first and after the last. A time at or past a key returns that
  // key's value untouched, so a clip that reaches its end shows exactly its last key.
  Vector3 Sample(float normalizedTime) const;
  // The latest key at or before the time (the first key before it): visibility does not blend.
  bool SampleVisible(float normalizedTime) const;
};

struct AnimationClip {
  std::vector<AnimationCurve> curves;
};

}  // namespace engine
