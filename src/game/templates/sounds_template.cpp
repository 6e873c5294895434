#include "game/templates/sounds_template.h"

#include <memory>
#include <string>

#include "crowd/dig_sound.h"
#include "crowd/game_event_listener.h"
#include "crowd/pitch_streak.h"
#include "crowd/sounds_manager.h"
#include "crowd/voice_pool.h"
#include "crowd/win_sounds.h"
#include "game/templates/crowd_events.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace tc {
namespace {

// The editor values of the sounds, in one place: clip names and lengths at pitch 1, and how loud
// the quieter ones play.
struct SoundValues {
  engine::AudioClip soldierAdded{"soldier_added", 0.35f};
  // Three short strikes: with one strike event every frame of a fight, a picked sound that is
  // still playing is skipped, so about one new strike starts per sound length.
  engine::AudioClip swordAttacks[3] = {{"sword_attack_1", 0.3f}, {"sword_attack_2", 0.3f}, {"sword_attack_3", 0.3f}};
  engine::AudioClip towerBonus{"tower_bonus", 0.4f};
  engine::AudioClip buttonClick{"button_click", 0.06f};
  engine::AudioClip coin{"coin", 0.3f};
  // Three voices are enough for a crowd falling at once to be heard as many.
  engine::AudioClip death{"death", 0.4f};
  int deathVoices = 3;
  float deathVolume = 0.7f;
  // Star notes climb the jingle's chord: root, third, fifth.
  engine::AudioClip star{"star", 0.35f};
  float starPitches[3] = {1.0f, 1.26f, 1.5f};
  float starVolume = 0.5f;
  // The win's jingle at full level: the moment the whole level builds up to.
  engine::AudioClip win{"win", 1.4f};
  // A quiet scrape under the rest.
  engine::AudioClip dig{"dig_loop", 0.96f};
  float digVolume = 0.45f;
  // The clip peaks at -6 dBFS; a quarter of that is -18 dBFS, well under the feedback sounds.
  engine::AudioClip music{"music", 9.6f};
  float musicVolume = 0.25f;
};

engine::AudioSource& AddSource(engine::GameObject& root, const engine::AudioClip& clip, float volume = 1.0f) {
  engine::GameObject& holder = root.world().CreateObject(clip.name, &root);
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.clip = std::make_shared<const engine::AudioClip>(clip);
  source.SetVolume(volume);
  return source;
}

// A listener on its own child object that runs the handler whenever the event is raised.
void Forward(engine::GameObject& root, GameEvent& event, const char* name, MyEvent::Handler handler) {
  auto& listener = root.world().CreateObject(name, &root).AddComponent<GameEventListener>();
  listener.gameEvent = &event;
  listener.response.AddListener(std::move(handler));
}

void AddDeathSounds(engine::GameObject& root, const SoundValues& values) {
  auto& deaths = root.world().CreateObject("Deaths", &root).AddComponent<VoicePool>();
  for (int i = 0; i < values.deathVoices; ++i)
    deaths.voices.emplace_back(&AddSource(deaths.gameObject(), values.death, values.deathVolume));
  deaths.pitches = {1.0f, 0.92f, 1.07f, 0.96f, 1.04f};
  const engine::Ref<VoicePool> pool(&deaths);
  Forward(root, CrowdEvents::soldierDied, "On Soldier Died", [pool](const GameEventArgs*) { pool->Play(); });
}

void AddWinSounds(engine::GameObject& root, const SoundValues& values) {
  auto& win = root.world().CreateObject("Win", &root).AddComponent<WinSounds>();
  for (const float pitch : values.starPitches) {
    win.starSounds.emplace_back(&AddSource(win.gameObject(), values.star, values.starVolume));
    win.starPitches.push_back(pitch);
  }
  win.winJingle = &AddSource(win.gameObject(), values.win);
}

}  // namespace

void BuildSoundsTemplate(engine::GameObject& root) {
  const SoundValues values;
  root.SetName("Sounds");
  auto& sounds = root.AddComponent<SoundsManager>();
  sounds.soldierAddedSound = &AddSource(root, values.soldierAdded);
  for (const engine::AudioClip& clip : values.swordAttacks) sounds.swordAttackSound.emplace_back(&AddSource(root, clip));
  sounds.towerBonusSound = &AddSource(root, values.towerBonus);

  const engine::Ref<SoundsManager> manager(&sounds);
  // Soldiers added one after another pop higher and higher.
  const engine::Ref<PitchStreak> streak(&root.AddComponent<PitchStreak>());
  Forward(root, CrowdEvents::soldierAdded, "On Soldier Added", [manager, streak](const GameEventArgs*) {
    manager->soldierAddedSound->SetPitch(streak->Next());
    manager->PlaySound(*manager->soldierAddedSound);
  });
  Forward(root, CrowdEvents::soldierAttack, "On Soldier Attack",
          [manager](const GameEventArgs*) { manager->PlayRandomSwordAttack(); });
  Forward(root, CrowdEvents::enemyAttack, "On Enemy Attack",
          [manager](const GameEventArgs*) { manager->PlayRandomSwordAttack(); });
  Forward(root, CrowdEvents::towerBonus, "On Tower Bonus",
          [manager](const GameEventArgs*) { manager->PlayTowerBonusSound(); });
  AddDeathSounds(root, values);
  AddWinSounds(root, values);

  // The scene hands the dig sound its raycaster.
  auto& dig = root.AddComponent<DigSound>();
  dig.scrape = &AddSource(root, values.dig);
  dig.scrape->loop = true;
  dig.volume = values.digVolume;

  // The interface's own sounds, without a haptic pulse.
  const engine::Ref<engine::AudioSource> click(&AddSource(root, values.buttonClick));
  Forward(root, CrowdEvents::buttonClicked, "On Button Clicked", [click](const GameEventArgs*) { click->Play(); });
  const engine::Ref<engine::AudioSource> coin(&AddSource(root, values.coin));
  Forward(root, CrowdEvents::coinArrived, "On Coin Arrived", [coin](const GameEventArgs*) { coin->Play(); });
}

void BuildMusicTemplate(engine::GameObject& root) {
  const SoundValues values;
  root.SetName("Music");
  auto& music = root.AddComponent<engine::AudioSource>();
  music.clip = std::make_shared<const engine::AudioClip>(values.music);
  music.SetVolume(values.musicVolume);
  music.loop = true;
  music.playOnStart = true;
}

}  // namespace tc
