#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "local_https_server.h"
#include "platform/core/json.h"

namespace tc {
namespace {

using testing::HasSubstr;
using testing_support::LocalHttpsServer;
using testing_support::TestCertificates;

struct Outcome {
  int exitCode;
  std::string out, err;
};

Outcome RunTool(const std::string& arguments) {
  const std::string errFile = (TestCertificates::Get().folder / "tool.err").string();
  const std::string command = std::string(TC_SERVICES_TOOL) + " " + arguments + " 2>" + errFile;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // Reading to end of file comes first, so no output is cut off when pclose closes the pipe and
  // collects the wait status.
  const int status = pclose(pipe);
  std::ifstream in(errFile);
  std::stringstream err;
  err << in.rdbuf();
  // A command that did not exit normally gives -1, which no real exit status from 0 to 255 can
  // equal.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err.str()};
}

TEST(TrenchcrowdServicesTest, SwitchesPrintsTheRecordOrOneLineNamingTheFailure) {
  const TestCertificates& certificates = TestCertificates::Get();
  const LocalHttpsServer server(certificates.hostCert, certificates.hostKey);
  const std::string common = "switches --host " + server.host() + " --ca " + certificates.caFile;

  const Outcome ok = RunTool(common + " --open-id abc");
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  const engine::Json printed = engine::Json::parse(ok.out);
  EXPECT_EQ(printed["code"], 200);
  EXPECT_EQ(printed["data"].size(), 15u);
  EXPECT_EQ(printed["data"]["product_name"], "挖沟");
  EXPECT_EQ(printed["error"], "ok");
  EXPECT_EQ(server.requests().back(), "GET /index.php/getNewSwitch?id=abcvalue=3 HTTP/1.1");

  const Outcome failed = RunTool(common + " --open-id status500");
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_THAT(failed.err, testing::StartsWith("trenchcrowd-services: status: status 500"));
  EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1);

  const Outcome silent = RunTool(common + " --open-id silent --timeout 0.3");
  EXPECT_EQ(silent.exitCode, 1);
  EXPECT_THAT(silent.err, testing::StartsWith("trenchcrowd-services: timeout: "));

  EXPECT_EQ(RunTool("switches --host " + server.host()).exitCode, 2);
  // A host that is no host is bad usage, refused before any request.
  const Outcome url = RunTool("switches --open-id abc --host http://x");
  EXPECT_EQ(url.exitCode, 2);
  EXPECT_THAT(url.err, testing::StartsWith("trenchcrowd-services: --host: not a host name"));
}

// A limit that is no time a request can wait (an overflow, NaN, too short for a handshake) is bad
// input, said in words, before anything is asked.
TEST(TrenchcrowdServicesTest, ATimeoutOutsideItsRangeIsRefusedInWords) {
  for (const auto& [timeout, said] : {std::pair{"1e300", "--timeout: must be from 0.1 to 120, found 1e+300"},
                                      {"nan", "--timeout: must be from 0.1 to 120, found nan"},
                                      {"0.05", "--timeout: must be from 0.1 to 120, found 0.05"},
                                      {"-1", "--timeout: must be from 0.1 to 120, found -1"}}) {
    const Outcome outcome = RunTool(std::string("switches --host 127.0.0.1:9 --open-id abc --timeout ") + timeout);
    EXPECT_EQ(outcome.exitCode, 2) << timeout;
    EXPECT_THAT(outcome.err, testing::StartsWith("trenchcrowd-services: " + std::string(said) + "\n")) << timeout;
  }
}

}  // namespace
}  // namespace tc
