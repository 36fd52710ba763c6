// What the audio layer asks of a sound backend: voices that play a clip with a gain, a pitch and a
// position (in the world or relative to the listener), and the listener's pose. Positions use the game's
// axes (y up, looking along +z, +x to the right); a backend converts to its own.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Types.h"

namespace engine {

class AudioClip;

// Names one voice of one backend; 0 never names a voice, and an id is never reused for another voice.
using VoiceId = std::uint64_t;

enum class VoiceState {
  None,  // unknown or stopped id
  Playing,
  Paused,
  Ended,  // reached the end of a clip that does not loop; the voice stays until stopped
};

struct VoiceSettings {
  float gain = 1.0f;   // 1 plays the clip as recorded; above 1 amplifies
  float pitch = 1.0f;  // playback rate: 2 plays twice as fast and an octave higher
  bool loop = false;
  // Relative to the listener; at the origin the sound is not positional at all.
  bool headRelative = true;
  Vector3 position{0.0f, 0.0f, 0.0f};
  // Distance attenuation: full gain up to minDistance, then falling as minDistance / distance, no further
  // fall beyond maxDistance.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  double startTime = 0.0;  // seconds into the clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;

  // Starts a voice at once. 0 when no voice could be had (the backend is out of voices).
  virtual VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
  // Stops a voice and frees its id; unknown ids are ignored by every operation.
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetPosition(VoiceId voice, const Vector3& position) = 0;
  virtual void SetHeadRelative(VoiceId voice, bool headRelative) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;

  virtual VoiceState GetState(VoiceId voice) const = 0;
  bool IsPlaying(VoiceId voice) const { return GetState(voice) == VoiceState::Playing; }
  // Seconds into the clip (wrapped for a looping voice; the clip's length once ended).
  virtual double GetPlaybackPosition(VoiceId voice) const = 0;
  virtual void SetPlaybackPosition(VoiceId voice, double seconds) = 0;

  virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
  // The listener's overall volume, multiplying every voice.
  virtual void SetMasterGain(float gain) = 0;

  // Once per frame: housekeeping.
  virtual void Update() {}
  // The output device went away; the owner then replaces the backend.
  virtual bool deviceLost() const { return false; }
};

}  // namespace engine
