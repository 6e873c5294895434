/*
 * Checks how long event handlers stay subscribed. A plain handler can be tied to a connection
 * handle, a component's handler ends with the component, and events made with kResetBetweenWorlds
 * are cleared together by one process-wide call. The tests raise events before and after each
 * ending and compare how often the handlers ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/static_event.h"
#include "platform/core/world.h"

using engine::EventConnection;
using engine::StaticEvent;

namespace {

TEST(EventConnection, TheHandlerListensWhileItsHandleLivesAndAHandleMayOutliveItsEvent) {
  int calls = 0;
  auto event = std::make_unique<StaticEvent<int>>();
  std::optional<EventConnection> outer;
  {
    EventConnection connection = event->Connect([&](int n) { calls += n; });
    event->Raise(1);
    // The moved-from connection is destroyed at the end of this scope and must not take the
    // subscription with it.
    outer.emplace(std::move(connection));
  }
  // Moved, not ended.
  event->Raise(10);
  EXPECT_EQ(calls, 11);
  EXPECT_TRUE(outer->connected());
  outer.reset();
  event->Raise(100);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(event->size(), 0);

  EventConnection late = event->Connect([&](int) { ++calls; });
  // Here the event goes first, so the connection must notice that and never reach into it; the
  // Disconnect below then has nothing to do.
  event.reset();
  EXPECT_FALSE(late.connected());
  late.Disconnect();
}

class Listener : public engine::Component {
 public:
  // The member function is a template argument, so Unsubscribe can name the same function and
  // object without keeping a handle.
  void Listen(StaticEvent<>& event) { event.Subscribe<&Listener::Heard>(*this); }
  void Heard() { ++heard; }
  int heard = 0;
};

TEST(EventConnection, AComponentsSubscriptionEndsWithItAndCanEndEarly) {
  engine::World world;
  StaticEvent<> event;
  engine::GameObject& object = world.CreateObject("listener");
  Listener& listener = object.AddComponent<Listener>();
  for (int i = 0; i < 3; ++i) {
    listener.Listen(event);
    event.Raise();
    event.Unsubscribe<&Listener::Heard>(listener);
    event.Raise();
  }
  // Each round raises twice but is heard once, before the Unsubscribe; repeating it shows that
  // subscribing again works.
  EXPECT_EQ(listener.heard, 3);
  listener.Listen(event);
  world.Destroy(object);
  world.Step(0.02f);
  EXPECT_EQ(event.size(), 0);
}

TEST(StaticEventRegistry, CountsAndResetsTheHandlersOfProcessWideEventsOnly) {
  // Other events in the process may already hold handlers, so the count is compared with this
  // starting value.
  const int before = engine::StaticEventEntryCount();
  StaticEvent<> processWide{engine::kResetBetweenWorlds};
  StaticEvent<> ownedByAnObject;
  int calls = 0;
  processWide.Subscribe([&] { ++calls; });
  processWide.Subscribe([&] {});
  ownedByAnObject.Subscribe([&] { ++calls; });
  EXPECT_EQ(engine::StaticEventEntryCount(), before + 2);
  engine::ResetStaticEvents();
  // The reset clears those earlier handlers too, so the count falls to 0 and not back to the
  // starting value.
  EXPECT_EQ(engine::StaticEventEntryCount(), 0);
  processWide.Raise();
  ownedByAnObject.Raise();
  // The single call comes from ownedByAnObject, which the reset leaves alone.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(processWide.size(), 0);
}

}  // namespace
