// The sound owner: backend lifetime, listener state and the per-frame pump.
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Set while the process-wide instance exists: sources destroyed during static destruction must not reach it.
thread_local bool alive = false;
}  // namespace

// A null backend is in place from the start, so backend() can be dereferenced before the program
// installs a real one.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  alive = true;
}

// Sources may outlive the system. They lose their ids before the backend goes, and the cleared
// flag then keeps their destructors away from it.
AudioSystem::~AudioSystem() {
  for (AudioSource* source : sources_) {
    source->ForgetVoices();
  }
  sources_.clear();
  backend_.reset();
  alive = false;
}

bool AudioSystem::Exists() {
  return alive;
}

AudioSystem& AudioSystem::Current() {
  static thread_local AudioSystem instance;
  return instance;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Ids mean something only to the backend that issued them. Each fresh VoiceTable starts with the
  // same id (generation 1, slot 0), so a kept id could reach an unrelated voice.
  for (AudioSource* source : sources_) {
    source->ForgetVoices();
  }
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // A new backend knows nothing of the earlier state, so the stored pose and volume are sent
  // again.
  backend_->SetListener(listenerPosition_, listenerForward_, listenerUp_);
  backend_->SetMasterGain(masterVolume_);
}

void AudioSystem::Update() {
  if (lastUpdateFrame_ == Time::frameCount()) {
    return;
  }
  lastUpdateFrame_ = Time::frameCount();
  if (backend_->deviceLost()) {
    // The name is read before SetBackend destroys the lost backend.
    Log::Warning(std::string("The sound device was lost (") + backend_->name() + "); the game carries on silently");
    SetBackend(nullptr);
  }
  backend_->Update();
}

void AudioSystem::SetListenerPose(const Vector3& position, const Vector3& forward, const Vector3& up) {
  listenerPosition_ = position;
  listenerForward_ = forward;
  listenerUp_ = up;
  backend_->SetListener(position, forward, up);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(masterVolume_);
}

void AudioSystem::SetSuspended(bool suspended) {
  if (suspended_ == suspended) {
    return;
  }
  // Must be set before the loop, because each source reads it back through Held().
  suspended_ = suspended;
  for (AudioSource* source : sources_) {
    source->ApplySuspension();
  }
}

// A source is listed once, however often it registers. The list does not own its sources, so each
// must unregister before it dies.
void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.push_back(&source);
  }
}

void AudioSystem::Unregister(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

}  // namespace engine
