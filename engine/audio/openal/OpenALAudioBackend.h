// Sound through OpenAL Soft: one OpenAL source per voice, one buffer per clip, the listener at the camera.
// Opening never fails the game: without a device it hands back the null backend (see Create).
#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend final : public AudioBackend {
 public:
  // Opens the named output device (the system's default when empty). When no device or context can be had,
  // logs a warning and returns a NullAudioBackend instead, so the game plays on silently.
  static std::unique_ptr<AudioBackend> Create(const std::string& deviceName = {});
  // Create() on another thread (opening a device takes some milliseconds that a window can open in);
  // the backend is then used on the thread that takes it from the future.
  static std::future<std::unique_ptr<AudioBackend>> CreateInBackground(const std::string& deviceName = {});

  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;
  ~OpenALAudioBackend() override;

  const char* name() const override { return "OpenAL"; }
  // The device's own name, as OpenAL reports it.
  const std::string& deviceName() const;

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
  void SetMasterGain(float gain) override;
  // Frees the buffers of clips that no longer exist and checks that the device is still there.
  void Update() override;
  bool deviceLost() const override;

 private:
  static std::unique_ptr<AudioBackend> Open(const std::string& deviceName, bool quiet);
  struct Impl;
  explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
