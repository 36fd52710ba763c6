// Sound timing and mixing as the game sees it through audio sources on the null backend: clip ends under
// pitch, one-shots and their volume factor, loops, stop, pause and placement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;
using engine::Vector3;
using engine::VoiceState;

std::shared_ptr<AudioClip> Tone(const char* name, double seconds, int frequency = 8000) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * frequency));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.3));
  }
  return AudioClip::FromFloat(name, std::move(samples), 1, frequency);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    null = backend.get();
    AudioSystem::Current().SetBackend(std::move(backend));
  }
  ~AudioSourceTest() override { AudioSystem::Current().SetBackend(nullptr); }

  AudioSource& MakeSource(const char* name = "emitter") {
    auto& source = runtime.scenes().activeScene().CreateGameObject(name).AddComponent<AudioSource>();
    source.playOnAwake = false;
    return source;
  }

  engine::Runtime runtime;
  NullAudioBackend* null = nullptr;
};

// A one-second clip at pitch 2 is done after half a second, on the frame a half-second wait would resume.
TEST_F(AudioSourceTest, ClipEndsAfterItsLengthDividedByPitch) {
  AudioSource& source = MakeSource();
  source.SetClip(Tone("step", 1.0));
  source.SetPitch(2.0f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  runtime.RunFrames(29);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 29.0 / 60.0 * 2.0, 1e-4);
  runtime.Frame();
  EXPECT_FALSE(source.isPlaying());

  // Changing the pitch half way applies from then on: 0.5 s at pitch 1, then the rest at pitch 4.
  source.SetPitch(1.0f);
  source.Play();
  runtime.RunFrames(30);
  source.SetPitch(4.0f);
  runtime.RunFrames(7);
  EXPECT_TRUE(source.isPlaying());
  runtime.RunFrames(1);  // 0.5 s of clip left at pitch 4 takes 0.125 s, i.e. 7.5 frames
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeTimesTheirFactor) {
  AudioSource& source = MakeSource();
  source.SetVolume(0.5f);
  source.PlayOneShot(Tone("click", 0.25), 2.0f);  // a cue of volume 1 asks for a factor of 2
  runtime.RunFrames(6);
  source.PlayOneShot(Tone("slash", 0.5));
  auto voices = null->Voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].settings.gain, 1.0f);
  EXPECT_FLOAT_EQ(voices[1].settings.gain, 0.5f);

  source.SetVolume(0.25f);  // a change of volume reaches the one-shots already playing
  voices = null->Voices();
  EXPECT_FLOAT_EQ(voices[0].settings.gain, 0.5f);
  EXPECT_FLOAT_EQ(voices[1].settings.gain, 0.25f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(null->Voices()[0].settings.gain, 0.0f);
  EXPECT_TRUE(source.isPlaying());  // muted, not stopped
  source.SetMute(false);

  runtime.RunFrames(10);  // the first one-shot has ended and its voice is let go after the frame
  EXPECT_EQ(null->voiceCount(), 1u);
  EXPECT_TRUE(source.isPlaying());
  runtime.RunFrames(20);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingMusicNeverEnds) {
  AudioSource& music = MakeSource("music");
  music.SetClip(Tone("music", 0.5));
  music.SetLoop(true);
  music.Play();
  runtime.RunFrames(600);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GE(music.time(), 0.0f);
  EXPECT_LT(music.time(), 0.5f);

  // Looping switched off lets the current pass finish.
  music.SetLoop(false);
  runtime.RunFrames(31);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  AudioSource& source = MakeSource();
  source.SetClip(Tone("music", 2.0));
  source.Play();
  source.PlayOneShot(Tone("hit", 2.0));
  runtime.RunFrames(3);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null->voiceCount(), 0u);
  EXPECT_EQ(source.time(), 0.0f);
}

// The application in the background or out of focus: everything holds its place, sounds started meanwhile
// wait too, and on return each goes on unless its own source was paused.
TEST_F(AudioSourceTest, ASuspendedSystemHoldsEverySoundUntilItResumes) {
  AudioSource& music = MakeSource("music");
  music.SetClip(Tone("music", 1.0));
  music.Play();
  AudioSource& paused = MakeSource("paused");
  paused.SetClip(Tone("paused", 1.0));
  paused.Play();
  paused.Pause();
  runtime.RunFrames(30);
  AudioSystem::Current().SetSuspended(true);
  AudioSource& effect = MakeSource("effect");
  effect.PlayOneShot(Tone("click", 0.2));
  runtime.RunFrames(120);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.5, 1e-4);
  EXPECT_FALSE(effect.isPlaying());
  paused.UnPause();  // asked for while suspended: it waits with the rest
  EXPECT_FALSE(paused.isPlaying());

  AudioSystem::Current().SetSuspended(false);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_TRUE(paused.isPlaying());
  runtime.RunFrames(29);
  EXPECT_TRUE(music.isPlaying());
  runtime.RunFrames(1);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndDisablingStops) {
  AudioSource& source = MakeSource();
  source.SetClip(Tone("music", 1.0));
  source.Play();
  runtime.RunFrames(30);
  source.Pause();
  runtime.RunFrames(120);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-4);
  source.UnPause();
  runtime.RunFrames(29);
  EXPECT_TRUE(source.isPlaying());
  runtime.RunFrames(1);
  EXPECT_FALSE(source.isPlaying());

  // An object switched off falls silent; with playOnAwake it starts again when switched back on.
  source.playOnAwake = true;
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null->voiceCount(), 0u);
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());

  engine::LogCapture log;
  source.gameObject().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Spatial blend 0 plays flat at the listener; 1 plays at the object and follows it; between the two the
// sound sits on the line from the listener to the object. The blend applies to everything the source plays.
TEST_F(AudioSourceTest, PlacementFollowsSpatialBlendAndTheObject) {
  auto& listener = runtime.scenes().activeScene().CreateGameObject("camera").AddComponent<engine::AudioListener>();
  listener.transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
  AudioSource& source = MakeSource();
  source.transform().SetPosition(Vector3(4.0f, 0.0f, 2.0f));
  source.PlayOneShot(Tone("hit", 2.0));
  ASSERT_EQ(null->voiceCount(), 1u);
  EXPECT_TRUE(null->Voices()[0].settings.headRelative);
  EXPECT_EQ(null->Voices()[0].settings.position, Vector3(0.0f));

  source.SetSpatialBlend(1.0f);
  EXPECT_FALSE(null->Voices()[0].settings.headRelative);
  EXPECT_EQ(null->Voices()[0].settings.position, Vector3(4.0f, 0.0f, 2.0f));

  source.transform().SetPosition(Vector3(-2.0f, 0.0f, 6.0f));
  runtime.Frame();
  EXPECT_EQ(null->Voices()[0].settings.position, Vector3(-2.0f, 0.0f, 6.0f));
  EXPECT_EQ(null->listenerPosition(), Vector3(0.0f, 10.0f, 0.0f));

  source.SetSpatialBlend(0.5f);
  EXPECT_EQ(null->Voices()[0].settings.position, Vector3(-1.0f, 5.0f, 3.0f));
}

TEST_F(AudioSourceTest, ClipPlayedAtAPointCleansUpAfterItself) {
  auto clip = Tone("bell", 0.5);
  engine::GameObject& temp = engine::AudioSource::PlayClipAtPoint(clip, Vector3(1.0f, 0.0f, 1.0f), 0.8f);
  const engine::ObjectHandle handle = temp.handle();
  ASSERT_EQ(null->voiceCount(), 1u);
  EXPECT_FLOAT_EQ(null->Voices()[0].settings.gain, 0.8f);
  runtime.RunFrames(29);
  EXPECT_TRUE(handle);
  runtime.RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(null->voiceCount(), 0u);
}

TEST(AudioClipTest, LengthFollowsFramesAndRateAndBadInputGivesASilentClip) {
  const auto stereo = AudioClip::FromPcm16("stereo", std::vector<std::int16_t>(44100 * 2), 2, 22050);
  EXPECT_EQ(stereo->samples(), 44100);
  EXPECT_FLOAT_EQ(stereo->length(), 2.0f);

  const auto loud = AudioClip::FromFloat("loud", {2.0f, -3.0f, 0.5f}, 1, 100);
  EXPECT_EQ(loud->ToPcm16(), (std::vector<std::int16_t>{32767, -32767, 16384}));

  engine::LogCapture log;
  const auto surround = AudioClip::FromFloat("surround", std::vector<float>(600), 6, 44100);
  EXPECT_EQ(surround->length(), 0.0f);
  EXPECT_TRUE(log.ContainsSubstring("surround"));
  const auto odd = AudioClip::FromPcm16("odd", std::vector<std::int16_t>(5), 2, 8000);
  EXPECT_EQ(odd->samples(), 2);
}

// The backend's own clock: what a device does with pause, seek and an ended voice.
TEST(NullAudioBackendTest, VoicesFollowTheClock) {
  double now = 10.0;
  NullAudioBackend backend([&now] { return now; });
  const auto clip = Tone("one second", 1.0);
  engine::VoiceSettings settings;
  settings.startTime = 0.25;
  const engine::VoiceId voice = backend.StartVoice(clip, settings);
  now += 0.5;
  EXPECT_NEAR(backend.GetPlaybackPosition(voice), 0.75, 1e-9);
  backend.SetPaused(voice, true);
  now += 5.0;
  EXPECT_EQ(backend.GetState(voice), VoiceState::Paused);
  backend.SetPaused(voice, false);
  backend.SetPlaybackPosition(voice, 0.9);
  now += 0.1;
  EXPECT_EQ(backend.GetState(voice), VoiceState::Ended);
  EXPECT_EQ(backend.GetPlaybackPosition(voice), 1.0);
  backend.SetLoop(voice, true);  // too late: an ended voice stays ended
  now += 1.0;
  EXPECT_EQ(backend.GetState(voice), VoiceState::Ended);
  backend.StopVoice(voice);
  EXPECT_EQ(backend.GetState(voice), VoiceState::None);

  // A stale id never reaches the voice that took its slot.
  const engine::VoiceId next = backend.StartVoice(clip, engine::VoiceSettings{});
  EXPECT_NE(next, voice);
  backend.StopVoice(voice);
  EXPECT_EQ(backend.GetState(next), VoiceState::Playing);
}

}  // namespace
