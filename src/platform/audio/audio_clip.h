#pragma once
#include <string>

namespace engine {

// A sound asset: its name (how a backend finds its samples) and its length at pitch 1.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds
};

}  // namespace engine
