#include "app/notify_event_list.h"

void TVnNotifyEventList::Add(TVnNotifyEvent event)
{
  if (event)
    FItems.emplace_back(std::move(event));
}

void TVnNotifyEventList::NotifyAll(TVnDatabase &database) const
{
  // A routine may add another one; indexes stay valid where iterators would not.
  for (std::size_t i = 0; i < FItems.size(); ++i)
  {
    const TVnNotifyEvent event = FItems[i].Event();
    event(database);
  }
}
