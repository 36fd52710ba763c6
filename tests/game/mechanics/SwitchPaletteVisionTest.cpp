// The default switch palette stays distinct for players with the three common colour-vision deficiencies:
// every colour is simulated as a dichromat sees it and compared in CIELAB.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Types.h"
#include "game/content/MechanicsBuilder.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
  const char* name;
  Matrix toSeen;  // linear RGB as seen, from linear RGB shown (full-severity dichromacy)
};

// Machado, Oliveira and Fernandes (2009), severity 1.
const std::array<Vision, 4> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// Far enough apart to name two markers differently at a glance (CIE76; about 2 is just noticeable).
constexpr double kMinimumDistance = 15.0;

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> SeenLab(const engine::Color& color, const Matrix& m) {
  const std::array<double, 3> shown{ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
  std::array<double, 3> rgb{};
  for (int i = 0; i < 3; ++i) {
    double sum = 0.0;
    for (int j = 0; j < 3; ++j) {
      sum += m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * shown[static_cast<std::size_t>(j)];
    }
    rgb[static_cast<std::size_t>(i)] = std::clamp(sum, 0.0, 1.0);
  }
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

std::string Hex(const engine::Color& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return text;
}

TEST(SwitchPaletteVision, EveryTwoDefaultColoursStayApartUnderEveryColourVision) {
  const auto& palette = game::MechanicsBuilder::DefaultPalette();
  ASSERT_GE(palette.size(), 6u);
  const engine::Color unpainted{1, 1, 1, 1};
  for (const Vision& vision : kVisions) {
    for (std::size_t a = 0; a < palette.size(); ++a) {
      const auto seenA = SeenLab(palette[a], vision.toSeen);
      EXPECT_GE(Distance(seenA, SeenLab(unpainted, vision.toSeen)), kMinimumDistance)
          << vision.name << ": " << Hex(palette[a]) << " looks like an unpainted marker";
      for (std::size_t b = a + 1; b < palette.size(); ++b) {
        EXPECT_GE(Distance(seenA, SeenLab(palette[b], vision.toSeen)), kMinimumDistance)
            << vision.name << ": " << Hex(palette[a]) << " and " << Hex(palette[b]) << " look alike";
      }
    }
  }
}

TEST(SwitchPaletteVision, TheSimulationTellsWhatADichromatConfuses) {
  // Red and green, the classic confusion, collapse for the red-green deficiencies and not for the others:
  // without this the test above could pass on a broken simulation.
  const engine::Color red{0.8f, 0.2f, 0.2f, 1.0f};
  const engine::Color green{0.45f, 0.45f, 0.2f, 1.0f};
  EXPECT_GT(Distance(SeenLab(red, kVisions[0].toSeen), SeenLab(green, kVisions[0].toSeen)), 30.0);
  EXPECT_LT(Distance(SeenLab(red, kVisions[2].toSeen), SeenLab(green, kVisions[2].toSeen)), kMinimumDistance);
}

}  // namespace
