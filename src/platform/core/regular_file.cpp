#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

using Status = RegularFileText::Status;

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

RegularFileText Found(Status status, std::string problem = {}) {
  RegularFileText result;
  result.status = status;
  result.problem = std::move(problem);
  return result;
}

}  // namespace

std::string SpecialFileKind(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  return KindOf(info.st_mode);
}

RegularFileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return Found(Status::Absent);
    return Found(Status::Unreadable, std::generic_category().message(errno));
  }
  if (!S_ISREG(info.st_mode)) return Found(Status::NotRegular, KindOf(info.st_mode));
  // Non-blocking, and checked again once open: the name may have been swapped for a pipe meanwhile.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Found(errno == ENOENT ? Status::Absent : Status::Unreadable, std::generic_category().message(errno));
  RegularFileText result;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Found(Status::NotRegular, KindOf(info.st_mode));
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = Found(Status::Unreadable, std::generic_category().message(errno));
      break;
    }
    if (n == 0) {
      result.status = Status::Read;
      break;
    }
    if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      result = Found(Status::TooLarge);
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

}  // namespace engine
