#pragma once
#include <string_view>

namespace engine {

// Reports a programmer mistake on standard error (the condition, what went wrong and where) and
// stops the program.
[[noreturn]] void FailCheck(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine

// Stops the program with the message when the condition is false. For mistakes in the program
// that would otherwise crash without a word or corrupt state; on in every build. The message is
// only built when the check fails.
#define TC_CHECK(condition, message)                                              \
  do {                                                                            \
    if (!(condition)) [[unlikely]]                                                \
      ::engine::FailCheck(#condition, (message), __FILE__, __LINE__);             \
  } while (false)
