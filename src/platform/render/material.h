#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Surface settings shared by everything that draws with it: a colour and named float and vector
// parameters that the shader reads. Materials are shared assets (hold a shared_ptr), so a value
// written through one user is seen by all and persists between uses.
class Material {
 public:
  explicit Material(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  glm::vec4 color{1.0f};

  void SetFloat(std::string_view parameter, float value);
  // 0 for a parameter never set.
  float GetFloat(std::string_view parameter) const;
  void SetVector(std::string_view parameter, glm::vec4 value);
  // Zero for a parameter never set.
  glm::vec4 GetVector(std::string_view parameter) const;
  // Whether a float or vector of that name was set.
  bool HasProperty(std::string_view parameter) const;

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> vectors_;
};

}  // namespace engine
