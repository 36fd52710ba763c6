// Silent voices timed by the clock.
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Absorbs the rounding of a clock built from many small steps: a one-second clip started on a frame ends
// on the frame whose clock is one second later, as a wait of one second would.
constexpr double kClockTolerance = 1e-9;
}  // namespace

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

// An empty clock function selects the engine's real time; a supplied one lets a caller drive
// playback by hand.
double NullAudioBackend::Now() const {
  return clock_ ? clock_() : Time::realtimeAsDouble();
}

// A looping or paused voice cannot reach its end, but the ended flag wins over both.
bool NullAudioBackend::HasEnded(const Voice& voice, double now) const {
  if (voice.ended) {
    return true;
  }
  if (voice.settings.loop || voice.paused) {
    return false;
  }
  const double length = voice.clip->lengthAsDouble();
  // Clip seconds left, turned into clock seconds: a 3-second clip anchored at 1 with pitch 2 has
  // (3 - 1) / 2 = 1 second to go.
  const double remaining = (length - voice.anchorPosition) / static_cast<double>(voice.settings.pitch);
  return now - voice.anchorClock + kClockTolerance >= remaining;
}

double NullAudioBackend::PositionAt(const Voice& voice, double now) const {
  const double length = voice.clip->lengthAsDouble();
  if (HasEnded(voice, now)) {
    return length;
  }
  double position = voice.anchorPosition;
  if (!voice.paused) {
    // A clock that steps back counts as no time passed, so the position never falls below the
    // anchor.
    position += std::max(0.0, now - voice.anchorClock) * static_cast<double>(voice.settings.pitch);
  }
  if (voice.settings.loop && length > 0.0) {
    // A 2-second loop anchored at 1.5 and read 1 second later at pitch 1 gives 2.5, which wraps to
    // 0.5.
    position = std::fmod(position, length);
  }
  return std::min(position, length);
}

// Call this before changing a setting, so the time already passed is counted under the old one.
// After 2 seconds at pitch 1 and 1 second at pitch 2 the position is 2 + 2 = 4; without the new
// anchor it would read 3 × 2 = 6.
void NullAudioBackend::Rebase(Voice& voice) const {
  const double now = Now();
  if (HasEnded(voice, now)) {
    // Makes the end permanent, so turning on looping or pausing afterwards cannot bring the voice
    // back.
    voice.ended = true;
  }
  voice.anchorPosition = PositionAt(voice, now);
  voice.anchorClock = now;
}

VoiceId NullAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) {
    return 0;
  }
  Voice voice;
  voice.clip = clip;
  voice.settings = settings;
  // HasEnded divides by the pitch, so a zero or negative one is replaced by normal speed.
  voice.settings.pitch = settings.pitch > 0.0f ? settings.pitch : 1.0f;
  voice.anchorClock = Now();
  voice.anchorPosition = std::clamp(settings.startTime, 0.0, clip->lengthAsDouble());
  // An empty clip has nothing to play: its voice ends at once.
  voice.ended = clip->samples() == 0;
  return voices_.Add(std::move(voice));
}

void NullAudioBackend::StopVoice(VoiceId id) {
  // The removed voice is moved here and dies on return, which releases its hold on the clip. An
  // unknown id does nothing.
  Voice removed;
  voices_.Remove(id, removed);
}

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr || voice->paused == paused) {
    return;
  }
  Rebase(*voice);
  voice->paused = paused;
}

// Gain does not affect timing, so no new anchor is needed; the same holds for position and
// head-relative placement.
void NullAudioBackend::SetGain(VoiceId id, float gain) {
  if (Voice* voice = voices_.Find(id)) {
    voice->settings.gain = gain;
  }
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr || pitch <= 0.0f) {
    return;
  }
  Rebase(*voice);
  voice->settings.pitch = pitch;
}

void NullAudioBackend::SetPosition(VoiceId id, const Vector3& position) {
  if (Voice* voice = voices_.Find(id)) {
    voice->settings.position = position;
  }
}

void NullAudioBackend::SetHeadRelative(VoiceId id, bool headRelative) {
  if (Voice* voice = voices_.Find(id)) {
    voice->settings.headRelative = headRelative;
  }
}

// The new anchor also folds the loops already played. A 2-second clip that has looped for 5
// seconds stands at 1, so with looping turned off it ends 1 second later.
void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) {
    return;
  }
  Rebase(*voice);
  voice->settings.loop = loop;
}

VoiceState NullAudioBackend::GetState(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  if (voice == nullptr) {
    return VoiceState::None;
  }
  // Tested before the pause flag, so a voice paused after its end still reports Ended.
  if (HasEnded(*voice, Now())) {
    return VoiceState::Ended;
  }
  return voice->paused ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioBackend::GetPlaybackPosition(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  return voice != nullptr ? PositionAt(*voice, Now()) : 0.0;
}

void NullAudioBackend::SetPlaybackPosition(VoiceId id, double seconds) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) {
    return;
  }
  Rebase(*voice);
  if (voice->ended) {
    return;  // as with a device: an ended voice stays ended until it is started again
  }
  // Rebase has already set the anchor's clock to now, so only the position needs replacing.
  // Seeking to the full length ends a voice that is neither looping nor paused.
  voice->anchorPosition = std::clamp(seconds, 0.0, voice->clip->lengthAsDouble());
}

void NullAudioBackend::SetListener(const Vector3& position, const Vector3& /*forward*/, const Vector3& /*up*/) {
  listenerPosition_ = position;
}

// Returns copies, so the list stays as it was when voices later change or stop.
std::vector<NullAudioBackend::VoiceInfo> NullAudioBackend::Voices() const {
  std::vector<VoiceInfo> out;
  voices_.ForEach([&](VoiceId id, const Voice& voice) {
    out.push_back(VoiceInfo{id, voice.clip->name(), GetState(id), voice.settings});
  });
  return out;
}

}  // namespace engine
