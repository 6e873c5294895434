#pragma once
#include <deque>
#include <string>
#include <vector>

#include "crowd/amount_effector.h"
#include "crowd/game_event_listener.h"
#include "crowd/soldier.h"
#include "crowd/soldiers_parent.h"
#include "flow/level.h"
#include "flow/ui_manager.h"
#include "game/templates/game_layers.h"
#include "game/templates/gate_template.h"
#include "game/templates/soldier_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

// A world with physics, the crowd templates and a wide floor whose top is at y = 0, where soldiers
// stand with their centres at kStandingY.
struct CrowdScene {
  static constexpr float kStandingY = 0.25f;
  static constexpr float kFrameTime = engine::Time::kFixedDeltaTime;  // one physics step a frame

  engine::PhysicsWorld physics;
  engine::World world;

  CrowdScene() {
    tc::UIManager::ResetStatics();
    world.SetPhysics(&physics);
    tc::ApplyGameLayerCollisions(physics);
    world.RegisterTemplate(tc::kSoldierTemplate, tc::BuildSoldierTemplate);
    world.RegisterTemplate(tc::kSoldiersParentTemplate, tc::BuildSoldiersParentTemplate);
    world.RegisterTemplate(tc::kMultiplierGateTemplate, tc::BuildMultiplierGateTemplate);
    world.RegisterTemplate(tc::kSubtractorGateTemplate, tc::BuildSubtractorGateTemplate);
    Block("floor", {0, -0.5f, 0}, {200, 1, 400}, tc::GameLayers::kDefault);
  }
  ~CrowdScene() { tc::UIManager::ResetStatics(); }

  // The crowd root with soldiers placed under it, as a level places them.
  tc::SoldiersParent& Crowd(const std::vector<glm::vec3>& soldiers) {
    engine::GameObject* root = nullptr;
    {
      engine::Assembly assembly(world);
      root = &world.Instantiate(tc::kSoldiersParentTemplate);
      for (glm::vec3 at : soldiers) world.Instantiate(tc::kSoldierTemplate, {at, {1, 0, 0, 0}, root});
    }
    return *root->GetComponent<tc::SoldiersParent>();
  }
  static glm::vec3 Standing(float x, float z) { return {x, kStandingY, z}; }

  tc::AmountEffector& Gate(const char* templateName, glm::vec3 at, int amount) {
    return *world.Instantiate(templateName, {at}, [amount](engine::GameObject& root) {
      root.GetComponent<tc::AmountEffector>()->amount = amount;
    }).GetComponent<tc::AmountEffector>();
  }
  // A solid box; on the terrain layer it is a wall the soldiers' probes meet.
  engine::GameObject& Block(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer = tc::GameLayers::kTerrain) {
    engine::GameObject& block = world.CreateObject(name);
    block.SetLayer(layer);
    block.transform().SetPosition(centre);
    block.AddComponent<engine::BoxCollider>().SetSize(size);
    return block;
  }

  // How often the event is raised from now on, while this scene lives.
  int& CountRaises(tc::GameEvent& event) {
    int& count = counters_.emplace_back(0);
    engine::Assembly assembly(world);
    auto& listener = world.CreateObject("counter").AddComponent<tc::GameEventListener>();
    listener.gameEvent = &event;
    listener.response.AddListener([&count](const tc::GameEventArgs*) { ++count; });
    return count;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrameTime);
  }
  static std::vector<tc::Soldier*> SoldiersOf(const tc::SoldiersParent& crowd) {
    std::vector<tc::Soldier*> soldiers;
    for (engine::Transform* child : crowd.transform().children()) soldiers.push_back(child->gameObject().GetComponent<tc::Soldier>());
    return soldiers;
  }

 private:
  std::deque<int> counters_;
};
