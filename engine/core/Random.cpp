// Shared generator and string hash.
#include "engine/core/Random.h"

namespace engine {

// Seeding fills four words of per-thread state, each mixed from the one before, and a draw steps
// that state once, so the same seed and call order repeat the same values. An empty integer range
// takes no step. The string hash never touches the state.
void Random::InitState(std::int32_t seed) {
  // Spread the seed over the four words of state (the same multiplier-based mixing each time).
  std::uint32_t s = static_cast<std::uint32_t>(seed);
  x_ = s;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
  if ((x_ | y_ | z_ | w_) == 0u) {
    w_ = 88675123u;
  }
}

std::uint32_t Random::Next() {
  const std::uint32_t t = x_ ^ (x_ << 11u);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19u) ^ t ^ (t >> 8u);
  return w_;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // The difference can overflow 32 signed bits, hence the widening. Range(-2, 3) has span 5, so a
  // draw of 13 gives -2 + 3 = 1.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

std::int32_t Random::StableHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    // Without the cast, bytes above 127 would sign-extend where char is signed and change the
    // hash.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

}  // namespace engine
