/*
 * Keeps one entry per lane number, each owning a shared lane thread, and routes commands to the
 * thread by number. Timeouts, pacer and journal are stored and pushed to existing threads; threads
 * made later receive them in the prepare callback. Every lane callback is forwarded to the
 * manager's events. Messages, connects and disconnects all take the same dispatch lock, so their
 * handlers never overlap. A received message raises OnMessage first; command-code messages are
 * then parsed and passed to RaiseReading.
 */
#include "links/intarso_communication.h"

#include <algorithm>

#include "links/intarso_settings.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

TIntarsoCommunication::TIntarsoCommunication(const QString &logFileName, TCvLogger::TClock logClock)
    : TLaneLinkManager(logFileName, std::move(logClock))
{
}

TIntarsoCommunication::~TIntarsoCommunication()
{
  // The order matters: lanes are deactivated so none starts a new pass, then TrimLanes(0) removes
  // and ends each lane from the back, and only then is EndLanes called.
  DeactivateAll();
  TrimLanes(0);
  EndLanes();
}

void TIntarsoCommunication::SetTimeouts(const TIntarsoTimeouts &timeouts)
{
  // Also stored, so lanes added later pick it up in the prepare callback.
  FTimeouts = timeouts;
  for (const auto &lane : FLanes)
    lane.Thread->SetTimeouts(timeouts);
}

void TIntarsoCommunication::SetPacer(TIntarsoPacer pacer)
{
  FPacer = std::move(pacer);
  for (const auto &lane : FLanes)
    lane.Thread->SetPacer(FPacer);
}

void TIntarsoCommunication::SetJournal(std::shared_ptr<TLaneJournal> journal)
{
  FJournal = std::move(journal);
  for (const auto &lane : FLanes)
    lane.Thread->SetJournal(FJournal);
}

// The returned pointer points into FLanes and becomes invalid after any push_back or erase.
TIntarsoCommunication::TLane *TIntarsoCommunication::FindLane(int number)
{
  const auto found = std::find_if(FLanes.begin(), FLanes.end(),
                                  [number](const TLane &lane) { return lane.Thread->Lane() == number; });
  return found == FLanes.end() ? nullptr : &*found;
}

TIntarsoLaneCommunication *TIntarsoCommunication::AddOrUpdateLane(const TIntarsoLaneSettings &settings)
{
  TLane *lane = FindLane(settings.Number);
  if (!lane)
  {
    // Each handler is copied before it is called, so a handler that reassigns its own event does
    // not destroy the function while it is running.
    FLanes.push_back({TIntarsoLaneCommunication::Start(
                          settings.Number, KDefaultInterval, FHandOver,
                          [this](TIntarsoLaneCommunication &thread)
                          {
                            thread.SetTimeouts(FTimeouts);
                            thread.SetPacer(FPacer);
                            thread.SetJournal(FJournal);
                            thread.SetOnMessage(
                                [this](TIntarsoLaneCommunication *, int number, const QString &text, int code)
                                { LaneMessage(number, text, code); });
                            thread.SetOnError([this](TIntarsoLaneCommunication *, const QString &text)
                                              { LogLaneError(text); });
                            thread.SetOnSent(
                                [this](TIntarsoLaneCommunication *, int number, const QString &text, int code)
                                {
                                  if (OnSend)
                                  {
                                    const TMessageEvent handler = OnSend;
                                    handler(this, number, text, code);
                                  }
                                });
                            thread.SetOnConnected(
                                [this](TIntarsoLaneCommunication *sender, int number)
                                {
                                  // A copy of FShared keeps the dispatch lock alive even if the
                                  // handler frees the manager.
                                  const auto shared = FShared;
                                  std::lock_guard lock(shared->Dispatch);
                                  if (OnConnected)
                                  {
                                    const TLaneEvent handler = OnConnected;
                                    handler(sender, number);
                                  }
                                });
                            thread.SetOnDisconnected(
                                [this](TIntarsoLaneCommunication *sender, int number)
                                {
                                  const auto shared = FShared;
                                  std::lock_guard lock(shared->Dispatch);
                                  if (OnDisconnected)
                                  {
                                    const TLaneEvent handler = OnDisconnected;
                                    handler(sender, number);
                                  }
                                });
                          }),
                      settings.DepartmentNumber});
    lane = &FLanes.back();
  }
  else if (lane->Thread->Active() &&
           std::max(lane->DepartmentNumber, 0) != std::max(settings.DepartmentNumber, 0))
  {
    // Lanes are told apart by number alone: the two share one thread, and
    // only the address set last is contacted.
    LogLaneError(
        QStringLiteral("Lane %1: lane %1 of department %2 (%3) and lane %1 of department %4 (%5) share one "
                       "connection; only %5 is contacted")
            .arg(settings.Number)
            .arg(std::max(lane->DepartmentNumber, 0))
            .arg(lane->Thread->Host())
            .arg(std::max(settings.DepartmentNumber, 0))
            .arg(settings.IPAddress));
  }
  // This runs for new and existing lanes alike, so the last settings win. The check above replaces
  // negative departments with 0. A stored -1 against 0 is therefore no conflict, but 1 against 2
  // on an active lane is logged.
  lane->DepartmentNumber = settings.DepartmentNumber;
  lane->Thread->SetHost(settings.IPAddress);
  lane->Thread->SetPort(settings.Port);
  return lane->Thread.get();
}

void TIntarsoCommunication::RemoveInactiveLanes()
{
  for (auto it = FLanes.begin(); it != FLanes.end();)
  {
    if (it->Thread->Active())
    {
      ++it;
      continue;
    }
    // The copy keeps the thread alive after its entry is erased, until EndLane has finished with
    // it.
    const auto thread = it->Thread;
    it = FLanes.erase(it);
    EndLane(thread);
  }
}

void TIntarsoCommunication::TrimLanes(int count)
{
  // A negative count is treated as 0. With 5 lanes, TrimLanes(3) ends the last two.
  while (LaneCount() > std::max(count, 0))
  {
    const auto thread = FLanes.back().Thread;
    FLanes.pop_back();
    EndLane(thread);
  }
}

TIntarsoLaneCommunication *TIntarsoCommunication::Lanes(int number) const
{
  const auto found = std::find_if(FLanes.begin(), FLanes.end(),
                                  [number](const TLane &lane) { return lane.Thread->Lane() == number; });
  return found == FLanes.end() ? nullptr : found->Thread.get();
}

TIntarsoLaneCommunication *TIntarsoCommunication::LaneByIndex(int index) const
{
  if (index < 0 || index >= LaneCount())
    return nullptr;
  // The index is the position in the order the lanes were added, not the lane number.
  return FLanes[static_cast<size_t>(index)].Thread.get();
}

void TIntarsoCommunication::Activate(int lane)
{
  if (auto *thread = Lanes(lane))
    thread->SetActive(true);
}

void TIntarsoCommunication::Deactivate(int lane)
{
  if (auto *thread = Lanes(lane))
    thread->SetActive(false);
}

void TIntarsoCommunication::DeactivateAll()
{
  for (const auto &lane : FLanes)
    lane.Thread->SetActive(false);
}

void TIntarsoCommunication::SendText(int lane, int code, const QString &text)
{
  if (auto *thread = Lanes(lane))
    thread->SendText(code, text);
}

// Replayed messages take the same path as live ones and raise the same events.
void TIntarsoCommunication::Dispatch(int lane, const QString &text, int code)
{
  LaneMessage(lane, text, code);
}

void TIntarsoCommunication::LaneMessage(int lane, const QString &text, int code)
{
  // Held by value: a handler may free the manager.
  const auto shared = FShared;
  std::lock_guard lock(shared->Dispatch);
  if (OnMessage)
  {
    const TMessageEvent handler = OnMessage;
    handler(this, lane, text, code);
    // If the OnMessage handler freed the manager, this returns without touching any member.
    if (!shared->Alive)
      return;
  }
  // Only command-code messages are read as shots or totals.
  if (code != TIntarsoLaneCommunication::KCommandCode)
    return;
  bool ok = false;
  // The first two characters give the number, so "13 Starten" yields 13. Text that does not start
  // with a number is dropped without raising OnUnreadable.
  const int number = text.left(2).trimmed().toInt(&ok);
  if (!ok)
    return;
  // OnUnreadable is raised only when RaiseReading reports that it could not read the fields.
  if (!RaiseReading(lane, number, text) && OnUnreadable)
  {
    const TMessageEvent handler = OnUnreadable;
    handler(this, lane, text, code);
  }
}
