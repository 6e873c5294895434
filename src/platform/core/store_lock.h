#pragma once
#include <filesystem>

namespace engine {

// A claim, held by one process at a time, on a stored file: its folder holds FILE.lock, locked for
// as long as the claim lives, and freed by the system when the process ends however it ends.
// Where the platform has no file locks (the web) every claim is granted.
class StoreLock {
 public:
  StoreLock() = default;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  ~StoreLock();

  // Claims the file without waiting. contested() when another process (or another claim in this
  // one) has it; neither held nor contested when the lock file cannot be made (a folder that
  // takes no files).
  static StoreLock TryClaim(const std::filesystem::path& file);
  bool held() const { return held_; }
  bool contested() const { return contested_; }

 private:
  void Release();

  int fd_ = -1;
  bool held_ = false;
  bool contested_ = false;
};

}  // namespace engine
