#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "services/http_res.h"

namespace tc {

// Where the switch service is and how long a request may stand the game still.
struct SwitchServiceSettings {
  // Host name or address, with an optional ":port"; empty: no service configured.
  std::string host;
  // A PEM file of trusted CA certificates; empty: the system's store.
  std::string caFile;
  double connectSeconds = 2.0;
  double totalSeconds = 4.0;
  std::size_t maxBodyBytes = 64 * 1024;
};

// Why a switch request failed; the names are "network", "timeout", "tls", "status", "body",
// "reply" (a reply that is no switch record).
enum class SwitchFailure { None, Network, Timeout, Tls, Status, Body, Reply };
const char* FailureName(SwitchFailure failure);

// The outcome of one switch request: the record, or why there is none.
struct SwitchReply {
  std::optional<HttpRes> res;
  SwitchFailure failure = SwitchFailure::None;
  std::string error;

  bool ok() const { return res.has_value(); }
};

// The path and query of the request for an open id: "/index.php/getNewSwitch?id=" + the id +
// "value=3". The id is percent-encoded outside the URL-safe letters, so no id can add or change
// query parameters.
std::string SwitchRequestTarget(std::string_view openId);

// One blocking request of the switches for the open id.
SwitchReply RequestSwitches(const SwitchServiceSettings& settings, std::string_view openId);

}  // namespace tc
