#pragma once
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace tc {

// Operations on scene nodes. Kept in the header so that the terrain, which the game flow builds
// on, can use it without linking the game flow.
struct TransformExtension {
  // Empties the node: each child is detached first, so the node is empty at once although the
  // children are destroyed at the end of the frame.
  static void Clear(engine::Transform& node) {
    while (node.childCount() > 0) {
      engine::Transform& child = node.GetChild(0);
      child.Detach();
      child.gameObject().world().Destroy(child.gameObject());
    }
  }
};

}  // namespace tc
