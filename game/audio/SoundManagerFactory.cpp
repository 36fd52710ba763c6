// The sound manager and audio emitter templates.
#include "game/audio/SoundManagerFactory.h"

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundRecipes.h"

namespace game {

engine::Prefab SoundManagerFactory::SoundManagerTemplate() {
  engine::Prefab prefab;
  prefab.name = "SoundManager";
  prefab.build = [](engine::GameObject& object) {
    // A backend that plays nothing gets clips of the right lengths without their samples: synthesising
    // them is most of a headless run's work, and only their lengths matter there.
    const SoundRecipes::Clips& clips = SoundRecipes::ForBackend(engine::AudioSystem::Current().backend().name());
    // The manager first: it silences a doomed copy's music before that source could start playing.
    auto& manager = object.AddComponent<SoundManager>();
    auto& music = object.AddComponent<engine::AudioSource>();
    music.SetClip(clips.music);
    music.SetLoop(true);
    music.SetSpatialBlend(0.0f);
    music.SetVolume(kMusicVolume);
    music.playOnAwake = true;
    SoundRecipes::AssignTo(manager, clips);
    manager.SetBackgroundMusicAudioSource(&music);
  };
  return prefab;
}

engine::Prefab SoundManagerFactory::AudioEmitterTemplate() {
  engine::Prefab prefab;
  prefab.name = "AudioClipTemp";
  prefab.build = [](engine::GameObject& object) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.SetSpatialBlend(1.0f);
    source.minDistance = kEmitterMinDistance;
    source.maxDistance = kEmitterMaxDistance;
  };
  return prefab;
}

SoundManager& SoundManagerFactory::CreateOnNullBackend(engine::Scene& scene) {
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  if (std::string_view(audio.backend().name()) != "null") {
    audio.SetBackend(nullptr);
  }
  engine::GameObject& object = scene.Instantiate(SoundManagerTemplate());
  return *object.GetComponent<SoundManager>();
}

}  // namespace game
