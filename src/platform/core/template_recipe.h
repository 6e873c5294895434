#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// Builds an object tree into a fresh root object (components, children, authored values).
using TemplateBuilder = std::function<void(GameObject& root)>;
// Sets per-placement authored values on a freshly built tree, before any of its hooks run.
using TemplateConfigure = std::function<void(GameObject& root)>;

// How an object was made: its template and the authored values of its placement, so that a copy
// of a live object gets authored values, never run-time state.
struct TemplateRecipe {
  std::string templateName;
  TemplateConfigure configure;
};

}  // namespace engine
