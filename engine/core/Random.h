// The one shared, seedable pseudo-random generator (xorshift128) and the stable 32-bit string hash.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Random {
 public:
  static void InitState(std::int32_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]

  // FNV-1a over the UTF-8 bytes: the same value on every platform, build and run.
  static std::int32_t StableHash(std::string_view text);

 private:
  friend class Snapshot;
  static std::uint32_t Next();
  static inline thread_local std::uint32_t x_ = 123456789u;
  static inline thread_local std::uint32_t y_ = 362436069u;
  static inline thread_local std::uint32_t z_ = 521288629u;
  static inline thread_local std::uint32_t w_ = 88675123u;
};

}  // namespace engine
