#include "services/switch_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "ads/mox_global.h"
#include "local_https_server.h"
#include "platform/core/world.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::LocalHttpsServer;
using testing_support::TestCertificates;

// The switch service on 127.0.0.1 with a certificate for that address, trusted through the test CA.
class SwitchService : public testing::Test {
 protected:
  // The server pointer is static and shared with SwitchFailures, which runs as a suite of its own.
  // GoogleTest runs suites one after another, so each starts its server and removes it before the
  // next begins.
  static void SetUpTestSuite() {
    const TestCertificates& certificates = TestCertificates::Get();
    server = new LocalHttpsServer(certificates.hostCert, certificates.hostKey);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static SwitchServiceSettings Settings(const LocalHttpsServer& on) {
    SwitchServiceSettings settings;
    settings.host = on.host();
    settings.caFile = TestCertificates::Get().caFile;
    settings.connectSeconds = 1.0;
    settings.totalSeconds = 1.0;
    return settings;
  }
  static SwitchReply Request(const std::string& openId) { return RequestSwitches(Settings(*server), openId); }

  static inline LocalHttpsServer* server = nullptr;
};

TEST_F(SwitchService, SendsTheIdRunIntoValue3AndReadsEveryMember) {
  const std::size_t before = server->requests().size();
  const SwitchReply reply = Request("abc");
  ASSERT_TRUE(reply.ok()) << reply.error;
  // The log keeps growing over the suite, so the count taken before the request is the index of
  // the line this request adds.
  EXPECT_EQ(server->requests().at(before), "GET /index.php/getNewSwitch?id=abcvalue=3 HTTP/1.1");
  const HttpRes& res = *reply.res;
  EXPECT_EQ(res.code, 200);
  EXPECT_EQ(res.error, "ok");
  // Numbers given as texts and texts given as numbers both read.
  EXPECT_EQ(res.data.id, "12");
  EXPECT_EQ(res.data.is_free, 1);
  EXPECT_FLOAT_EQ(res.data.rate, 0.5f);
  EXPECT_EQ(res.data.product_name, "挖沟");
  EXPECT_EQ(res.data.switch_, "1");
  EXPECT_EQ(res.data.area, "北京");
  EXPECT_EQ(res.data.ad_area, "all");
}

TEST_F(SwitchService, AnIdOutsideTheUrlSafeLettersIsPercentEncoded) {
  const std::size_t before = server->requests().size();
  ASSERT_TRUE(Request("a&id=b c/ü").ok());
  // The encoding works on UTF-8 bytes: & becomes %26, = becomes %3D, the space %20 and / %2F,
  // while ü is two bytes and becomes %C3%BC. An id therefore cannot add a parameter of its own.
  EXPECT_EQ(server->requests().at(before), "GET /index.php/getNewSwitch?id=a%26id%3Db%20c%2F%C3%BCvalue=3 HTTP/1.1");
}

TEST_F(SwitchService, AProxyNamedByTheEnvironmentIsNotUsed) {
  const char* variables[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "http_proxy"};
  // If one of these variables were honoured, the request would go to port 9 and not to the test
  // server.
  for (const char* name : variables) setenv(name, "http://127.0.0.1:9", 1);
  const SwitchReply reply = Request("abc");
  // The variables are removed before the check, so later tests in this process do not see them
  // even when it fails.
  for (const char* name : variables) unsetenv(name);
  EXPECT_TRUE(reply.ok()) << reply.error;
}

TEST_F(SwitchService, AReplyWithoutRateStillGivesARecord) {
  const SwitchReply reply = Request("norate");
  ASSERT_TRUE(reply.ok()) << reply.error;
  // Members that the reply leaves out keep an empty value: 0 for a number, an empty text for a
  // string.
  EXPECT_EQ(reply.res->data.rate, 0.0f);
  EXPECT_EQ(reply.res->data.id, "7");
  EXPECT_EQ(reply.res->data.show_rate, "");
}

struct FailureCase {
  const char* openId;
  SwitchFailure failure;
  const char* error;
};

class SwitchFailures : public SwitchService, public testing::WithParamInterface<FailureCase> {};

TEST_P(SwitchFailures, EachFailsWithItsOwnError) {
  const SwitchReply reply = Request(GetParam().openId);
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.failure, GetParam().failure);
  EXPECT_THAT(reply.error, HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Replies, SwitchFailures,
                         testing::Values(FailureCase{"status500", SwitchFailure::Status, "status 500"},
                                         FailureCase{"nonjson", SwitchFailure::Reply, "not JSON"},
                                         FailureCase{"big", SwitchFailure::Body, "longer than 65536 bytes"},
                                         FailureCase{"bigheader", SwitchFailure::Body, "the reply's header is longer than"},
                                         FailureCase{"manyheaders", SwitchFailure::Body, "the reply's header is longer than"}));

TEST_F(SwitchService, ASilentServerTimesOutWithinTheLimit) {
  SwitchServiceSettings settings = Settings(*server);
  // The limit is 0.3 seconds while the check allows 2, which leaves room for a slow machine but
  // still catches a request that waits without end.
  settings.totalSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  const SwitchReply reply = RequestSwitches(settings, "silent");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(reply.failure, SwitchFailure::Timeout) << reply.error;
  EXPECT_LT(seconds, 2.0);
}

TEST_F(SwitchService, ACertificateForAnotherHostOrFromAnUntrustedAuthorityIsRefused) {
  const TestCertificates& certificates = TestCertificates::Get();
  // This certificate is signed by the same CA the client trusts, so the name is the one thing
  // wrong with it: it is issued for wrong.example and not for 127.0.0.1. The empty log shows that
  // the connection was dropped before a request line was sent.
  const LocalHttpsServer wrongHost(certificates.wrongHostCert, certificates.wrongHostKey);
  const SwitchReply wrong = RequestSwitches(Settings(wrongHost), "abc");
  EXPECT_EQ(wrong.failure, SwitchFailure::Tls) << wrong.error;
  EXPECT_THAT(wrongHost.requests(), testing::IsEmpty());

  SwitchServiceSettings systemStore = Settings(*server);
  // Without the CA file the test authority is unknown, so even the certificate with the right
  // address is refused.
  systemStore.caFile.clear();
  EXPECT_EQ(RequestSwitches(systemStore, "abc").failure, SwitchFailure::Tls);
}

TEST_F(SwitchService, NothingListeningIsANetworkFailureAndAHostWithAPathIsNotAsked) {
  SwitchServiceSettings settings = Settings(*server);
  settings.host = "127.0.0.1:1";
  EXPECT_EQ(RequestSwitches(settings, "abc").failure, SwitchFailure::Network);
  // The server at this address is running and would log a request, so the unchanged count proves
  // that the host text was turned down before anything was sent.
  settings.host = server->host() + "/evil?";
  const std::size_t before = server->requests().size();
  EXPECT_EQ(RequestSwitches(settings, "abc").failure, SwitchFailure::Network);
  EXPECT_EQ(server->requests().size(), before);
}

TEST_F(SwitchService, TheFacadeAsksThroughTheServiceObjectAndSendsNothingWithoutOne) {
  engine::World world;
  const std::size_t before = server->requests().size();
  // This world has no service object yet, and the settings live on that object, so there is no
  // reply at all, not even a failed one.
  EXPECT_EQ(MOXGlobal::GetServeData("abc"), std::nullopt);
  EXPECT_EQ(server->requests().size(), before);

  MOXTools::RegisterTemplate(world);
  world.Instantiate(MOXTools::kTemplateName).GetComponent<MOXTools>()->switchService = Settings(*server);
  const std::optional<SwitchReply> reply = MOXGlobal::GetServeData("abc");
  ASSERT_TRUE(reply && reply->ok());
  EXPECT_EQ(reply->res->code, 200);
  EXPECT_THAT(server->requests(), testing::SizeIs(before + 1));
}

struct ReplyCase {
  const char* text;
  const char* error;  // empty: a record
};

class SwitchReplies : public testing::TestWithParam<ReplyCase> {};

TEST_P(SwitchReplies, AreReadOrRefusedWithTheMemberNamed) {
  std::string error;
  const std::optional<HttpRes> res = HttpRes::Parse(GetParam().text, error);
  if (*GetParam().error == '\0') {
    EXPECT_TRUE(res) << error;
  } else {
    EXPECT_FALSE(res);
    EXPECT_THAT(error, HasSubstr(GetParam().error));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SwitchReplies,
    testing::Values(ReplyCase{"{}", ""}, ReplyCase{R"({"code": 1, "data": null, "error": "bad id"})", ""},
                    ReplyCase{"[1, 2]", "not a JSON object"},
                    ReplyCase{R"({"code": 4294967296})", "member \"code\": expected a 32-bit whole number"},
                    ReplyCase{R"({"code": 1.5})", "member \"code\""},
                    ReplyCase{R"({"data": "x"})", "member \"data\": expected an object"},
                    ReplyCase{R"({"data": {"rate": "fast"}})", "member \"rate\""},
                    ReplyCase{R"({"data": {"rate": "NaN"}})", "member \"rate\": expected a finite 32-bit number, found \"NaN\""},
                    ReplyCase{R"({"data": {"rate": 1e39}})", "member \"rate\": expected a finite 32-bit number, found 1e+39"},
                    ReplyCase{R"({"data": {"rate": "-inf"}})", "member \"rate\""},
                    ReplyCase{R"({"data": {"rate": -3.4e38}})", ""},
                    ReplyCase{R"({"data": {"is_free": true}})", "member \"is_free\""}));

TEST(HttpResJson, NamesTheMembersAsTheReplyDoes) {
  HttpRes res;
  res.code = 3;
  res.data.switch_ = "1";
  res.error = "e";
  const engine::OrderedJson json = res.ToJson();
  EXPECT_EQ(json["code"], 3);
  // The data object lists its 15 members although just one was set here. The field is called
  // switch_ because switch is a C++ keyword; the JSON name has no underscore.
  EXPECT_EQ(json["data"].size(), 15u);
  EXPECT_EQ(json["data"]["switch"], "1");
  EXPECT_EQ(json["error"], "e");
}

}  // namespace
}  // namespace tc
