#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event_connection.h"
#include "platform/core/object_ref.h"
#include "platform/core/static_event_registry.h"

namespace engine {

// An ordered handler list that outlives scenes. A handler is an (object, method) pair: subscribing
// appends it, and it ends when its component goes away (the component keeps the connection) or
// when it is unsubscribed; a handler whose object is gone is never called. A raise walks the list
// as it was when the raise began. Made with kResetBetweenWorlds, an event is process-wide and
// ResetStaticEvents drops its handlers.
template <class... Args>
class StaticEvent : public ResettableEvent {
 public:
  using Token = HandlerList::Token;

  StaticEvent() = default;
  explicit StaticEvent(ResetBetweenWorlds) : registered_(true) { RegisterStaticEvent(*this); }
  ~StaticEvent() override {
    if (registered_) UnregisterStaticEvent(*this);
  }
  StaticEvent(const StaticEvent&) = delete;
  StaticEvent& operator=(const StaticEvent&) = delete;

  template <auto Method, class T>
  void Subscribe(T& component) {
    const Token token = list_->Add({component.gameObject().ref(), &component, &Thunk<Method, T>, {}, 0});
    component.KeepConnection(EventConnection(list_, token));
  }
  // Ends the pair's subscription before its component goes (a handler that listens only while
  // enabled, say).
  template <auto Method, class T>
  void Unsubscribe(T& component) {
    list_->RemoveFirst([&](const Entry& e) { return e.instance == &component && e.thunk == &Thunk<Method, T>; });
  }

  // A free-standing handler (tests, process-wide services); it lives until unsubscribed or reset.
  Token Subscribe(std::function<void(Args...)> handler) { return list_->Add({{}, nullptr, nullptr, std::move(handler), 0}); }
  // The same, ended when the returned handle goes away.
  EventConnection Connect(std::function<void(Args...)> handler) { return EventConnection(list_, Subscribe(std::move(handler))); }
  void Unsubscribe(Token token) { list_->Disconnect(token); }

  void Raise(Args... args) {
    std::erase_if(list_->entries, [](const Entry& e) { return e.IsOrphan(); });
    const std::vector<Entry> snapshot = list_->entries;
    for (const Entry& e : snapshot) {
      if (e.IsOrphan()) continue;
      if (e.thunk) e.thunk(e.instance, args...);
      else e.function(args...);
    }
  }

  // Handlers whose subscriber is still alive.
  int size() const {
    const auto& entries = list_->entries;
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.IsOrphan(); }));
  }
  // Every handler the list holds, those of gone subscribers included: what the list costs.
  int entryCount() const override { return static_cast<int>(list_->entries.size()); }
  void Clear() override { list_->entries.clear(); }

 private:
  struct Entry {
    ObjectRef owner;
    void* instance;
    void (*thunk)(void*, Args...);
    std::function<void(Args...)> function;
    Token token;
    bool IsOrphan() const { return instance && !owner.get(); }
  };
  struct List : HandlerList {
    std::vector<Entry> entries;
    Token lastToken = 0;

    Token Add(Entry entry) {
      entry.token = ++lastToken;
      entries.push_back(std::move(entry));
      return lastToken;
    }
    template <class Match>
    void RemoveFirst(Match match) {
      auto it = std::find_if(entries.begin(), entries.end(), match);
      if (it != entries.end()) entries.erase(it);
    }
    void Disconnect(Token token) override {
      std::erase_if(entries, [&](const Entry& e) { return e.token == token; });
    }
    bool Has(Token token) const override {
      return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.token == token; });
    }
  };

  template <auto Method, class T>
  static void Thunk(void* instance, Args... args) {
    (static_cast<T*>(instance)->*Method)(args...);
  }

  std::shared_ptr<List> list_ = std::make_shared<List>();
  bool registered_ = false;
};

}  // namespace engine
