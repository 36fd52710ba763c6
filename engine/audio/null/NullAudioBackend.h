// A backend without a device: voices play silently, and their playback position follows real time (by
// default the frame clock's real time, Time::realtimeAsDouble) exactly as a device would play them, so
// isPlaying, clip ends and loops behave the same headless. Used by tests, replays and when no device opens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  // `clock` gives seconds; the default is the frame clock's real time.
  explicit NullAudioBackend(std::function<double()> clock = {});

  const char* name() const override { return "null"; }

  VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void StopVoice(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetPosition(VoiceId voice, const Vector3& position) override;
  void SetHeadRelative(VoiceId voice, bool headRelative) override;
  void SetLoop(VoiceId voice, bool loop) override;
  VoiceState GetState(VoiceId voice) const override;
  double GetPlaybackPosition(VoiceId voice) const override;
  void SetPlaybackPosition(VoiceId voice, double seconds) override;
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
  void SetMasterGain(float gain) override { masterGain_ = gain; }

  // What a device would be playing, for tests and diagnostics.
  struct VoiceInfo {
    VoiceId id = 0;
    std::string clipName;
    VoiceState state = VoiceState::None;
    VoiceSettings settings;
  };
  std::vector<VoiceInfo> Voices() const;
  std::size_t voiceCount() const { return voices_.size(); }
  float masterGain() const { return masterGain_; }
  Vector3 listenerPosition() const { return listenerPosition_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    // The playback position was `anchorPosition` seconds into the clip at clock time `anchorClock`; since
    // then it has moved by the elapsed time × pitch unless paused or ended.
    double anchorClock = 0.0;
    double anchorPosition = 0.0;
    bool paused = false;
    bool ended = false;
  };

  double Now() const;
  bool HasEnded(const Voice& voice, double now) const;
  double PositionAt(const Voice& voice, double now) const;
  // Moves the anchor to now, so that a change of pitch, loop or pause applies from this moment on.
  void Rebase(Voice& voice) const;

  std::function<double()> clock_;
  VoiceTable<Voice> voices_;
  float masterGain_ = 1.0f;
  Vector3 listenerPosition_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
