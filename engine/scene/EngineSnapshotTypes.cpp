// The engine's components in snapshots.
#include "engine/scene/EngineSnapshotTypes.h"

#include <mutex>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SnapshotRegistry.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Passes the engine's component types to the snapshot registry one by one, each as a template
// argument, so the set is fixed at compile time and a new component class is left out until it
// gets its own line here.
void EngineSnapshotTypes::Register() {
  // The flag's constructor is constexpr, so it is ready even if the first call comes from another
  // file's static initialiser.
  static std::once_flag once;
  // Threads that arrive during the first run wait until the whole list is done. If a registration
  // throws, the flag stays unset and the next call starts again from Transform.
  std::call_once(once, [] {
    SnapshotRegistry::Register<Transform>();
    // Transform is final, so RectTransform cannot derive from it and needs its own entry.
    SnapshotRegistry::Register<RectTransform>();
    SnapshotRegistry::Register<Animator>();
    SnapshotRegistry::Register<Camera>();
    SnapshotRegistry::Register<Light>();
    SnapshotRegistry::Register<MeshRenderer>();
    SnapshotRegistry::Register<SpriteRenderer>();
    SnapshotRegistry::Register<ParticleSystem>();
    SnapshotRegistry::Register<Rigidbody>();
    SnapshotRegistry::Register<AudioSource>();
    SnapshotRegistry::Register<AudioListener>();
    SnapshotRegistry::Register<Canvas>();
    SnapshotRegistry::Register<Image>();
    SnapshotRegistry::Register<Text>();
    SnapshotRegistry::Register<Button>();
    SnapshotRegistry::Register<Toggle>();
    SnapshotRegistry::Register<ToggleGroup>();
    SnapshotRegistry::Register<Slider>();
    SnapshotRegistry::Register<GridLayoutGroup>();
  });
}

}  // namespace engine
