/*
 * Creates certificates with the openssl command and runs a separate HTTPS server process that
 * tests can talk to on the loopback address. The certificates are made once per process, in a
 * temporary folder that also takes each server's request log. A server object forks its program,
 * learns the port from the program's standard output, and reads the log back when a test asks what
 * arrived. The folder is deleted at process exit.
 */
#pragma once
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tc::testing_support {

// A throw-away certificate authority made with openssl in a fresh folder: one certificate for
// 127.0.0.1 and one for another host, both signed by it.
struct TestCertificates {
  std::filesystem::path folder;
  std::string caFile, hostCert, hostKey, wrongHostCert, wrongHostKey;

  static const TestCertificates& Get() {
    // The local static is built on the first call and shared from then on; if Make throws, the
    // next call tries again.
    static const TestCertificates certificates = Make();
    return certificates;
  }

 private:
  static void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
  }
  static TestCertificates Make() {
    TestCertificates c;
    c.folder = std::filesystem::temp_directory_path() / ("tc_https_" + std::to_string(getpid()));
    std::filesystem::create_directories(c.folder);
    static std::filesystem::path made;
    // std::atexit takes a plain function, so the lambda cannot capture the path and reads it from
    // a static. That static is constructed before the handler is registered, so it is still alive
    // when the handler runs.
    made = c.folder;
    std::atexit([] { std::filesystem::remove_all(made); });
    const std::string dir = c.folder.string() + "/";
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    Run("openssl req -x509 " + key + " -keyout " + dir + "ca.key -out " + dir + "ca.pem -days 1 -subj /CN=TestCA");
    const auto sign = [&](const std::string& name, const std::string& altNames) {
      // The temporary stream closes at the end of this statement, so openssl reads a complete
      // file.
      std::ofstream(dir + name + ".ext") << "subjectAltName=" << altNames << "\n";
      Run("openssl req " + key + " -keyout " + dir + name + ".key -out " + dir + name + ".csr -subj /CN=" + name);
      Run("openssl x509 -req -in " + dir + name + ".csr -CA " + dir + "ca.pem -CAkey " + dir +
          "ca.key -CAcreateserial -days 1 -out " + dir + name + ".pem -extfile " + dir + name + ".ext");
    };
    sign("host", "IP:127.0.0.1,DNS:localhost");
    sign("wrong", "DNS:wrong.example");
    c.caFile = dir + "ca.pem";
    c.hostCert = dir + "host.pem";
    c.hostKey = dir + "host.key";
    c.wrongHostCert = dir + "wrong.pem";
    c.wrongHostKey = dir + "wrong.key";
    return c;
  }
};

// The test server program (TC_HTTPS_TEST_SERVER) running with a certificate, from construction
// to destruction; host() is "127.0.0.1:PORT".
class LocalHttpsServer {
 public:
  LocalHttpsServer(const std::string& cert, const std::string& key)
      : log_(TestCertificates::Get().folder / ("requests_" + std::to_string(++count_) + ".log")) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(TC_HTTPS_TEST_SERVER, TC_HTTPS_TEST_SERVER, cert.c_str(), key.c_str(), log_.c_str(), nullptr);
      // _exit skips the exit handlers inherited from the parent; a plain exit here would delete
      // the parent's certificate folder.
      _exit(127);
    }
    // With the parent's write end closed, a child that ends without printing gives end of file
    // here instead of a read that never returns; the port is then 0.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    int port = 0;
    if (std::fscanf(stream, "%d", &port) != 1) port = 0;
    std::fclose(stream);
    host_ = "127.0.0.1:" + std::to_string(port);
  }
  ~LocalHttpsServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  const std::string& host() const { return host_; }
  // The request lines the server received, in order.
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  static inline int count_ = 0;
  std::filesystem::path log_;
  pid_t pid_ = -1;
  std::string host_;
};

}  // namespace tc::testing_support
