// The game's models: every advertised name is there, surfaces sit where characters stand, and the things a
// player must tell apart differ in outline, not only in colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/Quaternions.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "game/models/GameModels.h"
#include "game/models/ModelNames.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using game::ModelNames;

// Walks the tables of names instead of keeping a list of its own, so a name added there without a
// model or sprite fails here. Find gives null for an unknown name, which is why the ASSERT comes
// before the pointer is used.
TEST(GameModelsTest, EveryNameIsRegisteredWithSomethingToDraw) {
  game::GameModels::RegisterAll();
  for (const char* name : ModelNames::kMeshes) {
    const engine::Mesh* mesh = engine::MeshLibrary::Get().Find(name);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_GT(mesh->triangleCount(), 4u) << name;
  }
  for (const char* name : ModelNames::kSprites) {
    const engine::Sprite* sprite = engine::SpriteLibrary::Get().Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    int opaque = 0;
    // Starting at 3 in steps of 4 reads only the alpha byte of each pixel. More than ten must be
    // over half opaque, so a blank image does not pass.
    for (std::size_t i = 3; i < sprite->image.pixels().size(); i += 4) {
      opaque += sprite->image.pixels()[i] > 128 ? 1 : 0;
    }
    EXPECT_GT(opaque, 10) << name;
  }
}

TEST(GameModelsTest, StandingSurfacesAreWhereCharactersStand) {
  game::GameModels::RegisterAll();
  struct Case {
    const char* name;
    float top;
  };
  // The tile and the intact column end at height 0, the switch plate at 0.046 and the turntable at
  // 0.040. A change to a model that moves its top by more than 0.0001 fails here, before
  // characters seem to sink or float on it.
  for (const Case& c :
       {Case{ModelNames::kTile, 0.0f}, Case{ModelNames::kColumnIntact, 0.0f},
        Case{ModelNames::kSwitchPlate, 0.034f + 0.012f}, Case{ModelNames::kTurntable, 0.034f + 0.006f}}) {
    EXPECT_NEAR(engine::MeshLibrary::Get().Find(c.name)->boundsMax().y, c.top, 1e-4f) << c.name;
  }
  // A broken column leaves nothing near the board's level.
  EXPECT_LT(engine::MeshLibrary::Get().Find(ModelNames::kColumnBroken)->boundsMax().y, -0.5f);
}

// Alpha masks of sprites compared pixel by pixel: the share of the union covered by only one of them.
double MaskDifference(const engine::Bitmap& a, const engine::Bitmap& b, int threshold = 128) {
  int either = 0;
  int onlyOne = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const bool inA = a.pixel(x, y)[3] > threshold;
      // Scales the position to the size of b, so images of different sizes can be compared and the
      // index stays inside b: with a 64 wide and b 32 wide, column 10 of a is held against column
      // 5 of b.
      const bool inB = b.pixel(x * b.width() / a.width(), y * b.height() / a.height())[3] > threshold;
      either += (inA || inB) ? 1 : 0;
      onlyOne += (inA != inB) ? 1 : 0;
    }
  }
  // Two empty masks count as identical, so models that draw nothing fail the comparison instead of
  // passing it. With 200 pixels in the union and 30 of them in one mask only, the result is 0.15.
  return either == 0 ? 0.0 : static_cast<double>(onlyOne) / either;
}

// Compares each pair once; six names make 15 pairs. The two lists must run in the same order,
// since a mask's index picks the name for the message. The difference has to be greater than
// `least`; an equal one fails.
void ExpectDistinct(const std::vector<std::string>& names, const std::vector<engine::Bitmap>& masks, double least) {
  for (std::size_t i = 0; i < masks.size(); ++i) {
    for (std::size_t j = i + 1; j < masks.size(); ++j) {
      EXPECT_GT(MaskDifference(masks[i], masks[j]), least) << names[i] << " and " << names[j] << " look alike";
    }
  }
}

TEST(GameModelsTest, BehaviourAndClassIconsDifferInShape) {
  game::GameModels::RegisterAll();
  // Icons are compared within their group only, so a behaviour icon may resemble a class icon
  // without failing here.
  for (const auto& group :
       {std::vector<std::string>{ModelNames::kIconDontMove, ModelNames::kIconTurnRight, ModelNames::kIconTurnLeft,
                                 ModelNames::kIconStraightLine, ModelNames::kIconFollowPlayer,
                                 ModelNames::kIconFollowPlayerSeen},
        std::vector<std::string>{ModelNames::kIconKnight, ModelNames::kIconThief, ModelNames::kIconWizard}}) {
    std::vector<engine::Bitmap> masks;
    for (const std::string& name : group) {
      // The icons' light strokes on their dark backdrop: the white parts are what differ.
      engine::Bitmap light = engine::SpriteLibrary::Get().Find(name)->image;
      for (int y = 0; y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
          std::uint8_t* p = light.pixel(x, y);
          // MaskDifference looks at alpha alone, so alpha is rewritten to mark the light strokes.
          // Without this the backdrops would count as covered and hide the difference between the
          // strokes. `light` is a copy, so the library's sprite stays as it was.
          p[3] = (p[3] > 128 && p[0] > 128) ? 255 : 0;
        }
      }
      masks.push_back(light);
    }
    ExpectDistinct(group, masks, 0.1);
  }
}

// Draws one model in plain white against black from a fixed three-quarter view and keeps where it covers.
class SilhouetteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the GL context current, which the renderer created below depends on.
    desktoptest::TestWindow();
    game::GameModels::RegisterAll();
    renderer_ = std::make_unique<engine::GlesRenderer>();
    runtime_.SetRenderer(renderer_.get());
    // No shading: only the outline counts.
    renderer_->lightColor = engine::Vector3(0.0f);
    // Full ambient light with no directional light gives a white model the same brightness on all
    // its faces, so the threshold in Silhouette does not cut away a shaded side.
    renderer_->ambientColor = engine::Vector3(1.0f);
  }
  // The runtime holds a plain pointer, and renderer_, declared after it, is destroyed first;
  // detaching here keeps that pointer from outliving the renderer.
  void TearDown() override { runtime_.SetRenderer(nullptr); }

  // The model in its own colours, turned by `yaw` degrees: 0 shows its front to the camera, 180 its back.
  engine::Bitmap View(const std::string& mesh, float yaw = 0.0f) {
    runtime_.scenes().Configure(1, [&](int, engine::Scene& scene) {
      engine::GameObject& cam = scene.CreateGameObject("cam");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition(engine::Vector3(0.9f, 1.2f, 1.6f));
      cam.transform().LookAt(engine::Vector3(0.0f, 0.35f, 0.0f));
      cam.AddComponent<engine::Camera>().backgroundColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
      engine::GameObject& model = scene.CreateGameObject("model");
      model.transform().SetRotation(engine::Quaternions::Euler(0.0f, yaw, 0.0f));
      model.AddComponent<engine::MeshRenderer>(mesh, engine::Color{});
      return true;
    });
    runtime_.scenes().LoadScene(0);
    runtime_.Frame();
    return renderer_->CaptureFrame();
  }

  // What counts as the model: pixels brighter than `darkest` (in 0-255).
  engine::Bitmap Silhouette(const std::string& mesh, int darkest) {
    engine::Bitmap frame = View(mesh);
    for (std::size_t i = 0; i < frame.pixels().size(); i += 4) {
      const std::uint8_t* p = &frame.pixels()[i];
      frame.pixels()[i + 3] = std::max({p[0], p[1], p[2]}) > darkest ? 255 : 0;
    }
    return frame;
  }

  // Figures are told by their whole outline, dark parts too (iron, eyes, the shadow inside a hood); the
  // mechanics' states by their light parts, as a column's cracks show on its face.
  static constexpr int kWholeOutline = 8;
  static constexpr int kLightParts = 128;
  void ExpectSilhouettesDiffer(const std::vector<std::string>& names, double least, int darkest = kWholeOutline) {
    std::vector<engine::Bitmap> masks;
    for (const std::string& name : names) {
      masks.push_back(Silhouette(name, darkest));
    }
    ExpectDistinct(names, masks, least);
  }

  engine::Runtime runtime_;
  std::unique_ptr<engine::GlesRenderer> renderer_;
};

TEST_F(SilhouetteTest, EveryClassHasItsOwnOutline) {
  // Heroes and enemies are compared in separate groups, because a hero and the enemy of its class
  // share most of their outline and would miss this limit of 0.15.
  ExpectSilhouettesDiffer({ModelNames::kHeroKnight, ModelNames::kHeroThief, ModelNames::kHeroWizard}, 0.15);
  ExpectSilhouettesDiffer({ModelNames::kEnemyKnight, ModelNames::kEnemyThief, ModelNames::kEnemyWizard}, 0.15);
}

TEST_F(SilhouetteTest, EnemiesWearHornsAndSpikesThatHeroesDoNot) {
  // Horns, shoulder spikes and a star-shaped base against a hero's cape, plume and round base.
  for (const auto& [hero, enemy] : {std::pair{ModelNames::kHeroKnight, ModelNames::kEnemyKnight},
                                    std::pair{ModelNames::kHeroThief, ModelNames::kEnemyThief},
                                    std::pair{ModelNames::kHeroWizard, ModelNames::kEnemyWizard}}) {
    ExpectSilhouettesDiffer({hero, enemy}, 0.12);
  }
}

// Facing reads from the camera: every figure looks plainly different from the front (face, eyes, beard,
// weapon, shield) and from behind (cape, hood, back of the helm), in outline or in colour.
TEST_F(SilhouetteTest, EveryFigureLooksOtherFromTheFrontThanFromBehind) {
  for (const char* name : {ModelNames::kHeroKnight, ModelNames::kHeroThief, ModelNames::kHeroWizard,
                           ModelNames::kEnemyKnight, ModelNames::kEnemyThief, ModelNames::kEnemyWizard}) {
    const engine::Bitmap front = View(name, 0.0f);
    const engine::Bitmap back = View(name, 180.0f);
    int either = 0;
    int differ = 0;
    for (std::size_t i = 0; i < front.pixels().size(); i += 4) {
      const std::uint8_t* a = &front.pixels()[i];
      const std::uint8_t* b = &back.pixels()[i];
      const bool inA = std::max({a[0], a[1], a[2]}) > kWholeOutline;
      const bool inB = std::max({b[0], b[1], b[2]}) > kWholeOutline;
      if (!inA && !inB) {
        continue;
      }
      ++either;
      const int distance = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      differ += (inA != inB || distance > 60) ? 1 : 0;
    }
    ASSERT_GT(either, 0) << name;
    // A figure the same all round (a pawn, a plain robe) would show the very same picture both ways.
    EXPECT_GT(static_cast<double>(differ) / either, 0.2) << name << " looks the same from the front and from behind";
  }
}

TEST_F(SilhouetteTest, MechanicsAndColumnStatesHaveTheirOwnOutlines) {
  ExpectSilhouettesDiffer(
      {ModelNames::kSwitchPlate, ModelNames::kLever, ModelNames::kTurntable, ModelNames::kGem, ModelNames::kGoal,
       ModelNames::kHighlight, ModelNames::kDestination, ModelNames::kSolutionMarker},
      0.15, kLightParts);
  ExpectSilhouettesDiffer(
      {ModelNames::kTile, ModelNames::kColumnIntact, ModelNames::kColumnCracked, ModelNames::kColumnBroken}, 0.03,
      kLightParts);
}

}  // namespace
