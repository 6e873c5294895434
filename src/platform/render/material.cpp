/*
 * Stores named shader parameters in two maps, one for floats and one for vectors, so a name can be
 * in both; reading an absent name inserts nothing.
 */
#include "platform/render/material.h"

namespace engine {

void Material::SetFloat(std::string_view parameter, float value) {
  // The map's transparent comparison finds a string_view directly; a std::string is built only
  // when the name is new.
  auto it = floats_.find(parameter);
  if (it == floats_.end()) floats_.emplace(std::string(parameter), value);
  else it->second = value;
}

float Material::GetFloat(std::string_view parameter) const {
  auto it = floats_.find(parameter);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view parameter, glm::vec4 value) {
  auto it = vectors_.find(parameter);
  if (it == vectors_.end()) vectors_.emplace(std::string(parameter), value);
  else it->second = value;
}

glm::vec4 Material::GetVector(std::string_view parameter) const {
  auto it = vectors_.find(parameter);
  return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
}

bool Material::HasProperty(std::string_view parameter) const {
  return floats_.find(parameter) != floats_.end() || vectors_.find(parameter) != vectors_.end();
}

}  // namespace engine
