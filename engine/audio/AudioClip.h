// A sound held in memory: interleaved PCM samples (16-bit integers or floats), mono or stereo, at a
// sample rate. Clips are shared between the sources that play them, and a playing voice keeps its clip alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  enum class SampleFormat { Pcm16, Float };

  // A clip from samples made in code. `samples` holds channels × frames values, interleaved. Bad input is
  // logged as an error and gives a silent, empty clip (length 0), so the caller always gets a clip:
  // channels other than 1 or 2, or a sample rate that is not positive. A trailing partial frame is dropped.
  // Float samples are clamped to [-1, 1].
  static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int channels,
                                              int frequency);
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<std::int16_t> samples, int channels,
                                              int frequency);
  // A clip that knows its length but holds no samples: for a backend that plays nothing, where only how
  // long a clip lasts matters (an emitter is returned after it). Reads as `frames` frames of silence.
  // Bad channels or sample rate give an empty clip, as above; a negative length gives 0 frames.
  static std::shared_ptr<AudioClip> Silent(std::string name, std::int64_t frames, int channels, int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel.
  std::int64_t samples() const { return frames_; }
  // Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f; }
  double lengthAsDouble() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
  SampleFormat format() const { return format_; }
  // Identity for the backends' buffer caches; unique for the process.
  std::uint64_t id() const { return id_; }

  // False for a Silent() clip: it has a length but no sample data.
  bool hasSampleData() const { return !silent_; }
  // The samples as stored; only the one matching format() is filled (neither for a Silent() clip).
  const std::vector<std::int16_t>& pcm16() const { return pcm16_; }
  const std::vector<float>& floats() const { return floats_; }
  // The samples as 16-bit integers, converted from floats when needed (interleaved); zeros for a Silent() clip.
  std::vector<std::int16_t> ToPcm16() const;

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  AudioClip(std::string name, int channels, int frequency);
  static bool Validate(const std::string& name, int channels, int frequency);
  template <class Sample>
  static void DropPartialFrame(const std::string& name, std::vector<Sample>& samples, int channels);

  std::string name_;
  int channels_ = 1;
  int frequency_ = 0;
  std::int64_t frames_ = 0;
  SampleFormat format_ = SampleFormat::Pcm16;
  std::uint64_t id_ = 0;
  bool silent_ = false;
  std::vector<std::int16_t> pcm16_;
  std::vector<float> floats_;
};

}  // namespace engine
