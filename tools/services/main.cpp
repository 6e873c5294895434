// trenchcrowd-services: the publisher services from the command line. "switches" asks the switch
// service for an app's remote switches exactly as the kit does and prints the record.
#include <algorithm>
#include <iostream>

#include "ads/mox_global.h"
#include "platform/cli/command_line.h"
#include "platform/core/json.h"
#include "platform/core/world.h"
#include "platform/net/https_get.h"
#include "services/mox_tools.h"

namespace {

// A request shorter than this cannot finish a TLS handshake; a longer one looks like a hang.
constexpr double kShortestTimeout = 0.1;
constexpr double kLongestTimeout = 120.0;

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine commandLine("trenchcrowd-services", "The publisher services of the ad kit.");
  CLI::App& app = commandLine.app();
  app.require_subcommand(1);
  CLI::App* switches = app.add_subcommand(
      "switches", "Ask the switch service for an app's remote switches and print them as one JSON object.");
  std::string openId;
  tc::SwitchServiceSettings service;
  std::optional<double> timeout;
  switches->add_option("--open-id", openId, "The app's open id")->required();
  switches->add_option("--host", service.host, "The switch service, HOST or HOST:PORT")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& host) {
            return engine::IsPlainHost(host) ? std::string() : "not a host name or HOST:PORT: \"" + host + "\"";
          },
          "HOST[:PORT]"));
  switches->add_option("--ca", service.caFile, "PEM file of the CA certificates to trust (default: the system's)")
      ->check(CLI::ExistingFile);
  switches->add_option("--timeout", timeout, "Seconds the whole request may take (0.1 to 120)")
      ->check(engine::InRange(kShortestTimeout, kLongestTimeout));
  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;
  if (timeout) {
    service.totalSeconds = *timeout;
    service.connectSeconds = std::min(service.connectSeconds, *timeout);
  }

  // The kit's own path: the facade finds the service object and the object makes the request.
  engine::World world;
  tc::MOXTools::RegisterTemplate(world);
  world.Instantiate(tc::MOXTools::kTemplateName).GetComponent<tc::MOXTools>()->switchService = service;
  const std::optional<tc::SwitchReply> reply = tc::MOXGlobal::GetServeData(openId);
  if (!reply->ok())
    return commandLine.Fail(engine::kExitFailed, std::string(tc::FailureName(reply->failure)) + ": " + reply->error);
  std::cout << engine::JsonText(reply->res->ToJson()) << '\n';
  return 0;
}
