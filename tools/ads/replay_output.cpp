/*
 * Turns each line's time and fields into JSON text on a stream held by reference, so the stream
 * must outlive every copy of the output.
 */
#include "replay_output.h"

#include <cstdio>

namespace tc {

ReplayOutput::ReplayOutput(std::ostream& out)
    : sink_([&out](double t, std::span<const Field> fields) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", t);
        out << "{\"t\":" << seconds;
        for (const auto& [name, value] : fields)
          out << ',' << engine::JsonText(std::string(name)) << ':' << engine::JsonText(value);
        out << "}\n";
      }) {}

}  // namespace tc
