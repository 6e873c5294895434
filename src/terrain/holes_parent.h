#pragma once
#include "platform/core/component.h"

namespace tc {

// The parent of hole markers (children carrying sphere volumes). drawGizmos only matters to an
// editor that outlines the holes; the game does nothing with it.
class HolesParent : public engine::Component {
 public:
  bool drawGizmos = false;
};

}  // namespace tc
