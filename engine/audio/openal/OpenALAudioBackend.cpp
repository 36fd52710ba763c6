// OpenAL Soft voices, buffers and listener.
#include "engine/audio/openal/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceTable.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"

// The browser's OpenAL (over Web Audio) has no extension header; it reports no ALC_EXT_disconnect either.
#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif

namespace engine {

namespace {

// The game's axes look along +z with +x to the right; OpenAL's right-handed axes look along -z with +x to
// the right, so z changes sign on the way in.
void ToOpenAL(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Only z flips, so (1, 2, 3) becomes (1, 2, -3): a sound three units ahead of the camera stays
  // ahead of it.
  out[2] = -v.z;
}

// While the sound device is probed, OpenAL Soft and the ALSA library it loads print their own
// diagnostics on stderr; the game reports the outcome in one line of its own. OpenAL Soft is quieted by
// its log level setting (for the whole run), ALSA by a silent error handler while the device opens.
// A player who sets ALSOFT_LOGLEVEL sees everything, as asked.
//
// Whether to quiet them is decided, and the environment changed, by QuietOpenALLog on the thread that asks
// for the backend (the environment must not change while another thread may read it); the probe itself
// may then run on another thread.
bool QuietOpenALLog() {
#ifdef __EMSCRIPTEN__
  return false;  // the browser's OpenAL prints nothing of its own, and there is no ALSA to load
#endif
  if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
    return false;
  }
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  return true;
}

// Silences ALSA for exactly as long as the object lives; Open wraps it tightly around
// alcOpenDevice.
class QuietDeviceProbe {
 public:
  explicit QuietDeviceProbe(bool quiet) {
    if (!quiet) {
      return;
    }
    // The handler is a setting inside the loaded library, and the loader shares one copy per
    // process, so setting it here also covers OpenAL Soft's use of ALSA. If the library or the
    // symbol is missing, the pointers stay null and the probe simply runs unquieted.
    alsa_ = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa_ != nullptr) {
      setHandler_ = reinterpret_cast<SetHandler>(::dlsym(alsa_, "snd_lib_error_set_handler"));
      if (setHandler_ != nullptr) {
        setHandler_(&Silent);
      }
    }
  }
  ~QuietDeviceProbe() {
    // The handler goes back before dlclose, because setHandler_ points into the library and must
    // not be called once that may be unloaded.
    if (setHandler_ != nullptr) {
      setHandler_(nullptr);  // ALSA's own handler again
    }
    if (alsa_ != nullptr) {
      ::dlclose(alsa_);
    }
  }
  // A copy would reset the handler and close the library a second time.
  QuietDeviceProbe(const QuietDeviceProbe&) = delete;
  QuietDeviceProbe& operator=(const QuietDeviceProbe&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void Silent(const char*, int, const char*, int, const char*, ...) {}

  void* alsa_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

}  // namespace

// Owns everything created in OpenAL. A source sits either in a voice or in freeSources, never in
// both, and a buffer belongs to the cache and is shared by all voices playing its clip.
struct OpenALAudioBackend::Impl {
  struct Voice {
    // 0 means no source; OpenAL does not hand out that name.
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it plays
  };
  struct CachedBuffer {
    ALuint buffer = 0;
    // Weak, so that the cache does not keep a clip alive; its expiry is what tells
    // PurgeUnusedBuffers to free the buffer.
    std::weak_ptr<const AudioClip> clip;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  bool canDetectDisconnect = false;
  VoiceTable<Voice> voices;
  // Stopped sources with no buffer attached, ready for TakeSource to hand out again.
  std::vector<ALuint> freeSources;
  std::unordered_map<std::uint64_t, CachedBuffer> buffers;
  // Limits the warning to one per shortage; StartVoice clears it as soon as a source can be had
  // again.
  bool warnedOutOfVoices = false;

  // The order matters: OpenAL refuses to delete a buffer still attached to a source, a context
  // should not be current when destroyed, and a device cannot close while it has a context. The
  // null checks serve an Open that failed halfway, when the voices and buffers are still empty.
  ~Impl() {
    voices.ForEach([&](VoiceId, const Voice& voice) {
      alSourceStop(voice.source);
      alDeleteSources(1, &voice.source);
    });
    if (!freeSources.empty()) {
      alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
    }
    for (auto& [id, cached] : buffers) {
      alDeleteBuffers(1, &cached.buffer);
    }
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) {
      alcDestroyContext(context);
    }
    if (device != nullptr) {
      alcCloseDevice(device);
    }
  }

  // Returns 0 for an id that is not in the table, which turns the setters into no-ops for voices
  // already stopped.
  ALuint Source(VoiceId id) const {
    const Voice* voice = voices.Find(id);
    return voice != nullptr ? voice->source : 0;
  }

  // Uploads a clip on its first use and returns the cached buffer from then on; 0 means failure.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip->id());
    if (it != buffers.end()) {
      return it->second.buffer;
    }
    // OpenAL keeps an error until it is read, so an old one is cleared here; otherwise the check
    // below would blame it on alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
      return 0;
    }
    const std::vector<std::int16_t> pcm = clip->ToPcm16();
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 88200 samples of 16 bits make 176400. OpenAL copies the data, so pcm
    // may go out of scope afterwards.
    alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      // Nothing is cached on failure, so the next StartVoice with this clip tries the upload
      // again.
      alDeleteBuffers(1, &buffer);
      Log::Warning("The sound \"" + clip->name() + "\" could not be loaded into OpenAL");
      return 0;
    }
    buffers.emplace(clip->id(), CachedBuffer{buffer, clip});
    return buffer;
  }

  // Prefers a recycled source and creates a new one only when none is free, so the number of
  // sources grows to the peak of simultaneous voices. A recycled source still carries its last
  // voice's settings, which StartVoice has to overwrite.
  ALuint TakeSource() {
    if (!freeSources.empty()) {
      const ALuint source = freeSources.back();
      freeSources.pop_back();
      return source;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedOutOfVoices) {
        warnedOutOfVoices = true;
        Log::Warning("OpenAL has no more sources; further sounds are dropped while this many play");
      }
      return 0;
    }
    return source;
  }

  // The source must stop first, since OpenAL does not let the buffer of a playing or paused source
  // be changed. Detaching the buffer is what later allows PurgeUnusedBuffers to delete it.
  void GiveBackSource(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourceRewind(source);
    freeSources.push_back(source);
  }

  void PurgeUnusedBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        // No voice holds the clip any more, so no source has this buffer attached.
        alDeleteBuffers(1, &it->second.buffer);
        // erase returns the next entry, so the iterator advances here and not in the loop header.
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

std::unique_ptr<AudioBackend> OpenALAudioBackend::Create(const std::string& deviceName) {
  return Open(deviceName, QuietOpenALLog());
}

std::future<std::unique_ptr<AudioBackend>> OpenALAudioBackend::CreateInBackground(const std::string& deviceName) {
  // The arguments are evaluated on the calling thread, so the environment is changed before the
  // new thread starts. std::async stores its own copy of deviceName, so the caller's string need
  // not outlive this call.
  return std::async(std::launch::async, &OpenALAudioBackend::Open, deviceName, QuietOpenALLog());
}

std::unique_ptr<AudioBackend> OpenALAudioBackend::Open(const std::string& deviceName, bool quiet) {
  auto impl = std::make_unique<Impl>();
  {
    // The inner block ends the probe right after the device opens, so ALSA's messages are back for
    // the rest of the run.
    const QuietDeviceProbe probe(quiet);
    // A null name asks OpenAL for the default device.
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  }
  if (impl->device == nullptr) {
    Log::Warning("No sound device could be opened" +
                 (deviceName.empty() ? std::string() : " (\"" + deviceName + "\")") + "; the game plays without sound");
    return std::make_unique<NullAudioBackend>();
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  // The current context applies to the whole process, not just to this thread, which is why a
  // backend opened in the background works on the thread that takes it over.
  if (impl->context == nullptr || alcMakeContextCurrent(impl->context) != ALC_TRUE) {
    Log::Warning("The sound device could not be set up; the game plays without sound");
    return std::make_unique<NullAudioBackend>();  // Impl closes what was opened
  }
  const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->deviceName = name != nullptr ? name : "";
  impl->canDetectDisconnect = alcIsExtensionPresent(impl->device, "ALC_EXT_disconnect") == ALC_TRUE;
  // With a source's default rolloff, gain is the reference distance divided by the distance,
  // clamped at both ends. For minDistance 2 and maxDistance 10, a sound at 1 plays at full gain,
  // at 4 at one half, and at 20 at 2/10, as it does at 10.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  Log::Info("Sound device: " + impl->deviceName);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<AudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
OpenALAudioBackend::~OpenALAudioBackend() = default;

const std::string& OpenALAudioBackend::deviceName() const {
  return impl_->deviceName;
}

// Returns 0 when nothing could be started: no clip, an empty clip, a failed upload or no source
// left.
VoiceId OpenALAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip || clip->samples() == 0) {
    return 0;
  }
  // The buffer comes before the source, so a failed upload leaves no source to give back.
  const ALuint buffer = impl_->BufferFor(clip);
  if (buffer == 0) {
    return 0;
  }
  const ALuint source = impl_->TakeSource();
  if (source == 0) {
    return 0;
  }
  impl_->warnedOutOfVoices = false;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  // OpenAL caps gain at AL_MAX_GAIN, which starts at 1, so louder voices need it raised: a gain of
  // 1.5 sets the cap to 1.5, a gain of 0.5 leaves it at 1.
  alSourcef(source, AL_MAX_GAIN, std::max(1.0f, settings.gain));
  alSourcef(source, AL_GAIN, settings.gain);
  // A pitch of zero or less falls back to normal speed here, whereas SetPitch ignores such a value
  // and keeps the current one.
  alSourcef(source, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, settings.headRelative ? AL_TRUE : AL_FALSE);
  ALfloat position[3];
  ToOpenAL(settings.position, position);
  alSourcefv(source, AL_POSITION, position);
  alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
  if (settings.startTime > 0.0) {
    // Capped at the clip's length: a start time of 5 s in a 3 s clip becomes 3 s.
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::min(settings.startTime, clip->lengthAsDouble())));
  }
  // Playback starts only after every setting is in place, so nothing is heard with a former
  // voice's position or gain.
  alSourcePlay(source);
  return impl_->voices.Add(Impl::Voice{source, clip});
}

// The removed voice holds its clip until this function returns, so the clip cannot expire before
// its buffer is detached. An unknown id does nothing.
void OpenALAudioBackend::StopVoice(VoiceId id) {
  Impl::Voice removed;
  if (impl_->voices.Remove(id, removed)) {
    impl_->GiveBackSource(removed.source);
  }
}

void OpenALAudioBackend::SetPaused(VoiceId id, bool paused) {
  const ALuint source = impl_->Source(id);
  if (source == 0) {
    return;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // Acts only on a real change of state, since alSourcePlay on a source that is already playing
  // would start it from the beginning.
  if (paused && state == AL_PLAYING) {
    alSourcePause(source);
  } else if (!paused && state == AL_PAUSED) {
    alSourcePlay(source);  // resumes where it was paused; an ended voice is not restarted
  }
}

void OpenALAudioBackend::SetGain(VoiceId id, float gain) {
  if (const ALuint source = impl_->Source(id)) {
    alSourcef(source, AL_MAX_GAIN, std::max(1.0f, gain));
    alSourcef(source, AL_GAIN, gain);
  }
}

void OpenALAudioBackend::SetPitch(VoiceId id, float pitch) {
  if (const ALuint source = impl_->Source(id); source != 0 && pitch > 0.0f) {
    alSourcef(source, AL_PITCH, pitch);
  }
}

void OpenALAudioBackend::SetPosition(VoiceId id, const Vector3& position) {
  if (const ALuint source = impl_->Source(id)) {
    ALfloat p[3];
    ToOpenAL(position, p);
    alSourcefv(source, AL_POSITION, p);
  }
}

void OpenALAudioBackend::SetHeadRelative(VoiceId id, bool headRelative) {
  if (const ALuint source = impl_->Source(id)) {
    alSourcei(source, AL_SOURCE_RELATIVE, headRelative ? AL_TRUE : AL_FALSE);
  }
}

void OpenALAudioBackend::SetLoop(VoiceId id, bool loop) {
  if (const ALuint source = impl_->Source(id)) {
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

// None means the id has no voice. Ended means the sound ran out but the voice still holds its
// source and clip until StopVoice is called.
VoiceState OpenALAudioBackend::GetState(VoiceId id) const {
  const ALuint source = impl_->Source(id);
  if (source == 0) {
    return VoiceState::None;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  switch (state) {
    case AL_PLAYING:
      return VoiceState::Playing;
    case AL_PAUSED:
      return VoiceState::Paused;
    default:
      return VoiceState::Ended;
  }
}

double OpenALAudioBackend::GetPlaybackPosition(VoiceId id) const {
  const Impl::Voice* voice = impl_->voices.Find(id);
  if (voice == nullptr) {
    return 0.0;
  }
  if (GetState(id) == VoiceState::Ended) {
    return voice->clip->lengthAsDouble();  // OpenAL rewinds a stopped source; report the end instead
  }
  ALfloat seconds = 0.0f;
  alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenALAudioBackend::SetPlaybackPosition(VoiceId id, double seconds) {
  const Impl::Voice* voice = impl_->voices.Find(id);
  // An ended voice cannot be moved back into its clip; it has to be started anew.
  if (voice == nullptr || GetState(id) == VoiceState::Ended) {
    return;
  }
  alSourcef(voice->source, AL_SEC_OFFSET,
            static_cast<ALfloat>(std::clamp(seconds, 0.0, voice->clip->lengthAsDouble())));
}

void OpenALAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  ALfloat p[3];
  ToOpenAL(position, p);
  alListenerfv(AL_POSITION, p);
  // OpenAL takes both directions in one array, forward in the first three values and up in the
  // last three. The game's forward (0, 0, 1) arrives as (0, 0, -1).
  ALfloat orientation[6];
  ToOpenAL(forward, orientation);
  ToOpenAL(up, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::SetMasterGain(float gain) {
  // OpenAL rejects a negative gain and would keep the old volume; here it mutes instead.
  alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioBackend::Update() {
  impl_->PurgeUnusedBuffers();
}

bool OpenALAudioBackend::deviceLost() const {
  // Without the extension a lost device cannot be noticed, so it is reported as present.
  if (!impl_->canDetectDisconnect) {
    return false;
  }
  // Starts as connected, so a query that writes nothing does not count as a loss.
  ALCint connected = 1;
  alcGetIntegerv(impl_->device, ALC_CONNECTED, 1, &connected);
  return connected == 0;
}

}  // namespace engine
