// Level pictures for the level selection.
#include "app/LevelPreviews.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/gles3/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "game/board/Waypoint.h"
#include "game/ui/LevelSelectionPanel.h"
#include "tools/solver/SolverWorld.h"

namespace app {

LevelPreviews::LevelPreviews(std::vector<std::filesystem::path> levelFiles) : levelFiles_(std::move(levelFiles)) {}

// The worker is waited for, not cancelled, so destruction can take as long as the level still
// being gathered.
LevelPreviews::~LevelPreviews() {
  if (job_.valid()) {
    job_.wait();
  }
}

// Touches no member, since it runs beside the renderer's thread: it builds the level in its own
// world, then copies out the camera's view, the crop and a sorted draw list, which Finish turns
// into pixels. ok is set at the very end, so an early return reads as failure.
LevelPreviews::Gathered LevelPreviews::Gather(const std::filesystem::path& levelFile) {
  Gathered out;
  // The world keeps its save and preferences to itself and plays no intro. Its screen is this thread's own,
  // 1280x720 as a runtime starts: the shape the pictures are drawn in.
  tools::SolverWorld world(levelFile, tools::SolverPace{});
  game::ContentErrors errors;
  if (!world.Open(errors) || world.Restart() == tools::TapOutcome::Stuck) {
    return out;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    return out;
  }
  out.view.view = camera->worldToCameraMatrix();
  out.view.projection = camera->projectionMatrix();
  out.view.right = camera->transform().right();
  out.view.up = camera->transform().up();
  out.view.background = camera->backgroundColor;
  out.view.horizon = camera->horizonColor;
  engine::SceneManager& scenes = engine::SceneManager::Get();
  std::vector<game::Waypoint*> waypoints;
  scenes.activeScene().FindObjectsOfType(waypoints);
  if (!waypoints.empty()) {
    engine::Vector2 low(1e9f);
    engine::Vector2 high(-1e9f);
    for (const game::Waypoint* waypoint : waypoints) {
      const engine::Vector3 at = camera->WorldToScreenPoint(waypoint->transform().position());
      low = glm::min(low, engine::Vector2(at.x, at.y));
      high = glm::max(high, engine::Vector2(at.x, at.y));
    }
    // A tile's spacing on screen, from two neighbouring grid points at the board's first waypoint.
    const engine::Vector3 origin = waypoints.front()->transform().position();
    const engine::Vector3 a = camera->WorldToScreenPoint(origin);
    const engine::Vector3 b = camera->WorldToScreenPoint(origin + engine::Vector3(1.0f, 0.0f, 0.0f));
    const float spacing = glm::length(engine::Vector2(b.x - a.x, b.y - a.y));
    // With neighbouring tiles 80 pixels apart the margin is 96 pixels. A board without waypoints
    // skips this step and keeps the default crop, the whole picture.
    out.crop = CropBox(low, high, spacing * 1.2f, kPictureAspect, kWidth, kHeight);
  }
  out.list.Gather(scenes.persistentScene(), out.view.view);
  out.list.Gather(scenes.activeScene(), out.view.view);
  out.list.Sort();
  out.ok = true;
  return out;
}

// For low (400, 200), high (800, 500), margin 60, aspect 300/196 and a 1280x720 picture, the
// widened box is 520x420. That is too narrow, so it grows to about 642.9x420 round the centre
// (600, 350). Its left edge is 278.6 and its bottom 140, and the result is (278, 160, 642, 420).
engine::Vector4 LevelPreviews::CropBox(engine::Vector2 low, engine::Vector2 high, float margin, float aspect, int width,
                                       int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  engine::Vector2 size = high - low + engine::Vector2(2.0f * margin);
  if (size.x / size.y < aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  // Both sides shrink by one factor, which keeps the aspect. The height step below can only shrink
  // the box further, so it does not undo this one.
  if (size.x > w) {
    size *= w / size.x;
  }
  if (size.y > h) {
    size *= h / size.y;
  }
  const engine::Vector2 centre = (low + high) * 0.5f;
  // Near an edge the box is shifted inward, not cut, so a board in a corner may sit off centre in
  // its picture.
  const float x = std::clamp(centre.x - size.x * 0.5f, 0.0f, w - size.x);
  const float bottom = std::clamp(centre.y - size.y * 0.5f, 0.0f, h - size.y);
  return engine::Vector4(std::floor(x), std::floor(h - bottom - size.y), std::floor(size.x), std::floor(size.y));
}

namespace {
engine::Bitmap Cropped(const engine::Bitmap& picture, const engine::Vector4& box) {
  const int x0 = static_cast<int>(box.x);
  const int y0 = static_cast<int>(box.y);
  engine::Bitmap out(std::max(1, static_cast<int>(box.z)), std::max(1, static_cast<int>(box.w)));
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const std::uint8_t* from = picture.pixel(std::min(picture.width() - 1, x0 + x), std::min(picture.height() - 1, y0 + y));
      std::copy(from, from + 4, out.pixel(x, y));
    }
  }
  return out;
}
}  // namespace

void LevelPreviews::Finish(engine::GlesRenderer& renderer) {
  // get() leaves job_ invalid, which lets Step start the next level and done() turn true. It also
  // rethrows anything the worker threw.
  Gathered gathered = job_.get();
  const int buildIndex = static_cast<int>(working_) + 1;
  // next_ has already moved past this level, so a failed one is not tried again.
  if (!gathered.ok) {
    engine::Log::Warning(levelFiles_[working_].string() + ": no picture of the level could be made");
    return;
  }
  const engine::RenderTarget target(kWidth, kHeight);
  engine::Sprite sprite;
  sprite.image = Cropped(renderer.RenderPicture(gathered.list, gathered.view, target), gathered.crop);
  // No worker runs now: the library may grow.
  engine::SpriteLibrary::Get().Register(game::LevelSelectionPanel::PictureSprite(buildIndex), std::move(sprite));
}

void LevelPreviews::Step(engine::GlesRenderer& renderer) {
  if (job_.valid()) {
    if (job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return;
    }
    Finish(renderer);
  }
  // Runs after Finish, so one worker at most is active and the sprite library is not changed while
  // a level is being gathered.
  if (next_ < levelFiles_.size()) {
    working_ = next_++;
    job_ = std::async(std::launch::async, &LevelPreviews::Gather, levelFiles_[working_]);
  }
}

// Waiting first means that the poll in Step finds the job ready. Three levels take four steps: the
// first only starts a level, the last only finishes one.
void LevelPreviews::MakeAll(engine::GlesRenderer& renderer) {
  while (!done()) {
    if (job_.valid()) {
      job_.wait();
    }
    Step(renderer);
  }
}

}  // namespace app
