#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The exit codes of every program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;  // a check or a request that failed
inline constexpr int kExitUsage = 2;   // bad usage, or input that cannot be read

// The version the project was built as ("0.1.0").
std::string_view ProgramVersion();

// A command-line program: its name opens every error line, and --version, --verbose and --quiet
// come with it. The name also opens the lines the log writes on standard error.
class CommandLine {
 public:
  CommandLine(std::string name, std::string description);

  CLI::App& app() { return app_; }
  const std::string& name() const { return name_; }

  // Parses the arguments: nothing when the program goes on, else the code to exit with after help,
  // the version, or an error (exit 2).
  std::optional<int> Parse(int argc, char** argv);
  // Writes "NAME: message" on standard error and gives back the code, for `return Fail(...)`.
  int Fail(int code, std::string_view message) const;

 private:
  std::string name_;
  CLI::App app_;
  bool verbose_ = false;
  bool quiet_ = false;
};

// Refuses a number outside lowest..highest: "must be from LOWEST to HIGHEST, found VALUE".
CLI::Validator InRange(double lowest, double highest);
// Refuses a number not above lowest or above highest: "must be above LOWEST and at most HIGHEST,
// found VALUE".
CLI::Validator AboveAndAtMost(double lowest, double highest);
// Refuses a number not above lowest: "must be above LOWEST, found VALUE".
CLI::Validator Above(double lowest);

}  // namespace engine
