#pragma once
#include <glm/glm.hpp>

namespace engine {

// How an Animator's "Motion" (0 standing .. 1 running) poses a figure mesh at a moment (see
// FigurePart). Worked out once per figure on the CPU, so that the GPU's work per vertex is one
// swing of a limb and no trigonometry: a run bobs twice a stride and leans into it (the face looks
// along -z), standing breathes, and the limbs swing about their joints, each arm against its leg.
struct FigurePose {
  glm::mat4 body{1.0f};   // the whole figure's bob and lean, applied before its object's placement
  float armSwing = 0.0f;  // sine of the left arm's angle about the shoulder; the right arm's is its negative
  float legSwing = 0.0f;  // sine of the right leg's angle about the hip; the left leg's is its negative
};

// phase: the figure's own offset (0..2π), so that a crowd does not step in time; time in seconds.
FigurePose PoseFigure(float motion, float phase, double time);

}  // namespace engine
