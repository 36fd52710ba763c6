// The sound cues, their throttles and delays, the pooled emitters and the music and effects switches.
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"
#include "game/turns/GameManager.h"

namespace game {

namespace {
// Callers read the multiplier at the moment a cue sounds, so a speed change alters the pitch of
// later cues and not of ones already playing.
float Speed() {
  return GameManager::GameSpeedMultiplier;
}
}  // namespace

// A null source clears the handle. Set the source before Awake runs: without one Awake records a
// volume of 0, which SetMusicEnabled(true) would later apply.
void SoundManager::SetBackgroundMusicAudioSource(engine::AudioSource* source) {
  backgroundMusicAudioSource = source != nullptr
                                   ? engine::ComponentHandle<engine::AudioSource>(source->gameObject().handle(), source)
                                   : engine::ComponentHandle<engine::AudioSource>();
}

void SoundManager::Awake() {
  if (Instance == nullptr) {
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
  } else if (Instance != this) {
    // A copy brought by a later scene: the first manager keeps serving and its music plays on, so this
    // copy's music must not be heard even for the frame it has left.
    if (engine::AudioSource* music = backgroundMusicAudioSource.Get()) {
      music->SetEnabled(false);
    }
    engine::Object::Destroy(&gameObject());
    // Leaving here keeps the copy from reading the settings; Instance still points to the first
    // manager.
    return;
  }

  engine::AudioSource* music = backgroundMusicAudioSource.Get();
  // The volume must be recorded before the muting below. With a source at 0.3 and music off, 0.3
  // is kept and the source drops to 0; in the other order, switching music on would restore 0.
  initialBackgroundMusicVolume = music != nullptr ? music->volume() : 0.0f;
  canPlayBlockMoving = true;
  canPlayCharacterRun = true;
  canPlayCharacterTurn = true;
  canPlayBlockBreaking = true;
  MusicEnabled = PlayerPreferences::IsMusicEnabled();
  FXenabled = PlayerPreferences::IsFXEnabled();
  if (!MusicEnabled && music != nullptr) {
    music->SetVolume(0.0f);
  }
}

void SoundManager::OnDestroy() {
  // A removed copy is destroyed while the first manager still serves, so only the holder may clear
  // Instance.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void SoundManager::WarnOnce(const char* text) {
  // Both warnings share this flag: once either has been logged, the other stays quiet too.
  if (!warned_) {
    warned_ = true;
    engine::Log::Warning(text);
  }
}

// Every cue ends here, delayed ones after their wait, so `silenced` is tested when the sound is
// due and not when it was asked for.
void SoundManager::PlayClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position,
                                   float volume, float pitch, float spatialBlend) {
  if (!clip || silenced) {
    return;  // a cue without a clip is silent content, not an error
  }
  // Looked up on each call because this manager outlives scenes, while the pooler belongs to the
  // current one.
  ObjectsPooler* pooler = ObjectsPooler::Instance;
  if (pooler == nullptr) {
    WarnOnce("No objects pooler in the scene: sound effects are not played");
    return;
  }
  engine::GameObject& emitter = pooler->GetAudioClipTemp();
  auto* source = emitter.GetComponent<engine::AudioSource>();
  if (source == nullptr) {
    WarnOnce("The pooled audio emitter has no audio source: sound effects are not played");
    // The emitter has already been taken from the pool, so it must go back on this path too or
    // each such cue would use one up.
    ObjectsPool::AddInstance(emitter);
    return;
  }
  emitter.transform().SetPosition(position);
  // Emitters are reused, so blend and pitch are set every time; otherwise a positional cue could
  // inherit the 0 blend of a menu click.
  source->SetSpatialBlend(spatialBlend);
  source->SetPitch(pitch);
  // SoundRecipes allows for this doubling when it sets clip peaks: the knife slash, a cue of
  // volume 1, is recorded at 0.8 / 2 = 0.4.
  source->PlayOneShot(clip, volume * 2.0f);
  // The source's pitch is the one actually applied (kept within the source's limits), so the emitter comes
  // back exactly when its sound has ended.
  StartCoroutine(DiscardAudioClip(emitter.handle(), clip->length() / source->pitch()));
}

engine::Coroutine SoundManager::DiscardAudioClip(engine::ObjectHandle audioClipTemp, float delay) {
  co_await engine::WaitForSeconds(delay);
  // An emitter whose scene was unloaded meanwhile is gone; the new scene's pool never knew it.
  if (engine::GameObject* emitter = audioClipTemp.Get(); emitter != nullptr && !emitter->IsMarkedForDestroy()) {
    ObjectsPool::AddInstance(*emitter);
  }
}

// After Awake, only this coroutine reopens the gate; if it were stopped midway, the cue would stay
// mute.
engine::Coroutine SoundManager::AuthorizePlayBlockMovingCo(float delay) {
  co_await engine::WaitForSeconds(delay);
  canPlayBlockMoving = true;
}

engine::Coroutine SoundManager::AuthorizePlayCharacterRunCo(float delay) {
  co_await engine::WaitForSeconds(delay);
  canPlayCharacterRun = true;
}

engine::Coroutine SoundManager::AuthorizePlayCharacterTurnCo(float delay) {
  co_await engine::WaitForSeconds(delay);
  canPlayCharacterTurn = true;
}

engine::Coroutine SoundManager::AuthorizePlayBlockBreakinCo(float delay) {
  co_await engine::WaitForSeconds(delay);
  canPlayBlockBreaking = true;
}

void SoundManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position,
                              float volume) {
  if (FXenabled) {
    PlayClipAtPoint(clip, position, volume, Speed(), 1.0f);
  }
}

void SoundManager::PlayBlockMoving(const engine::Vector3& position) {
  if (!FXenabled || !canPlayBlockMoving) {
    return;
  }
  // The gate closes before the clip is tried, so a call that makes no sound (silenced, no clip)
  // still uses up the interval. Dropped calls return earlier and don't extend it.
  canPlayBlockMoving = false;
  StartCoroutine(AuthorizePlayBlockMovingCo(kThrottleSeconds));
  PlayClipAtPoint(blockMoving, position, 0.5f, Speed(), 1.0f);
}

void SoundManager::PlayLeverActivated(const engine::Vector3& position) {
  PlayEffect(leverActivated, position, 0.5f);
}

void SoundManager::PlayKnifeSlash(const engine::Vector3& position) {
  PlayEffect(knifeSlash, position, 1.0f);
}

void SoundManager::PlaySwordSlash(const engine::Vector3& position) {
  PlayEffect(swordSlash, position, 0.5f);
}

void SoundManager::PlayMagicSpell(const engine::Vector3& position) {
  PlayEffect(magicSpell, position, 0.5f);
}

void SoundManager::PlaySpellExplosion(const engine::Vector3& position) {
  PlayEffect(spellExplosion, position, 0.5f);
}

void SoundManager::PlayExclamationMark(const engine::Vector3& position) {
  PlayEffect(exclamationMark, position, 0.25f);
}

void SoundManager::PlayBodyHit(const engine::Vector3& position) {
  PlayEffect(bodyHit, position, 1.0f);
}

void SoundManager::PlayBodyFall(const engine::Vector3& position, float delay) {
  if (FXenabled) {
    StartCoroutine(PlayBodyFallCo(position, delay));
  }
}

// The position is taken by value, since a reference could dangle across the wait. The pitch
// follows the game speed at the time of the fall.
engine::Coroutine SoundManager::PlayBodyFallCo(engine::Vector3 position, float delay) {
  co_await engine::WaitForSeconds(delay);
  PlayClipAtPoint(bodyFall, position, 1.0f, Speed(), 1.0f);
}

void SoundManager::PlayPlayerSwitch(const engine::Vector3& position) {
  PlayEffect(playerSwitch, position, 0.5f);
}

void SoundManager::PlayTapRefused(const engine::Vector3& position) {
  PlayEffect(tapRefused, position, 0.5f);
}

void SoundManager::PlayKnifeThrown(const engine::Vector3& position) {
  PlayEffect(knifeThrown, position, 1.0f);
}

// Crack and collapse share one gate, for all columns: a collapse 0.05 s after a crack is dropped.
void SoundManager::PlayBlockBreaking(const engine::Vector3& position, int hitPoints) {
  if (!FXenabled || !canPlayBlockBreaking) {
    return;
  }
  canPlayBlockBreaking = false;
  StartCoroutine(AuthorizePlayBlockBreakinCo(kThrottleSeconds));
  if (hitPoints == 0) {
    PlayClipAtPoint(blockBreaking, position, 0.5f, Speed(), 1.0f);
  } else {
    PlayClipAtPoint(blockBreakingShort, position, 0.25f, Speed(), 1.0f);
  }
}

// The gate ignores position, so two characters starting to run together give one sound. Turning
// has its own gate and is not held back by running.
void SoundManager::PlayCharacterRun(const engine::Vector3& position) {
  if (!FXenabled || !canPlayCharacterRun) {
    return;
  }
  canPlayCharacterRun = false;
  StartCoroutine(AuthorizePlayCharacterRunCo(kThrottleSeconds));
  PlayClipAtPoint(characterRun, position, 1.0f, Speed(), 1.0f);
}

void SoundManager::PlayCharacterTurn(const engine::Vector3& position) {
  if (!FXenabled || !canPlayCharacterTurn) {
    return;
  }
  canPlayCharacterTurn = false;
  StartCoroutine(AuthorizePlayCharacterTurnCo(kThrottleSeconds));
  PlayClipAtPoint(characterTurn, position, 0.25f, Speed(), 1.0f);
}

void SoundManager::PlayLevelIntro() {
  if (MusicEnabled) {
    PlayClipAtPoint(levelIntro, transform().position(), 0.1f, 1.0f, 0.0f);
  }
  if (FXenabled) {
    // Enemies are checked at the time of the call; with no GameManager only the later beam is
    // scheduled.
    if (GameManager::Instance != nullptr && GameManager::Instance->IsLevelHasEnemies()) {
      StartCoroutine(PlayCharacterIntroBeamCo(kIntroBeamWithEnemiesDelay));
    }
    StartCoroutine(PlayCharacterIntroBeamCo(kIntroBeamDelay));
  }
}

// Effects are not checked again after the wait, so a beam already scheduled plays even if they are
// switched off meanwhile.
engine::Coroutine SoundManager::PlayCharacterIntroBeamCo(float delay) {
  co_await engine::WaitForSeconds(delay);
  PlayClipAtPoint(characterIntroBeam, transform().position(), 0.05f, 1.0f, 0.0f);
}

void SoundManager::PlayGameIntro() {
  if (MusicEnabled) {
    PlayClipAtPoint(menuIntro, transform().position(), 0.1f, 1.0f, 0.0f);
  }
}

void SoundManager::PlayMenuClick(bool adaptToGameSpeed) {
  if (FXenabled) {
    PlayClipAtPoint(menuClick, transform().position(), 1.0f, adaptToGameSpeed ? Speed() : 1.0f, 0.0f);
  }
}

void SoundManager::PlayVictory() {
  if (FXenabled) {
    // At game speed 2 this asks for pitch 3; if the source limits it, the emitter's return follows
    // the applied pitch.
    PlayClipAtPoint(victory, transform().position(), 0.05f, Speed() * 1.5f, 0.0f);
  }
}

void SoundManager::SetMusicEnabled(bool enabled) {
  if (engine::AudioSource* music = backgroundMusicAudioSource.Get()) {
    music->SetVolume(enabled ? initialBackgroundMusicVolume : 0.0f);
  }
  // Set even without a source, because the level and menu jingles test it. Nothing is stored here:
  // Awake takes its value from PlayerPreferences.
  MusicEnabled = enabled;
}

void SoundManager::SetFXEnabled(bool enabled) {
  FXenabled = enabled;
}

}  // namespace game
