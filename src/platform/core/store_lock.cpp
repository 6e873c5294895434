#include "platform/core/store_lock.h"

#include <fcntl.h>
#include <unistd.h>

#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <utility>

namespace engine {

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      held_(std::exchange(other.held_, false)),
      contested_(std::exchange(other.contested_, false)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    held_ = std::exchange(other.held_, false);
    contested_ = std::exchange(other.contested_, false);
  }
  return *this;
}

StoreLock::~StoreLock() { Release(); }

void StoreLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  held_ = false;
  contested_ = false;
}

StoreLock StoreLock::TryClaim(const std::filesystem::path& file) {
  StoreLock lock;
#ifdef __EMSCRIPTEN__
  (void)file;
  lock.held_ = true;
#else
  const std::filesystem::path lockFile = file.string() + ".lock";
  lock.fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.fd_ < 0) return lock;
  // Each open is its own claim, so a second store on the same file in this process is refused too.
  lock.held_ = ::flock(lock.fd_, LOCK_EX | LOCK_NB) == 0;
  lock.contested_ = !lock.held_;
#endif
  return lock;
}

}  // namespace engine
