// The process's one owner of sound: the backend (the null backend until the program installs another),
// the listener's pose and volume, and the audio sources that hold its voices.
//
// Per frame: every audio source keeps its own voices in step in its after-frame step (position, finished
// one-shots), and the active AudioListener's after-frame step pushes the listener pose and calls Update(),
// the once-per-frame pump of the backend. Nothing else needs calling from the game loop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Types.h"

namespace engine {

class AudioSource;

class AudioSystem {
 public:
  static AudioSystem& Current();
  // False before the first Current() and after the instance is gone at process exit.
  static bool Exists();

  AudioBackend& backend() { return *backend_; }
  // Replaces the backend; nullptr installs the null backend. Every sound playing on the old one stops:
  // each source forgets its voices first.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // At most once per frame (later calls in the same frame do nothing): a lost device is replaced by the null
  // backend with a warning, then the backend does its housekeeping.
  void Update();

  void SetListenerPose(const Vector3& position, const Vector3& forward, const Vector3& up);
  Vector3 listenerPosition() const { return listenerPosition_; }
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // While suspended (the application is in the background or has lost focus) every voice is held paused,
  // voices started meanwhile included, and each resumes where it was unless its source is paused itself.
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  // Sources announce themselves so a backend change can reach them.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem();

 private:
  AudioSystem();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  Vector3 listenerPosition_{0.0f, 0.0f, 0.0f};
  Vector3 listenerForward_{0.0f, 0.0f, 1.0f};
  Vector3 listenerUp_{0.0f, 1.0f, 0.0f};
  float masterVolume_ = 1.0f;
  std::int64_t lastUpdateFrame_ = -1;
  bool suspended_ = false;
};

}  // namespace engine
