#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// The handler list behind an event, as its connections see it.
class HandlerList {
 public:
  using Token = std::uint64_t;
  virtual ~HandlerList() = default;
  virtual void Disconnect(Token token) = 0;
  virtual bool Has(Token token) const = 0;
};

// One subscription to an event, ended when the handle goes away (or is reset). Move-only; it is
// safe to outlive the event, which it then no longer touches.
class [[nodiscard]] EventConnection {
 public:
  EventConnection() = default;
  EventConnection(std::weak_ptr<HandlerList> list, HandlerList::Token token) : list_(std::move(list)), token_(token) {}
  EventConnection(EventConnection&& other) noexcept
      : list_(std::move(other.list_)), token_(std::exchange(other.token_, 0)) {}
  EventConnection& operator=(EventConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      list_ = std::move(other.list_);
      token_ = std::exchange(other.token_, 0);
    }
    return *this;
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { Disconnect(); }

  // Ends the subscription now.
  void Disconnect() {
    if (auto list = list_.lock(); list && token_ != 0) list->Disconnect(token_);
    list_.reset();
    token_ = 0;
  }
  bool connected() const {
    const auto list = list_.lock();
    return list && token_ != 0 && list->Has(token_);
  }

 private:
  std::weak_ptr<HandlerList> list_;
  HandlerList::Token token_ = 0;
};

}  // namespace engine
