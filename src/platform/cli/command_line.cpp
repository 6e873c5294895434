#include "platform/cli/command_line.h"

#include <iostream>
#include <limits>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace engine {
namespace {

// The argument as a number (NaN included, which every range refuses); nothing when it is not one.
std::optional<double> NumberOf(const std::string& text) { return ParseDecimal(text); }

std::string Words(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

CLI::Validator NumberCheck(std::string description, std::string rule, bool lowestIncluded, double lowest,
                           double highest) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<double> value = NumberOf(text);
        if (!value) return "must be a number, found \"" + text + "\"";
        const bool aboveLowest = lowestIncluded ? *value >= lowest : *value > lowest;
        if (aboveLowest && *value <= highest) return "";
        return rule + ", found " + Words(*value);
      },
      std::move(description));
}

}  // namespace

std::string_view ProgramVersion() { return TC_VERSION; }

CommandLine::CommandLine(std::string name, std::string description)
    : name_(std::move(name)), app_(std::move(description), name_) {
  app_.set_version_flag("--version", name_ + " " + std::string(ProgramVersion()));
  CLI::Option* verbose = app_.add_flag("--verbose", verbose_, "Also print the debugging lines of the log");
  CLI::Option* quiet = app_.add_flag("--quiet", quiet_, "Print only the warnings and errors of the log");
  verbose->excludes(quiet);
  // Every error starts with the program's name, and says where help is.
  app_.failure_message([](const CLI::App* app, const CLI::Error& e) {
    return app->get_name() + ": " + e.what() + "\nRun " + app->get_name() + " --help for more information.\n";
  });
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app_.exit(e);
    return code == 0 ? kExitSuccess : kExitUsage;
  }
  SetLogProgram(name_);
  if (verbose_) SetLogVerbosity(LogLevel::Debug);
  if (quiet_) SetLogVerbosity(LogLevel::Warning);
  return std::nullopt;
}

int CommandLine::Fail(int code, std::string_view message) const {
  std::cerr << name_ << ": " << message << '\n';
  return code;
}

CLI::Validator InRange(double lowest, double highest) {
  return NumberCheck("FROM " + Words(lowest) + " TO " + Words(highest),
                     "must be from " + Words(lowest) + " to " + Words(highest), true, lowest, highest);
}

CLI::Validator AboveAndAtMost(double lowest, double highest) {
  return NumberCheck("ABOVE " + Words(lowest) + " UP TO " + Words(highest),
                     "must be above " + Words(lowest) + " and at most " + Words(highest), false, lowest, highest);
}

CLI::Validator Above(double lowest) {
  return NumberCheck("ABOVE " + Words(lowest), "must be above " + Words(lowest), false, lowest,
                     std::numeric_limits<double>::infinity());
}

}  // namespace engine
