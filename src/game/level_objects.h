#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/json.h"

namespace tc {

// A kind of object a level file may place: its template and the values it takes from the level.
struct LevelObjectKind {
  const char* templateName;
  // Throws std::invalid_argument(".field: problem") for values the kind cannot take.
  void (*validate)(const engine::Json& values);
  // Gives a freshly built object its level values, before its hooks run.
  void (*apply)(engine::GameObject& object, const engine::Json& values);
  // Whether the level waits for this object to have no child left (enemy groups).
  bool (*watched)(const engine::Json& values);
};

// The kind for a template name, or nullptr when levels cannot place that template.
const LevelObjectKind* FindLevelObjectKind(std::string_view templateName);
// Every template a level may place, in one fixed order (the editor's palette).
std::vector<std::string> LevelObjectTemplateNames();

}  // namespace tc
