#pragma once
// The engine's math vocabulary (vectors, quaternions, matrices). Game code includes this header,
// never the math library itself.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
