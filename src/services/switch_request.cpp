/*
 * Turns an open id into one blocking HTTPS GET and the answer into either a switch record or a
 * failure with its message. RequestSwitches builds the target, copies the settings' limits into
 * the request and takes the response through two gates, transport first and parsing second.
 * Whichever gate stops it, the caller gets a SwitchReply without a record, carrying the reason.
 */
#include "services/switch_request.h"

#include "platform/net/https_get.h"

namespace tc {
namespace {

bool IsUrlSafe(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are read as unsigned so that c >> 4 stays within 0..15 from 0x80 up, where a signed char
  // could give a negative index. A space (0x20) becomes "%20".
  for (const unsigned char c : text) {
    if (IsUrlSafe(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

SwitchFailure FromHttps(engine::HttpsFailure failure) {
  switch (failure) {
    case engine::HttpsFailure::None: return SwitchFailure::None;
    case engine::HttpsFailure::Network: return SwitchFailure::Network;
    case engine::HttpsFailure::Timeout: return SwitchFailure::Timeout;
    case engine::HttpsFailure::Tls: return SwitchFailure::Tls;
    case engine::HttpsFailure::Status: return SwitchFailure::Status;
    case engine::HttpsFailure::Body: return SwitchFailure::Body;
  }
  // Reached only by a value that none of the cases names.
  return SwitchFailure::Network;
}

SwitchReply Failed(SwitchFailure failure, std::string error) {
  SwitchReply reply;
  reply.failure = failure;
  reply.error = std::move(error);
  return reply;
}

}  // namespace

const char* FailureName(SwitchFailure failure) {
  switch (failure) {
    case SwitchFailure::None: return "none";
    case SwitchFailure::Network: return "network";
    case SwitchFailure::Timeout: return "timeout";
    case SwitchFailure::Tls: return "tls";
    case SwitchFailure::Status: return "status";
    case SwitchFailure::Body: return "body";
    case SwitchFailure::Reply: return "reply";
  }
  return "network";
}

// For example, the id "a&b" gives "/index.php/getNewSwitch?id=a%26bvalue=3".
std::string SwitchRequestTarget(std::string_view openId) {
  // The id runs straight into value=3: the service reads one parameter "id" ending in value=3.
  return "/index.php/getNewSwitch?id=" + PercentEncoded(openId) + "value=3";
}

SwitchReply RequestSwitches(const SwitchServiceSettings& settings, std::string_view openId) {
  if (settings.host.empty()) return Failed(SwitchFailure::Network, "no switch service host is set");
  engine::HttpsRequest request;
  request.host = settings.host;
  request.target = SwitchRequestTarget(openId);
  request.caFile = settings.caFile;
  request.connectSeconds = settings.connectSeconds;
  request.totalSeconds = settings.totalSeconds;
  request.maxBodyBytes = settings.maxBodyBytes;
  engine::HttpsResponse response = engine::HttpsGet(request);
  if (!response.ok()) return Failed(FromHttps(response.failure), std::move(response.error));
  std::string error;
  SwitchReply reply;
  reply.res = HttpRes::Parse(response.body, error);
  // The transport succeeded here but the body did not parse, hence Reply and not Body. On success,
  // failure keeps its default None.
  if (!reply.res) return Failed(SwitchFailure::Reply, std::move(error));
  return reply;
}

}  // namespace tc
