#include "platform/core/crash_note.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace engine::crash_note {
namespace {

// Everything the handlers read is set up beforehand in fixed buffers: a signal handler may not
// allocate or lock.
constexpr int kLines = 16;
constexpr size_t kLineBytes = 200;
char gPath[4096];
char gProgram[128];
char gLines[kLines][kLineBytes + 1];
std::atomic<unsigned> gNextLine{0};
std::atomic<bool> gWritten{false};
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct sigaction gPrevious[NSIG];
std::terminate_handler gPreviousTerminate = nullptr;

void Put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = ::write(fd, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "signal 11 (SIGSEGV, a bad memory access)";
    case SIGABRT: return "signal 6 (SIGABRT, the program aborted)";
    case SIGFPE: return "signal 8 (SIGFPE, an arithmetic fault)";
    case SIGILL: return "signal 4 (SIGILL, an illegal instruction)";
    case SIGBUS: return "signal 7 (SIGBUS, a bad memory access)";
  }
  return "a fatal signal";
}

// Only the first of several causes (an uncaught exception ends in SIGABRT) writes.
void WriteNote(const char* cause, const char* detail) {
  if (gWritten.exchange(true)) return;
  const int fd = ::open(gPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  Put(fd, "crash: ");
  Put(fd, cause);
  Put(fd, detail);
  Put(fd, " in ");
  Put(fd, gProgram);
  Put(fd, "\ncrash: the last lines before it:\n");
  const unsigned next = gNextLine.load();
  for (unsigned i = next > kLines ? next - kLines : 0; i < next; ++i) {
    Put(fd, "  ");
    Put(fd, gLines[i % kLines]);
    Put(fd, "\n");
  }
  ::close(fd);
}

void OnSignal(int signal, siginfo_t* info, void*) {
  WriteNote(SignalName(signal), "");
  sigaction(signal, &gPrevious[signal], nullptr);
  // A signal sent (kill, raise, abort) is sent again to the previous handler; a fault repeats
  // when the handler returns and reaches it by itself.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void OnTerminate() {
  std::string what;
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = std::string(": ") + e.what();
    } catch (...) {
    }
  }
  WriteNote("uncaught exception", what.c_str());
  if (gPreviousTerminate) gPreviousTerminate();
  std::abort();
}

void Copy(char* buffer, size_t size, std::string_view text) {
  const size_t bytes = std::min(size - 1, text.size());
  std::memcpy(buffer, text.data(), bytes);
  buffer[bytes] = '\0';
}

}  // namespace

void Install(const std::filesystem::path& path, std::string_view programAndVersion) {
  Copy(gPath, sizeof gPath, path.string());
  Copy(gProgram, sizeof gProgram, programAndVersion);
  gWritten = false;
  // Installed twice, the handlers would find themselves as the previous ones.
  static bool installed = false;
  if (std::exchange(installed, true)) return;
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaction(signal, &action, &gPrevious[signal]);
  gPreviousTerminate = std::set_terminate(OnTerminate);
}

void Remember(std::string_view line) {
  const unsigned slot = gNextLine.load() % kLines;
  Copy(gLines[slot], sizeof gLines[slot], line);
  gNextLine.fetch_add(1);
}

}  // namespace engine::crash_note
