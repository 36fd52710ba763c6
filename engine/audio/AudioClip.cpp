// Sound clips made from samples.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Ids start at 1, and the atomic counter keeps them distinct when clips are made on several
// threads.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), id_(NextClipId()) {}

// Only reports the problem; the factories act on the result by falling back to a mono, 44100 Hz
// clip without frames, so callers get a usable object and never null.
bool AudioClip::Validate(const std::string& name, int channels, int frequency) {
  if (channels != 1 && channels != 2) {
    Log::Error("Audio clip \"" + name + "\" has " + std::to_string(channels) +
               " channels; only mono and stereo are supported, the clip is silent");
    return false;
  }
  if (frequency <= 0) {
    Log::Error("Audio clip \"" + name + "\" has sample rate " + std::to_string(frequency) + "; the clip is silent");
    return false;
  }
  return true;
}

template <class Sample>
void AudioClip::DropPartialFrame(const std::string& name, std::vector<Sample>& samples, int channels) {
  // Seven stereo samples leave 7 % 2 = 1 over, so six are kept, which makes three frames. The
  // channel count must already be validated, as zero would divide by zero.
  const std::size_t extra = samples.size() % static_cast<std::size_t>(channels);
  if (extra != 0) {
    Log::Warning("Audio clip \"" + name + "\" ends with a partial sample frame; it is dropped");
    samples.resize(samples.size() - extra);
  }
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int frequency) {
  // Has to come before the name is moved into the clip; later code reads clip->name_ for the same
  // reason.
  const bool valid = Validate(name, channels, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), valid ? channels : 1, valid ? frequency : 44100));
  clip->format_ = SampleFormat::Float;
  if (!valid) {
    return clip;
  }
  DropPartialFrame(clip->name_, samples, channels);
  for (float& s : samples) {
    // NaN is tested first because clamp would let it through. The range of -1 to 1 is what keeps
    // the conversion in ToPcm16 from overflowing.
    s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
  }
  // Counted before the move below empties samples.
  clip->frames_ = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  clip->floats_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<std::int16_t> samples, int channels,
                                                int frequency) {
  const bool valid = Validate(name, channels, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), valid ? channels : 1, valid ? frequency : 44100));
  clip->format_ = SampleFormat::Pcm16;
  if (!valid) {
    return clip;
  }
  DropPartialFrame(clip->name_, samples, channels);
  clip->frames_ = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  clip->pcm16_ = std::move(samples);
  return clip;
}

// Stores only a length and no samples; a negative length becomes 0.
std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, std::int64_t frames, int channels, int frequency) {
  const bool valid = Validate(name, channels, frequency);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), valid ? channels : 1, valid ? frequency : 44100));
  clip->silent_ = true;
  if (valid) {
    clip->frames_ = std::max<std::int64_t>(0, frames);
  }
  return clip;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  if (silent_) {
    // The size counts samples, not frames: 100 stereo frames give 200 zeros.
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames_ * channels_), 0);
  }
  if (format_ == SampleFormat::Pcm16) {
    return pcm16_;
  }
  std::vector<std::int16_t> out(floats_.size());
  for (std::size_t i = 0; i < floats_.size(); ++i) {
    // Scaling by 32767 maps 1 to 32767 and -1 to -32767, so -32768 never arises here; 0.5 gives
    // 16383.5, which lround takes to 16384.
    out[i] = static_cast<std::int16_t>(std::lround(floats_[i] * 32767.0f));
  }
  return out;
}

}  // namespace engine
