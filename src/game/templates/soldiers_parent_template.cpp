#include "game/templates/soldiers_parent_template.h"

#include "crowd/soldiers_parent.h"

namespace tc {

void BuildSoldiersParentTemplate(engine::GameObject& root) {
  // The screens find the crowd by this name to double it after a rewarded video.
  root.SetName("Soldiers Parent");
  root.AddComponent<SoldiersParent>();
}

}  // namespace tc
