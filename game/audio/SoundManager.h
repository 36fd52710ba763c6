// The one sound manager of the run: a named cue per game event, each deciding whether it plays, how loud,
// at what pitch and whether it is positional; plus the music and effects switches.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Types.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// The first manager created becomes Instance and is kept across scene loads; every later one (each scene
// brings its own) silences its music and removes itself at the end of the frame, so the music plays on
// without a break. Its timed sequences (throttles, emitter returns, delayed falls, intro beams) therefore
// outlive scene loads too.
//
// Effects play on emitters from the current scene's pool: moved to the cue's position, given the cue's
// spatial blend and pitch, played at twice the cue's volume, and handed back after the clip's length divided
// by the pitch, unless their scene went away meanwhile. Most cues take the game speed as their pitch. Four
// cues that can fire in bursts (block moving, character run, character turn, block breaking) ignore repeats
// for 0.1 s of game time, whatever the game speed. A cue asked for while its setting is off, or while it is
// throttled, is dropped, not queued.
class SoundManager : public engine::Component {
 public:
  static inline thread_local SoundManager* Instance = nullptr;
  // While set no cue is heard: a level being replayed in one go to take a move back makes no sound.
  bool silenced = false;
  static constexpr float kThrottleSeconds = 0.1f;
  static constexpr float kIntroBeamWithEnemiesDelay = 0.2f;
  static constexpr float kIntroBeamDelay = 0.8f;

  // Scene data: the music's source (its clip and playback belong to the scene; the manager only sets its
  // volume), and one clip per cue.
  void SetBackgroundMusicAudioSource(engine::AudioSource* source);
  engine::AudioSource* GetBackgroundMusicAudioSource() const { return backgroundMusicAudioSource.Get(); }

  std::shared_ptr<engine::AudioClip> blockMoving;
  std::shared_ptr<engine::AudioClip> leverActivated;
  std::shared_ptr<engine::AudioClip> knifeSlash;
  std::shared_ptr<engine::AudioClip> swordSlash;
  std::shared_ptr<engine::AudioClip> magicSpell;
  std::shared_ptr<engine::AudioClip> spellExplosion;
  std::shared_ptr<engine::AudioClip> bodyHit;
  std::shared_ptr<engine::AudioClip> bodyFall;
  std::shared_ptr<engine::AudioClip> knifeThrown;
  std::shared_ptr<engine::AudioClip> blockBreaking;
  std::shared_ptr<engine::AudioClip> blockBreakingShort;
  std::shared_ptr<engine::AudioClip> characterRun;
  std::shared_ptr<engine::AudioClip> characterTurn;
  std::shared_ptr<engine::AudioClip> characterIntroBeam;
  std::shared_ptr<engine::AudioClip> exclamationMark;
  std::shared_ptr<engine::AudioClip> playerSwitch;
  std::shared_ptr<engine::AudioClip> levelIntro;
  std::shared_ptr<engine::AudioClip> menuIntro;
  std::shared_ptr<engine::AudioClip> menuClick;
  std::shared_ptr<engine::AudioClip> victory;
  std::shared_ptr<engine::AudioClip> tapRefused;

  // Keeps the first manager (across scene loads) or removes this copy; reads the music and effects
  // settings and remembers the music's volume as the scene set it.
  void Awake() override;
  void OnDestroy() override;

  // Positional cues (spatial blend 1) at the game speed's pitch.
  void PlayBlockMoving(const engine::Vector3& position);  // throttled
  void PlayLeverActivated(const engine::Vector3& position);
  void PlayKnifeSlash(const engine::Vector3& position);
  void PlaySwordSlash(const engine::Vector3& position);
  void PlayMagicSpell(const engine::Vector3& position);
  void PlaySpellExplosion(const engine::Vector3& position);
  void PlayExclamationMark(const engine::Vector3& position);
  void PlayBodyHit(const engine::Vector3& position);
  // Decided when called (effects on), played `delay` seconds later whatever the setting is by then.
  void PlayBodyFall(const engine::Vector3& position, float delay);
  void PlayPlayerSwitch(const engine::Vector3& position);
  // A tap on a tile where the hero can do nothing.
  void PlayTapRefused(const engine::Vector3& position);
  void PlayKnifeThrown(const engine::Vector3& position);
  // `hitPoints` is what the column has left: 0 plays the full collapse, anything else the short crack.
  void PlayBlockBreaking(const engine::Vector3& position, int hitPoints);  // throttled
  void PlayCharacterRun(const engine::Vector3& position);                  // throttled
  void PlayCharacterTurn(const engine::Vector3& position);                 // throttled

  // Flat cues at the manager's position. The level jingle follows the music setting and the intro beams
  // (one after 0.8 s, and one after 0.2 s in a level with enemies) the effects setting.
  void PlayLevelIntro();
  void PlayGameIntro();
  // Only the game-speed slider asks for the click to follow the game speed.
  void PlayMenuClick(bool adaptToGameSpeed);
  void PlayVictory();

  // Music off keeps the track playing silently, so switching it on resumes where the track has got to, at
  // the volume the scene gave it.
  void SetMusicEnabled(bool enabled);
  // Sounds already playing are not stopped.
  void SetFXEnabled(bool enabled);

  bool IsMusicEnabled() const { return MusicEnabled; }
  bool IsFXEnabled() const { return FXenabled; }
  float GetInitialBackgroundMusicVolume() const { return initialBackgroundMusicVolume; }

 private:
  void PlayClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume,
                       float pitch, float spatialBlend);
  engine::Coroutine DiscardAudioClip(engine::ObjectHandle audioClipTemp, float delay);
  engine::Coroutine AuthorizePlayBlockMovingCo(float delay);
  engine::Coroutine AuthorizePlayCharacterRunCo(float delay);
  engine::Coroutine AuthorizePlayCharacterTurnCo(float delay);
  engine::Coroutine AuthorizePlayBlockBreakinCo(float delay);
  engine::Coroutine PlayBodyFallCo(engine::Vector3 position, float delay);
  engine::Coroutine PlayCharacterIntroBeamCo(float delay);
  // Plays a positional cue at the game speed when effects are on.
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume);
  // Warns once per manager about content that cannot make a sound (no pooler, an emitter without a source).
  void WarnOnce(const char* text);

  engine::ComponentHandle<engine::AudioSource> backgroundMusicAudioSource;
  bool MusicEnabled = true;
  bool FXenabled = true;
  bool canPlayBlockMoving = true;
  bool canPlayCharacterRun = true;
  bool canPlayCharacterTurn = true;
  bool canPlayBlockBreaking = true;
  float initialBackgroundMusicVolume = 1.0f;
  bool warned_ = false;
};

}  // namespace game
