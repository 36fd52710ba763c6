// Plays clips from a scene object: one main clip (Play, Stop, Pause, looping music) and any number of
// overlapping one-shots, with volume, pitch and a spatial blend between a flat sound (0) and one placed at
// the object's position (1). Disabling the source or its object stops its sounds.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class AudioClip;
class GameObject;

class AudioSource final : public Component {
 public:
  // Limits applied to pitch: backends need a positive rate, and extreme rates are inaudible anyway.
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10.0f;
  // A one-shot's volume factor may amplify up to this.
  static constexpr float kMaxOneShotGain = 4.0f;

  AudioSource() = default;
  // A copy (a snapshot's holder of a position) takes the settings only: the voices playing and the place
  // among the audio system's sources stay with the live source, so a copy going away stops nothing and a
  // position put back does not claim voices that have ended since. A clip put back in place of another
  // stops the main voice, as SetClip does.
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the main clip (not the one-shots).
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]; applies to the one-shots too
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [kMinPitch, kMaxPitch]; applies to the one-shots too
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // clamped to [0, 1]
  bool loop() const { return loop_; }
  void SetLoop(bool loop);  // the main clip only
  bool mute() const { return mute_; }
  void SetMute(bool mute);  // silences without stopping
  // Starts the main clip whenever the source becomes enabled on an active object.
  bool playOnAwake = true;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  // Starts the main clip from its beginning (restarting it if it plays). Needs a clip and an active source.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Pauses everything this source plays; UnPause resumes where it stopped.
  void Pause();
  void UnPause();
  // The main clip or a one-shot is playing (paused sounds are not playing).
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  void SetTime(float seconds);

  // Plays `clip` once, over whatever else plays, at volume × volumeScale, with the source's pitch and
  // position. Stop() ends it; later changes of volume or pitch apply to it.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  // A temporary object in the active scene that plays `clip` at `position` (fully positional) and is
  // destroyed when the clip ends.
  static GameObject& PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the voices' positions in step with the object and lets finished one-shots go.
  void LateUpdate() override;

  // Drops every voice id without touching the backend (it is being replaced).
  void ForgetVoices();
  // Holds every voice paused while the audio system is suspended or the source paused, and lets them go on
  // otherwise.
  void ApplySuspension();

 private:
  struct OneShot {
    VoiceId voice = 0;
    float volumeScale = 1.0f;
  };
  // Room made with the source for the one-shots that overlap on it, so playing them allocates nothing.
  static constexpr std::size_t kReservedOneShots = 4;

  void CopySettings(const AudioSource& other);
  VoiceSettings SettingsFor(float gain) const;
  float MainGain() const;
  float OneShotGain(float volumeScale) const;
  void PlacementNow(Vector3& position, bool& headRelative) const;
  void ApplyPlacement();
  void ReleaseFinished();
  void StopAll();
  bool Held() const;
  bool CanPlay(const char* what) const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool paused_ = false;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  Vector3 placedPosition_{0.0f, 0.0f, 0.0f};
  bool placedHeadRelative_ = true;
  bool registered_ = false;
};

}  // namespace engine
