#include "replay_output.h"

#include <cstdio>

namespace tc {

void ReplayOutput::Line(double t, std::initializer_list<std::pair<std::string_view, engine::Json>> fields) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", t);
  out_ << "{\"t\":" << seconds;
  for (const auto& [name, value] : fields) out_ << ',' << engine::JsonText(std::string(name)) << ':' << engine::JsonText(value);
  out_ << "}\n";
}

}  // namespace tc
