// Anti-aliased shape painting for procedural sprites.
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
constexpr int kSubSamples = 4;

float Cross(const Vector2& a, const Vector2& b) {
  return a.x * b.y - a.y * b.x;
}

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Yaw of p around c in [0, 360): 0 up, 90 right.
float YawOf(const Vector2& p, const Vector2& c) {
  float yaw = std::atan2(p.x - c.x, p.y - c.y) * Mathf::Rad2Deg;
  return yaw < 0.0f ? yaw + 360.0f : yaw;
}

// How a pixel whose centre lies at `distance` from a shape's edge (a distance that changes no faster than
// the point moves, positive inside) stands: wholly inside or outside when its every sub-sample is on the
// same side, else undecided.
int BySignedDistance(float distance, float reach) {
  return distance > reach ? 1 : (distance < -reach ? -1 : 0);
}
}  // namespace

SpritePainter::SpritePainter(int pixels) {
  image_.Resize(pixels, pixels);
}

template <class Inside, class Whole>
void SpritePainter::Paint(const Vector2& min, const Vector2& max, const Inside& inside, const Whole& whole,
                          const Color& color) {
  const int w = image_.width();
  const int h = image_.height();
  // Picture x = -1 + 2u, y = 1 - 2v; a pixel column x covers u in [x, x + 1) / w. One pixel of margin
  // keeps rounding at the box's edge from dropping a sub-sample.
  const auto pixel = [](float at, int size) {
    return static_cast<int>(std::floor(std::clamp(at * 0.5f * static_cast<float>(size), -2.0f, size + 2.0f)));
  };
  const auto column = [&](float px) { return pixel(px + 1.0f, w); };
  const auto row = [&](float py) { return pixel(1.0f - py, h); };
  const int x0 = std::max(0, column(min.x) - 1);
  const int x1 = std::min(w - 1, column(max.x) + 1);
  const int y0 = std::max(0, row(max.y) - 1);
  const int y1 = std::min(h - 1, row(min.y) + 1);
  // Every sub-sample lies within half a pixel's diagonal of the pixel's centre; the margin on top keeps
  // rounding from ever settling a pixel whose sub-samples would not all agree, so the picture is the one
  // that testing every sub-sample gives.
  const float reach = std::hypot(1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)) + 1e-4f;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vector2 centre((static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f,
                           1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f);
      const int settled = whole(centre, reach);
      if (settled != 0) {
        if (settled > 0) {
          image_.Blend(x, y, color, 1.0f);
        }
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSubSamples; ++sy) {
        for (int sx = 0; sx < kSubSamples; ++sx) {
          const float u =
              (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSubSamples) / static_cast<float>(w);
          const float v =
              (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSubSamples) / static_cast<float>(h);
          if (inside(Vector2(u * 2.0f - 1.0f, 1.0f - v * 2.0f))) {
            ++hits;
          }
        }
      }
      if (hits > 0) {
        image_.Blend(x, y, color, static_cast<float>(hits) / (kSubSamples * kSubSamples));
      }
    }
  }
}

SpritePainter& SpritePainter::FillCircle(const Vector2& center, float radius, const Color& color) {
  const Vector2 r(radius);
  Paint(
      center - r, center + r, [&](const Vector2& p) { return glm::length(p - center) <= radius; },
      [&](const Vector2& p, float reach) { return BySignedDistance(radius - glm::length(p - center), reach); },
      color);
  return *this;
}

SpritePainter& SpritePainter::StrokeCircle(const Vector2& center, float radius, float width, const Color& color) {
  const Vector2 r(radius + width * 0.5f);
  const auto offRing = [&](const Vector2& p) { return std::fabs(glm::length(p - center) - radius); };
  Paint(
      center - r, center + r, [&](const Vector2& p) { return offRing(p) <= width * 0.5f; },
      [&](const Vector2& p, float reach) { return BySignedDistance(width * 0.5f - offRing(p), reach); }, color);
  return *this;
}

SpritePainter& SpritePainter::FillPolygon(std::span<const Vector2> corners, const Color& color) {
  if (corners.size() < 3) {
    return *this;
  }
  std::vector<Vector2> ring(corners.begin(), corners.end());
  Vector2 low = ring[0];
  Vector2 high = ring[0];
  for (const Vector2& c : ring) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  Paint(
      low, high,
      [&](const Vector2& p) {
        bool anyPositive = false;
        bool anyNegative = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
          const float c = Cross(ring[(i + 1) % ring.size()] - ring[i], p - ring[i]);
          anyPositive = anyPositive || c > 0.0f;
          anyNegative = anyNegative || c < 0.0f;
        }
        return !(anyPositive && anyNegative);
      },
      [&](const Vector2& p, float reach) {
        // Each edge's cross product over its length is the signed distance to the edge's line.
        bool allAhead = true;
        bool allBehind = true;
        bool someAhead = false;
        bool someBehind = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
          const Vector2 edge = ring[(i + 1) % ring.size()] - ring[i];
          const float length = glm::length(edge);
          if (length <= 0.0f) {
            continue;  // a repeated corner never decides anything
          }
          const int side = BySignedDistance(Cross(edge, p - ring[i]) / length, reach);
          allAhead = allAhead && side > 0;
          allBehind = allBehind && side < 0;
          someAhead = someAhead || side > 0;
          someBehind = someBehind || side < 0;
        }
        if (allAhead || allBehind) {
          return 1;
        }
        return someAhead && someBehind ? -1 : 0;
      },
      color);
  return *this;
}

SpritePainter& SpritePainter::FillRect(const Vector2& min, const Vector2& max, const Color& color) {
  Paint(
      min, max, [&](const Vector2& p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; },
      [&](const Vector2& p, float reach) {
        return BySignedDistance(std::min({p.x - min.x, max.x - p.x, p.y - min.y, max.y - p.y}), reach);
      },
      color);
  return *this;
}

SpritePainter& SpritePainter::FillCapsule(const Vector2& a, const Vector2& b, float radius, const Color& color) {
  const Vector2 r(radius);
  Paint(
      glm::min(a, b) - r, glm::max(a, b) + r, [&](const Vector2& p) { return SegmentDistance(p, a, b) <= radius; },
      [&](const Vector2& p, float reach) { return BySignedDistance(radius - SegmentDistance(p, a, b), reach); },
      color);
  return *this;
}

SpritePainter& SpritePainter::FillArc(const Vector2& center, float innerRadius, float outerRadius, float fromDegrees,
                                      float toDegrees, const Color& color) {
  const float span = toDegrees - fromDegrees;
  const Vector2 reach(outerRadius);
  Paint(
      center - reach, center + reach,
      [&](const Vector2& p) {
        const float r = glm::length(p - center);
        if (r < innerRadius || r > outerRadius) {
          return false;
        }
        const float along = Mathf::Repeat(YawOf(p, center) - fromDegrees, 360.0f);
        return along <= span;
      },
      [&](const Vector2& p, float margin) {
        // Only the rings settle a pixel: one wholly off the band is outside; the angle is tested per sub-sample.
        const float r = glm::length(p - center);
        return r + margin < innerRadius || r - margin > outerRadius ? -1 : 0;
      },
      color);
  return *this;
}

SpritePainter& SpritePainter::Glow(const Vector2& center, float radius, const Color& color) {
  const int w = image_.width();
  const int h = image_.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vector2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f,
                      1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f);
      const float t = 1.0f - std::min(glm::length(p - center) / radius, 1.0f);
      image_.Blend(x, y, color, t * t);
    }
  }
  return *this;
}

}  // namespace engine
