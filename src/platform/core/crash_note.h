#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// A short note left in a log file when the process dies of a fatal signal (SIGSEGV, SIGABRT,
// SIGFPE, SIGILL, SIGBUS) or an uncaught exception: what ended it, the program and its version,
// and the last lines of the log. The handlers that were there before run afterwards, so the
// process still ends as it would have (a core dump, a sanitizer's report).
namespace crash_note {

// Installs the handlers; the note is appended to the file at path. programAndVersion names the
// program in the note ("trenchcrowd 0.1.0").
void Install(const std::filesystem::path& path, std::string_view programAndVersion);
// Keeps a line of the log for the note (the last 16 are kept, each cut at 200 bytes).
void Remember(std::string_view line);

}  // namespace crash_note
}  // namespace engine
