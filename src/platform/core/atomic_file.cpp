#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";

std::string Reason() { return std::generic_category().message(errno); }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The whole text, or why not. A write that takes nothing and reports no error would be asked
// again for ever, so it counts as a failure.
std::string WriteAll(int fd, std::string_view text, const WriteCall& write) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Reason();
    if (n == 0)
      return "the write made no progress after " + std::to_string(written) + " of " + std::to_string(text.size()) +
             " bytes";
    written += static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, bool sync,
                         std::string& error, const WriteCall& write) {
  std::string name = file.string();
  name += kTemporaryMark;
  name += "XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a temporary file beside " + file.string() + ": " + Reason();
    return false;
  }
  const auto fail = [&](const std::string& what, const std::string& why) {
    error = what + " " + std::string(temp.data()) + ": " + why;
    ::close(fd);
    ::unlink(temp.data());
    return false;
  };
  // mkstemp makes the file private; a store or level is as readable as the files it replaces.
  if (::fchmod(fd, 0644) != 0) return fail("cannot set the mode of", Reason());
  if (const std::string why = WriteAll(fd, text, write); !why.empty()) return fail("cannot write", why);
  if (sync && ::fsync(fd) != 0) return fail("cannot flush", Reason());
  if (::close(fd) != 0) {
    error = "cannot write " + std::string(temp.data()) + ": " + Reason();
    ::unlink(temp.data());
    return false;
  }
  if (std::rename(temp.data(), file.c_str()) != 0) {
    error = "cannot replace " + file.string() + ": " + Reason();
    ::unlink(temp.data());
    return false;
  }
  if (sync) {
    const int folder = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
  }
  return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(ec))
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace engine
