#pragma once
#include "crowd/ground_area.h"
#include "platform/core/component.h"

namespace tc {

// The crowd root ("Soldiers Parent"): every soldier is its child. It tops the crowd up to the
// bought crowd size, doubles it on request (never past kMaxCrowdSize), removes soldiers that
// leave the ground, and ends the game when no soldier is left in play, until the level's enemies
// are beaten.
class SoldiersParent : public engine::Component {
 public:
  bool canCheckForGameover = true;  // whether an empty crowd ends the game
  int curPop = 0;                   // the crowd-upgrade level already applied
  int popCount = 0;                 // upgrade soldiers added so far; also the next child to copy
  GroundArea ground;                // a soldier outside it dies; the level sets it from its terrain

  // Adds the upgrade soldiers still missing, at the first soldier's position, never past
  // kMaxCrowdSize.
  void CreatSold();
  // Copies every soldier once, each at its own position, as far as the crowd's cap allows; the
  // screens' double-the-crowd reward asks for it through CrowdRequests.
  void DoubleSold();
  // The level's enemies are beaten: soldiers consumed by the tower no longer end the game.
  void StopCheckingForGameover();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RemoveSoldiersOffTheGround();
};

}  // namespace tc
