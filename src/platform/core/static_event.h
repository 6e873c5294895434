#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object_ref.h"

namespace engine {

// An ordered handler list that outlives scenes. A handler is an (object, method) pair: subscribing
// appends it, unsubscribing removes that same pair, and a handler whose object is gone is never
// called, even if it forgot to unsubscribe. A raise walks the list as it was when the raise began.
template <class... Args>
class StaticEvent {
 public:
  using Token = std::uint64_t;

  template <auto Method, class T>
  void Subscribe(T& component) {
    entries_.push_back({component.gameObject().ref(), &component, &Thunk<Method, T>, {}, 0});
  }
  template <auto Method, class T>
  void Unsubscribe(T& component) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.instance == &component && e.thunk == &Thunk<Method, T>;
    });
    if (it != entries_.end()) entries_.erase(it);
  }

  // A free-standing handler (tests, process-wide services); it lives until unsubscribed.
  Token Subscribe(std::function<void(Args...)> handler) {
    entries_.push_back({{}, nullptr, nullptr, std::move(handler), ++lastToken_});
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
  }

  void Raise(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.IsOrphan(); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.IsOrphan()) continue;
      if (e.thunk) e.thunk(e.instance, args...);
      else e.function(args...);
    }
  }

  // Handlers whose subscriber is still alive.
  int size() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.IsOrphan(); }));
  }
  // Every handler the list holds, those of gone subscribers included: what the list costs.
  int entryCount() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    ObjectRef owner;
    void* instance;
    void (*thunk)(void*, Args...);
    std::function<void(Args...)> function;
    Token token;
    bool IsOrphan() const { return instance && !owner.get(); }
  };

  template <auto Method, class T>
  static void Thunk(void* instance, Args... args) {
    (static_cast<T*>(instance)->*Method)(args...);
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
