/*
 * Builds the failure report as one string, writes it to standard error and flushes it before
 * aborting, because abort need not flush open streams.
 */
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

void FailCheck(const char* condition, std::string_view message, const char* file, int line) {
  const std::string text =
      std::string(message) + " (check " + condition + " failed at " + file + ":" + std::to_string(line) + ")\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
