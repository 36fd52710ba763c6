// Audio sources: the main clip, one-shots and their placement.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Copies settings only. main_, oneShots_, paused_ and registered_ keep their defaults, so the copy
// holds no voice and its destructor has nothing to stop or unregister.
AudioSource::AudioSource(const AudioSource& other) : Component(other) {
  CopySettings(other);
}

AudioSource& AudioSource::operator=(const AudioSource& other) {
  if (this == &other) {
    return *this;
  }
  Component::operator=(other);
  // This must run before CopySettings, which overwrites clip_ and with it the only way to tell
  // that the clip changed. One-shots carry on, since they don't depend on clip_.
  if (other.clip_ != clip_ && main_ != 0 && AudioSystem::Exists()) {
    AudioSystem::Current().backend().StopVoice(main_);
    main_ = 0;
  }
  CopySettings(other);
  if (AudioSystem::Exists()) {
    // The voices that go on playing take the settings put back.
    AudioBackend& backend = AudioSystem::Current().backend();
    // main_ may be 0 here, just after the stop above or because nothing was playing. Backends
    // ignore unknown ids, so this and the other calls on main_ need no check.
    backend.SetGain(main_, MainGain());
    backend.SetPitch(main_, pitch_);
    backend.SetLoop(main_, loop_);
    for (const OneShot& shot : oneShots_) {
      backend.SetGain(shot.voice, OneShotGain(shot.volumeScale));
      backend.SetPitch(shot.voice, pitch_);
    }
  }
  return *this;
}

// Voices, pause state, registration and the last placement are left out on purpose, because they
// belong to one live source. A new setting has to be added here or copies will lose it.
void AudioSource::CopySettings(const AudioSource& other) {
  clip_ = other.clip_;
  volume_ = other.volume_;
  pitch_ = other.pitch_;
  spatialBlend_ = other.spatialBlend_;
  loop_ = other.loop_;
  mute_ = other.mute_;
  playOnAwake = other.playOnAwake;
  minDistance = other.minDistance;
  maxDistance = other.maxDistance;
}

AudioSource::~AudioSource() {
  // registered_ is set only by Awake, so a copy that never woke skips this. The Exists() check
  // covers a source that outlives the audio system at process exit.
  if (registered_ && AudioSystem::Exists()) {
    StopAll();
    AudioSystem::Current().Unregister(*this);
  }
}

void AudioSource::Awake() {
  oneShots_.reserve(kReservedOneShots);
  AudioSystem::Current().Register(*this);
  registered_ = true;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) {
    Play();
  }
}

void AudioSource::OnDisable() {
  StopAll();
}

// Clears paused_ as well, so a source that is stopped while paused starts its next sound unpaused.
void AudioSource::ForgetVoices() {
  main_ = 0;
  oneShots_.clear();
  paused_ = false;
}

float AudioSource::MainGain() const {
  return mute_ ? 0.0f : volume_;
}

// Clamps the product, not the factor: volume 0.5 with scale 3 gives 1.5, while scale 10 gives 5
// and is cut to 4.
float AudioSource::OneShotGain(float volumeScale) const {
  return mute_ ? 0.0f : std::clamp(volume_ * volumeScale, 0.0f, kMaxOneShotGain);
}

void AudioSource::PlacementNow(Vector3& position, bool& headRelative) const {
  if (spatialBlend_ <= 0.0f) {
    // Flat: at the listener's head, so no attenuation and no panning.
    position = Vector3(0.0f);
    headRelative = true;
    return;
  }
  // A partial blend draws the sound in from the object towards the listener: less panning and attenuation.
  const Vector3 listener = AudioSystem::Current().listenerPosition();
  // Moves along the line from listener to object. With the listener at x = 10, the object at x =
  // 30 and a blend of 0.25, the sound sits at x = 15; a blend of 1 puts it on the object.
  position = listener + (transform().position() - listener) * spatialBlend_;
  headRelative = false;
}

// Leaves loop false, which is what one-shots need; Play sets it for the main clip. The distances
// are handed over only here, so changing them affects voices started later, not those already
// playing.
VoiceSettings AudioSource::SettingsFor(float gain) const {
  VoiceSettings settings;
  settings.gain = gain;
  settings.pitch = pitch_;
  settings.minDistance = minDistance;
  settings.maxDistance = maxDistance;
  PlacementNow(settings.position, settings.headRelative);
  return settings;
}

// `what` completes the warning's sentence, so pass a verb phrase such as "play".
bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("The audio source on \"") + gameObject().name() + "\" cannot " + what +
                 " while it is disabled or its object inactive");
    return false;
  }
  return true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) {
    return;
  }
  if (main_ != 0 && AudioSystem::Exists()) {
    AudioSystem::Current().backend().StopVoice(main_);
  }
  main_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.SetGain(main_, MainGain());
  for (const OneShot& shot : oneShots_) {
    backend.SetGain(shot.voice, OneShotGain(shot.volumeScale));
  }
}

// Goes through SetVolume to push the new gains to all voices. volume_ itself is untouched by
// muting, so unmuting brings back the earlier level.
void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.SetPitch(main_, pitch_);
  for (const OneShot& shot : oneShots_) {
    backend.SetPitch(shot.voice, pitch_);
  }
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  ApplyPlacement();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  AudioSystem::Current().backend().SetLoop(main_, loop_);
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("play")) {
    return;
  }
  AudioBackend& backend = AudioSystem::Current().backend();
  // Stopping the old voice first frees it before another is requested, and keeps its id from being
  // lost when main_ is overwritten.
  backend.StopVoice(main_);
  VoiceSettings settings = SettingsFor(MainGain());
  settings.loop = loop_;
  main_ = backend.StartVoice(clip_, settings);
  // Only suspension matters here, not Held(): Play ends a pause, so paused_ must not hold back the
  // new voice.
  if (AudioSystem::Current().suspended()) {
    backend.SetPaused(main_, true);
  }
  placedPosition_ = settings.position;
  placedHeadRelative_ = settings.headRelative;
  // Playing resumes a paused source's one-shots too, as a fresh start.
  if (paused_) {
    paused_ = false;
    for (const OneShot& shot : oneShots_) {
      // paused_ is already false, so Held() now reports suspension alone and the one-shots stay
      // paused while the application is in the background.
      backend.SetPaused(shot.voice, Held());
    }
  }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !CanPlay("play a one-shot")) {
    return;
  }
  // Lets ended voices go before asking for a new one, since they occupy the backend until stopped.
  ReleaseFinished();
  AudioBackend& backend = AudioSystem::Current().backend();
  const VoiceSettings settings = SettingsFor(OneShotGain(volumeScale));
  const VoiceId voice = backend.StartVoice(clip, settings);
  if (voice == 0) {
    return;
  }
  if (Held()) {
    backend.SetPaused(voice, true);
  }
  oneShots_.push_back(OneShot{voice, volumeScale});
  placedPosition_ = settings.position;
  placedHeadRelative_ = settings.headRelative;
}

GameObject& AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
  Scene& scene = SceneManager::Get().activeScene();
  GameObject& object = scene.CreateGameObject("One shot audio");
  object.transform().SetPosition(position);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.SetSpatialBlend(1.0f);
  source.SetVolume(volume);
  // Read before the clip is moved away below. A null clip gives length 0: Play does nothing and
  // the object is destroyed with no delay, but the caller still gets a valid reference.
  const float length = clip ? clip->length() : 0.0f;
  source.SetClip(std::move(clip));
  source.Play();
  scene.Destroy(object, length);
  return object;
}

void AudioSource::StopAll() {
  if (!AudioSystem::Exists()) {
    ForgetVoices();
    return;
  }
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.StopVoice(main_);
  for (const OneShot& shot : oneShots_) {
    backend.StopVoice(shot.voice);
  }
  ForgetVoices();
}

void AudioSource::Stop() {
  StopAll();
}

void AudioSource::Pause() {
  if (paused_) {
    return;
  }
  // Recorded even when nothing plays, so a one-shot started later begins paused through Held().
  paused_ = true;
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.SetPaused(main_, true);
  for (const OneShot& shot : oneShots_) {
    backend.SetPaused(shot.voice, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) {
    return;
  }
  paused_ = false;
  if (AudioSystem::Current().suspended()) {
    return;  // the voices go on when the application comes back
  }
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.SetPaused(main_, false);
  for (const OneShot& shot : oneShots_) {
    backend.SetPaused(shot.voice, false);
  }
}

bool AudioSource::Held() const {
  return paused_ || AudioSystem::Current().suspended();
}

// Recomputes the state from both causes, so a source paused by its own Pause stays silent when
// suspension ends.
void AudioSource::ApplySuspension() {
  const bool held = Held();
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.SetPaused(main_, held);
  for (const OneShot& shot : oneShots_) {
    backend.SetPaused(shot.voice, held);
  }
}

bool AudioSource::isPlaying() const {
  if (!AudioSystem::Exists()) {
    return false;
  }
  const AudioBackend& backend = AudioSystem::Current().backend();
  if (backend.IsPlaying(main_)) {
    return true;
  }
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& shot) { return backend.IsPlaying(shot.voice); });
}

float AudioSource::time() const {
  return static_cast<float>(AudioSystem::Current().backend().GetPlaybackPosition(main_));
}

void AudioSource::SetTime(float seconds) {
  AudioSystem::Current().backend().SetPlaybackPosition(main_, seconds);
}

void AudioSource::ReleaseFinished() {
  AudioBackend& backend = AudioSystem::Current().backend();
  if (main_ != 0 && backend.GetState(main_) == VoiceState::Ended) {
    // An ended main clip is let go: time() reads 0 again, as after Stop.
    backend.StopVoice(main_);
    main_ = 0;
  }
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [&](const OneShot& shot) {
                                   const VoiceState state = backend.GetState(shot.voice);
                                   // None means the backend no longer knows the voice, so its
                                   // entry is dropped too. StopVoice is harmless for such an id.
                                   if (state == VoiceState::Ended || state == VoiceState::None) {
                                     backend.StopVoice(shot.voice);
                                     return true;
                                   }
                                   return false;
                                 }),
                  oneShots_.end());
}

void AudioSource::ApplyPlacement() {
  if (main_ == 0 && oneShots_.empty()) {
    return;
  }
  Vector3 position;
  bool headRelative = true;
  PlacementNow(position, headRelative);
  // Skips the backend calls when nothing moved. With a partial blend the position also depends on
  // the listener, so a still object can need an update.
  if (position == placedPosition_ && headRelative == placedHeadRelative_) {
    return;
  }
  placedPosition_ = position;
  placedHeadRelative_ = headRelative;
  AudioBackend& backend = AudioSystem::Current().backend();
  backend.SetHeadRelative(main_, headRelative);
  backend.SetPosition(main_, position);
  for (const OneShot& shot : oneShots_) {
    backend.SetHeadRelative(shot.voice, headRelative);
    backend.SetPosition(shot.voice, position);
  }
}

void AudioSource::LateUpdate() {
  if (main_ == 0 && oneShots_.empty()) {
    return;
  }
  // Finished voices go first, so that ApplyPlacement moves only those left and returns early if
  // there are none.
  ReleaseFinished();
  ApplyPlacement();
}

}  // namespace engine
