#pragma once
#include "crowd/ground_area.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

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
  // Whether the soldiers stand in their pit until play begins, instead of running into its wall
  // while the menu is up; the level sets it.
  bool holdBeforePlay = false;

  // Adds the upgrade soldiers still missing, at the first soldier's position, never past
  // kMaxCrowdSize.
  void CreatSold();
  // Copies every soldier once, each at its own position, as far as the crowd's cap allows; the
  // screens' double-the-crowd reward asks for it through CrowdRequests.
  void DoubleSold();
  // The level's enemies are beaten: soldiers consumed by the tower no longer end the game.
  void StopCheckingForGameover();
  // The soldiers' mean position at the start of this frame (the root's own with none); the
  // soldiers steer towards it to run as a group.
  glm::vec3 centre() const { return centre_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RemoveSoldiersOffTheGround();

  glm::vec3 centre_{0.0f};
};

}  // namespace tc
