#include "game/templates/sounds_template.h"

#include <memory>
#include <string>

#include "crowd/game_event_listener.h"
#include "crowd/sounds_manager.h"
#include "game/templates/crowd_events.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace tc {
namespace {

// The editor values of the sounds, in one place: clip names and lengths at pitch 1.
struct SoundValues {
  engine::AudioClip soldierAdded{"soldier_added", 0.35f};
  // Three short strikes: with one strike event every frame of a fight, a picked sound that is
  // still playing is skipped, so about one new strike starts per sound length.
  engine::AudioClip swordAttacks[3] = {{"sword_attack_1", 0.3f}, {"sword_attack_2", 0.3f}, {"sword_attack_3", 0.3f}};
  engine::AudioClip towerBonus{"tower_bonus", 0.4f};
  engine::AudioClip buttonClick{"button_click", 0.06f};
  engine::AudioClip coin{"coin", 0.3f};
};

engine::AudioSource& AddSource(engine::GameObject& root, const engine::AudioClip& clip) {
  engine::GameObject& holder = root.world().CreateObject(clip.name, &root);
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.clip = std::make_shared<const engine::AudioClip>(clip);
  return source;
}

// A listener on its own child object that runs the handler whenever the event is raised.
void Forward(engine::GameObject& root, GameEvent& event, const char* name, MyEvent::Handler handler) {
  auto& listener = root.world().CreateObject(name, &root).AddComponent<GameEventListener>();
  listener.gameEvent = &event;
  listener.response.AddListener(std::move(handler));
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
  Forward(root, CrowdEvents::soldierAdded, "On Soldier Added",
          [manager](const GameEventArgs*) { manager->PlaySound(*manager->soldierAddedSound); });
  Forward(root, CrowdEvents::soldierAttack, "On Soldier Attack",
          [manager](const GameEventArgs*) { manager->PlayRandomSwordAttack(); });
  Forward(root, CrowdEvents::enemyAttack, "On Enemy Attack",
          [manager](const GameEventArgs*) { manager->PlayRandomSwordAttack(); });
  Forward(root, CrowdEvents::towerBonus, "On Tower Bonus",
          [manager](const GameEventArgs*) { manager->PlayTowerBonusSound(); });

  // The interface's own sounds, without a haptic pulse.
  const engine::Ref<engine::AudioSource> click(&AddSource(root, values.buttonClick));
  Forward(root, CrowdEvents::buttonClicked, "On Button Clicked", [click](const GameEventArgs*) { click->Play(); });
  const engine::Ref<engine::AudioSource> coin(&AddSource(root, values.coin));
  Forward(root, CrowdEvents::coinArrived, "On Coin Arrived", [coin](const GameEventArgs*) { coin->Play(); });
}

}  // namespace tc
