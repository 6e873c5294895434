// A throw-away HTTPS server for the switch request tests, on 127.0.0.1 only. It prints its port on
// the first line of standard output, then serves one connection after another until it is
// killed, writing each request line to the log file before it answers. What it answers depends on
// the id the request asks for: an id starting with "status500" gets a 500, "nonjson" a text that
// is not JSON, "big" a body of 1 MB, "bigheader" a header line of 10 MB, "manyheaders" 10 MB of
// short header lines, "silent" nothing at all, "norate" switches without "rate"; any other id a
// full switch record.
//
//   https_test_server CERT KEY LOG
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct Answer {
  int status = 200;
  std::string body;
  std::string headers;  // more header lines, each ending in CRLF
};

constexpr std::size_t kTenMegabytes = 10 << 20;

std::string ManyHeaderLines() {
  const std::string line = "X-Filler: " + std::string(100, 'x') + "\r\n";
  std::string lines;
  lines.reserve(kTenMegabytes + line.size());
  while (lines.size() < kTenMegabytes) lines += line;
  return lines;
}

// Made before the port is printed: under the sanitizers making them costs more than a test's
// time limit allows once the request is in.
const std::string kOneBigHeaderLine = "X-Filler: " + std::string(kTenMegabytes, 'x') + "\r\n";
const std::string kManyHeaderLines = ManyHeaderLines();

Answer AnswerFor(const std::string& requestLine) {
  const std::size_t at = requestLine.find("id=");
  const std::string id = at == std::string::npos ? "" : requestLine.substr(at + 3);
  const auto startsWith = [&](const char* prefix) { return id.rfind(prefix, 0) == 0; };
  if (startsWith("status500")) return {500, R"({"code": 500, "error": "server error"})"};
  if (startsWith("nonjson")) return {200, "<html>switches</html>"};
  if (startsWith("bigheader")) return {200, "{}", kOneBigHeaderLine};
  if (startsWith("manyheaders")) return {200, "{}", kManyHeaderLines};
  if (startsWith("big")) return {200, std::string(1 << 20, ' ')};
  if (startsWith("norate"))
    return {200, R"({"code": 0, "data": {"id": "7", "switch": "1", "is_free": 1}, "error": ""})"};
  return {200, R"({"code": 200, "data": {"show_blank": "0", "id": 12, "product_name": "挖沟", "switch": "1",
                   "time_switch": "0", "rate": 0.5, "show_rate": "30", "show_limit": "5", "area": "北京",
                   "is_free": "1", "is_hide": "0", "interval": "60", "close_count": "3",
                   "ad_switch": "1", "ad_area": "all"}, "error": "ok"})"};
}

// Reads up to the end of the request's headers; the request line, or empty when the peer left.
std::string ReadRequestLine(SSL* ssl) {
  std::string received;
  char buffer[1024];
  while (received.find("\r\n\r\n") == std::string::npos) {
    const int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) return {};
    received.append(buffer, static_cast<std::size_t>(n));
  }
  return received.substr(0, received.find("\r\n"));
}

void WriteAll(SSL* ssl, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const int n = SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent));
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

void Serve(SSL* ssl, const std::string& logPath) {
  const std::string requestLine = ReadRequestLine(ssl);
  if (requestLine.empty()) return;
  std::ofstream(logPath, std::ios::app) << requestLine << '\n';
  if (requestLine.find("id=silent") != std::string::npos) {
    // Say nothing until the client gives up.
    char byte;
    while (SSL_read(ssl, &byte, 1) > 0) {
    }
    return;
  }
  const Answer answer = AnswerFor(requestLine);
  WriteAll(ssl, "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nContent-Type: application/json\r\n" +
                    "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n" +
                    answer.headers + "\r\n" + answer.body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: https_test_server CERT KEY LOG\n");
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (!context || SSL_CTX_use_certificate_chain_file(context, argv[1]) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, argv[2], SSL_FILETYPE_PEM) != 1) {
    ERR_print_errors_fp(stderr);
    return 1;
  }
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("https_test_server");
    return 1;
  }
  std::printf("%d\n", ntohs(address.sin_port));
  std::fflush(stdout);
  for (;;) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, connection);
    // A client that refuses the certificate ends the handshake; the next one is served.
    if (SSL_accept(ssl) == 1) {
      Serve(ssl, argv[3]);
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(connection);
  }
}
