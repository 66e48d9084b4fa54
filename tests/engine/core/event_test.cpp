/*
 * Checks the order in which an event calls its handlers, and how subscribing and unsubscribing
 * change that list, also while a raise is running.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

struct Listener {
  std::vector<std::string>* journal;
  std::string name;
  void Heard(float v) { journal->push_back(name + " " + std::to_string(static_cast<int>(v))); }
  void Other(float) { journal->push_back(name + " other"); }
};

TEST(Event, OrderDuplicatesAndUnsubscribe) {
  std::vector<std::string> journal;
  Listener a{&journal, "a"}, b{&journal, "b"};
  engine::Event<float> event;
  event.Subscribe(&a, &Listener::Heard);
  event.Subscribe(&b, &Listener::Heard);
  event.Subscribe(&a, &Listener::Heard);
  event.Subscribe(&a, &Listener::Other);
  event.Raise(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a 1", "b 1", "a 1", "a other"}));

  journal.clear();
  // Takes away the later of the two: a still comes before b in the next raise. With the earlier
  // one gone, b would come first.
  event.Unsubscribe(&a, &Listener::Heard);  // one of the two
  event.Unsubscribe(&b, &Listener::Other);  // not subscribed: nothing
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a 2", "b 2", "a other"}));
}

TEST(Event, HandlersChangedDuringARaiseCountFromTheNext) {
  engine::Event<> event;
  int calls = 0;
  std::function<void()> late = [&] { ++calls; };
  // The first raise calls only this handler, giving 1. The second calls it and the late one added
  // before, giving 3; the late one added just now waits again.
  event.Subscribe(&calls, [&] {
    ++calls;
    event.Subscribe(&late, late);
  });
  event.Raise();
  EXPECT_EQ(calls, 1);
  event.Raise();
  EXPECT_EQ(calls, 3);
}

}  // namespace
