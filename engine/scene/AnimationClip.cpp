// Sampling of procedural animation curves.
#include "engine/scene/AnimationClip.h"

#include <utility>

namespace engine {

namespace {

// Passes the target and keys on by move; the keys keep the order they were given in, neither
// sorted nor checked.
AnimationCurve MakeCurve(std::string target, AnimationChannel channel, std::vector<AnimationKey> keys) {
  AnimationCurve curve;
  curve.target = std::move(target);
  curve.channel = channel;
  curve.keys = std::move(keys);
  return curve;
}

}  // namespace

AnimationCurve AnimationCurve::Position(std::string target, std::vector<AnimationKey> keys) {
  return MakeCurve(std::move(target), AnimationChannel::Position, std::move(keys));
}

AnimationCurve AnimationCurve::Rotation(std::string target, std::vector<AnimationKey> keys) {
  return MakeCurve(std::move(target), AnimationChannel::Rotation, std::move(keys));
}

AnimationCurve AnimationCurve::Scale(std::string target, std::vector<AnimationKey> keys) {
  return MakeCurve(std::move(target), AnimationChannel::Scale, std::move(keys));
}

AnimationCurve AnimationCurve::UniformScale(std::string target, std::vector<std::pair<float, float>> keys) {
  std::vector<AnimationKey> vectorKeys;
  vectorKeys.reserve(keys.size());
  for (const auto& [time, s] : keys) {
    vectorKeys.push_back(AnimationKey{time, Vector3(s)});
  }
  return MakeCurve(std::move(target), AnimationChannel::Scale, std::move(vectorKeys));
}

// Stores each flag as 1 or 0, on either side of the 0.5 threshold that SampleVisible applies to x.
AnimationCurve AnimationCurve::Visibility(std::string target, std::vector<std::pair<float, bool>> keys) {
  std::vector<AnimationKey> vectorKeys;
  vectorKeys.reserve(keys.size());
  for (const auto& [time, visible] : keys) {
    vectorKeys.push_back(AnimationKey{time, Vector3(visible ? 1.0f : 0.0f)});
  }
  return MakeCurve(std::move(target), AnimationChannel::Visibility, std::move(vectorKeys));
}

Vector3 AnimationCurve::Sample(float normalizedTime) const {
  if (keys.empty()) {
    return Vector3(0.0f);
  }
  if (normalizedTime <= keys.front().time) {
    return keys.front().value;
  }
  if (normalizedTime >= keys.back().time) {
    return keys.back().value;
  }
  // Looks for the first pair whose later key lies after the time. With keys (0, value 0), (0.5,
  // value 10) and (1, value 10), time 0.2 gives f = 0.4 and a value of 4. Two keys at the same
  // inner time make a jump: from that time on the later one applies.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    if (normalizedTime >= b.time) {
      continue;
    }
    // The second test keeps a zero or negative span out of the division.
    if (normalizedTime == a.time || b.time <= a.time) {
      return a.value;
    }
    const float f = (normalizedTime - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
  }
  return keys.back().value;
}

bool AnimationCurve::SampleVisible(float normalizedTime) const {
  // A curve without keys hides nothing.
  if (keys.empty()) {
    return true;
  }
  const AnimationKey* current = &keys.front();
  // Among keys that share a time the last one listed wins, since the loop stops only at a key
  // later than the time.
  for (const AnimationKey& key : keys) {
    if (key.time > normalizedTime) {
      break;
    }
    current = &key;
  }
  return current->value.x >= 0.5f;
}

}  // namespace engine
