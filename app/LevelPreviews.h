// The level selection's pictures: each campaign level's board drawn from the level's own camera into an
// offscreen picture, once for the process, and kept in the sprite library under the entry's picture name.
#pragma once

#include <filesystem>
#include <future>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/render/gles3/GlesRenderer.h"

namespace app {

class LevelPreviews {
 public:
  // Boards are drawn at this size, the screen the level's camera frames for, and the picture is the part
  // round the board (a tile's spacing on every side) in the shape of the level selection's picture.
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr float kPictureAspect = 300.0f / 196.0f;

  // The part of a `width` x `height` picture to keep: the box of the board's screen points (pixels from
  // the bottom-left) widened by `margin` pixels, grown to `aspect` and kept inside the picture. As
  // (x, y from the top, width, height).
  static engine::Vector4 CropBox(engine::Vector2 low, engine::Vector2 high, float margin, float aspect, int width,
                                 int height);

  // `levelFiles` are the campaign's levels, scene 1 first.
  explicit LevelPreviews(std::vector<std::filesystem::path> levelFiles);
  LevelPreviews(const LevelPreviews&) = delete;
  LevelPreviews& operator=(const LevelPreviews&) = delete;
  ~LevelPreviews();

  // On the renderer's thread, between frames: a level whose board has been gathered becomes its picture,
  // and the next level's board starts being built and gathered on a worker thread (its own runtime, as the
  // hint's search builds its worlds). Does nothing more once every level has its picture.
  void Step(engine::GlesRenderer& renderer);
  // Every picture still missing, now.
  void MakeAll(engine::GlesRenderer& renderer);
  bool done() const { return next_ >= levelFiles_.size() && !job_.valid(); }

 private:
  struct Gathered {
    bool ok = false;
    engine::RenderList list;
    engine::GlesRenderer::PictureView view;
    engine::Vector4 crop{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  };
  // On the worker: the level built as it starts, and what its camera sees.
  static Gathered Gather(const std::filesystem::path& levelFile);
  void Finish(engine::GlesRenderer& renderer);

  std::vector<std::filesystem::path> levelFiles_;
  std::size_t next_ = 0;      // the next level to start on
  std::size_t working_ = 0;   // the level the job is gathering
  std::future<Gathered> job_;
};

}  // namespace app
