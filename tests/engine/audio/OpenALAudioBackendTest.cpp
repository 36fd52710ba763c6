// Sound through OpenAL Soft, rendered by its wave-file driver: a played clip reaches the file, pitch 2
// plays it in half the time, and a device that cannot be opened falls back to silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::OpenALAudioBackend;

constexpr int kRate = 22050;

// OpenAL Soft reads its configuration once per process, at the first device opened, so every test here
// shares one setting: the wave driver writing mono 16-bit samples to a file of this process.
const std::filesystem::path& WaveFile() {
  static const std::filesystem::path file = [] {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bm-openal-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir);
    const std::filesystem::path wav = dir / "out.wav";
    const std::filesystem::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = " << kRate
                        << "\n[wave]\nfile = " << wav.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    return wav;
  }();
  return file;
}

// Mono samples of a 16-bit PCM or float wave file, as floats in [-1, 1].
std::vector<float> ReadWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  const auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  std::vector<float> samples;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return samples;
  }
  int channels = 1;
  int bits = 16;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = u32(at + 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      channels = u16(at + 10);
      bits = u16(at + 22);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // The writer may not have patched the size if it was cut short; read what is there.
      const std::size_t end = std::min(bytes.size(), at + 8 + static_cast<std::size_t>(size));
      const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
      for (std::size_t p = at + 8; p + frameBytes <= end; p += frameBytes) {
        if (bits == 16) {
          samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f);
        } else if (bits == 32) {
          const std::uint32_t raw = u32(p);
          float value;
          std::memcpy(&value, &raw, sizeof value);
          samples.push_back(value);
        }
      }
      break;
    }
    at += 8 + size + (size & 1u);
  }
  return samples;
}

struct Burst {
  double start;  // seconds into the file
  double length;
};

// Stretches of sound separated by at least 50 ms of near-silence.
std::vector<Burst> FindBursts(const std::vector<float>& samples, float threshold) {
  std::vector<Burst> bursts;
  const std::size_t gap = kRate / 20;
  std::size_t first = 0;
  std::size_t last = 0;
  bool inBurst = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) < threshold) {
      continue;
    }
    if (inBurst && i - last > gap) {
      bursts.push_back(Burst{static_cast<double>(first) / kRate, static_cast<double>(last - first) / kRate});
      inBurst = false;
    }
    if (!inBurst) {
      first = i;
      inBurst = true;
    }
    last = i;
  }
  if (inBurst) {
    bursts.push_back(Burst{static_cast<double>(first) / kRate, static_cast<double>(last - first) / kRate});
  }
  return bursts;
}

// Runs real-time frames (the wave driver renders at the pace of the clock) while `keepGoing` holds.
template <class Predicate>
void RunRealFrames(engine::Runtime& runtime, double maxSeconds, Predicate keepGoing) {
  const auto step = std::chrono::milliseconds(5);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (keepGoing() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(step);
    runtime.Frame(0.005);
  }
}

TEST(OpenALAudioBackendTest, DeviceThatCannotOpenFallsBackToSilence) {
  WaveFile();
  engine::LogCapture log;
  auto backend = OpenALAudioBackend::Create("No Such Sound Device");
  ASSERT_NE(backend, nullptr);
  EXPECT_STREQ(backend->name(), "null");
  EXPECT_TRUE(log.ContainsSubstring("No sound device could be opened"));
}

TEST(OpenALAudioBackendTest, WaveFileHoldsTheClipAndPitchTwoHalvesItsLength) {
  const std::filesystem::path& wav = WaveFile();
  engine::Runtime runtime;
  // Opened on another thread, as the game opens it while its window opens, and played from this one.
  auto backend = OpenALAudioBackend::CreateInBackground().get();
  if (std::string(backend->name()) != "OpenAL") {
    GTEST_SKIP() << "OpenAL Soft's wave-file driver could not be opened here";
  }
  AudioSystem::Current().SetBackend(std::move(backend));

  // A 0.4-second 440 Hz tone at half amplitude.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(0.4 * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        static_cast<std::int16_t>(16000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kRate));
  }
  auto clip = engine::AudioClip::FromPcm16("tone", std::move(samples), 1, kRate);
  auto& source = runtime.scenes().activeScene().CreateGameObject("emitter").AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.SetClip(clip);

  source.Play();
  EXPECT_TRUE(source.isPlaying());
  RunRealFrames(runtime, 3.0, [&] { return source.isPlaying(); });
  EXPECT_FALSE(source.isPlaying());
  RunRealFrames(runtime, 0.3, [] { return true; });
  source.SetPitch(2.0f);
  source.Play();
  RunRealFrames(runtime, 3.0, [&] { return source.isPlaying(); });
  EXPECT_FALSE(source.isPlaying());
  RunRealFrames(runtime, 0.2, [] { return true; });
  AudioSystem::Current().SetBackend(nullptr);  // closing the device completes the file

  const std::vector<float> written = ReadWave(wav);
  ASSERT_FALSE(written.empty()) << "nothing was written to " << wav;
  const std::vector<Burst> bursts = FindBursts(written, 0.1f);
  ASSERT_EQ(bursts.size(), 2u) << "expected the tone twice in " << wav;
  EXPECT_NEAR(bursts[0].length, 0.4, 0.01);
  EXPECT_NEAR(bursts[0].length / bursts[1].length, 2.0, 0.06);
  std::filesystem::remove_all(wav.parent_path());
}

}  // namespace
