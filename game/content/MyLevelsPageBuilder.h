// Builds the "My levels" page on a canvas of its own above the main menu, the first time it is opened (a
// menu that never opens it spends nothing on it).
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class MyLevelsPage;

class MyLevelsPageBuilder {
 public:
  static constexpr const char* kMyLevelsLabel = "My levels";

  // Opens the scene's page, building it first when the scene has none.
  static MyLevelsPage& Open(engine::Scene& scene);

 private:
  static MyLevelsPage& Build(engine::Scene& scene);
};

}  // namespace game
