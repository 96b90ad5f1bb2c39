#pragma once

#include <functional>
#include <vector>

class TVnDatabase;

// A routine told of the database object, such as an after-connect listener.
using TVnNotifyEvent = std::function<void(TVnDatabase &database)>;

// One registered routine.
class TVnNotifyEventItem
{
public:
  explicit TVnNotifyEventItem(TVnNotifyEvent event) : FEvent(std::move(event)) {}
  const TVnNotifyEvent &Event() const { return FEvent; }

private:
  TVnNotifyEvent FEvent;
};

// The routines the database object tells after every successful connect,
// in the order in which they were added. Routines are never removed: their
// owners live as long as the program.
class TVnNotifyEventList
{
public:
  // An empty routine is ignored.
  void Add(TVnNotifyEvent event);
  // Calls every routine in order; an exception of one stops the rest and is
  // passed on.
  void NotifyAll(TVnDatabase &database) const;
  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<TVnNotifyEventItem> FItems;
};
