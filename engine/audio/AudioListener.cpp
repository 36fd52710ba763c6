// The listener's pose and the audio pump.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

float AudioListener::volume() {
  return AudioSystem::Current().masterVolume();
}

void AudioListener::SetVolume(float volume) {
  AudioSystem::Current().SetMasterVolume(volume);
}

// Passing the pose through the system rather than the backend lets it be stored, so sources can
// place partly spatial sounds and a new backend can receive it.
void AudioListener::PushPose() {
  const Transform& t = transform();
  AudioSystem::Current().SetListenerPose(t.position(), t.forward(), t.up());
}

void AudioListener::OnEnable() {
  PushPose();
}

void AudioListener::LateUpdate() {
  // The pose goes first, so the pump works with this frame's listener.
  PushPose();
  AudioSystem::Current().Update();
}

}  // namespace engine
