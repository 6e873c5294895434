/*
 * Gives tests a component that writes down the hooks it gets, so call order can be compared as a
 * list.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace enginetest {

// Appends "object.hook" to a shared journal for every hook it receives.
class RecordingComponent : public engine::Component {
 public:
  // Keeps a reference, so the journal must outlive the component.
  explicit RecordingComponent(std::vector<std::string>& journal) : journal_(journal) {}

  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void FixedUpdate() override { Note("fixed"); }
  void OnTriggerEnter(engine::GameObject& /*other*/) override { Note("trigger"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // The name is read at each hook, so a renamed object shows its new name from then on.
  void Note(const char* hook) { journal_.push_back(gameObject().name() + "." + hook); }
  std::vector<std::string>& journal_;
};

}  // namespace enginetest
