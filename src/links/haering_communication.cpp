/*
 * Runs one THaeringLaneCommunication thread per lane and keeps the path, poll delay, clock, pacer
 * and exchange timeout, so lanes created later get the same values. Each setter stores its value
 * and passes it to every existing lane. SetLaneCount creates lanes with a callback that routes
 * their message, error, unreadable and sent events back here. Received text goes to OnMessage and
 * then RaiseReading, and falls back to OnUnreadable; sent text goes to the OnSend handler, which
 * is kept under its own mutex.
 */
#include "links/haering_communication.h"

#include "app/local_settings.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

THaeringCommunication::THaeringCommunication(const QString &logFileName, TCvLogger::TClock logClock)
    : TLaneLinkManager(logFileName, std::move(logClock))
{
}

THaeringCommunication::~THaeringCommunication()
{
  // Lanes stop reading and sending before they are ended.
  DeactivateAll();
  SetLaneCount(0);
  EndLanes();
}

void THaeringCommunication::SetPath(const QString &folder)
{
  FPath = folder;
  for (const auto &lane : FLanes)
    lane->SetPath(folder);
}

void THaeringCommunication::SetPollDelay(int milliseconds)
{
  FPollDelay = milliseconds;
  for (const auto &lane : FLanes)
    lane->SetPollDelay(milliseconds);
}

void THaeringCommunication::SetClock(THaeringClock clock)
{
  FClock = std::move(clock);
  for (const auto &lane : FLanes)
    lane->SetClock(FClock);
}

void THaeringCommunication::SetPacer(THaeringPacer pacer)
{
  FPacer = std::move(pacer);
  for (const auto &lane : FLanes)
    lane->SetPacer(FPacer);
}

void THaeringCommunication::SetExchangeTimeout(int milliseconds)
{
  FExchangeTimeout = milliseconds;
  for (const auto &lane : FLanes)
    lane->SetExchangeTimeout(milliseconds);
}

void THaeringCommunication::SetOnSend(TMessageEvent handler)
{
  // The lock is needed because LaneSent reads the handler from the lane threads.
  std::lock_guard lock(FSendEvent->Lock);
  FSendEvent->Handler = std::move(handler);
}

void THaeringCommunication::ApplySettings(const THaeringControlSettings &settings)
{
  SetPath(settings.CommunicationPath);
  SetPollDelay(settings.ThreadPollDelay);
  // A negative LanesTo gives no lanes. With LanesFrom 3 and LanesTo 6 there are six threads, and
  // only lanes 3 to 6 are active.
  SetLaneCount(std::max(settings.LanesTo, 0));
  DeactivateAll();
  for (int lane = std::max(settings.LanesFrom, 1); lane <= settings.LanesTo; ++lane)
    Lanes(lane)->SetActive(true);
}

void THaeringCommunication::SetLaneCount(int count)
{
  while (LaneCount() < count)
  {
    // The new lane is numbered LaneCount + 1; the callbacks keep this manager's raw pointer.
    FLanes.push_back(THaeringLaneCommunication::Start(
        LaneCount() + 1, FPath, FPollDelay, FHandOver,
        [this](THaeringLaneCommunication &lane)
        {
          lane.SetClock(FClock);
          lane.SetPacer(FPacer);
          lane.SetExchangeTimeout(FExchangeTimeout);
          lane.SetOnMessage([this](THaeringLaneCommunication *, int number, const QString &text)
                            { LaneMessage(number, text); });
          lane.SetOnError([this](THaeringLaneCommunication *, const QString &text) { LogLaneError(text); });
          lane.SetOnUnreadable([this](THaeringLaneCommunication *, int number, const QString &text)
                               { LaneUnreadable(number, text); });
          lane.SetOnSent([this](THaeringLaneCommunication *, int number, const QString &text)
                         { LaneSent(number, text); });
        }));
  }
  while (LaneCount() > count)
  {
    // Lanes are taken from the end, so the remaining numbers stay 1 .. count.
    auto lane = FLanes.back();
    FLanes.pop_back();
    EndLane(lane);
  }
}

THaeringLaneCommunication *THaeringCommunication::Lanes(int number) const
{
  if (number < 1 || number > LaneCount())
    return nullptr;
  return FLanes[static_cast<size_t>(number - 1)].get();
}

void THaeringCommunication::DeactivateAll()
{
  for (const auto &lane : FLanes)
    lane->SetActive(false);
}

void THaeringCommunication::SendText(int lane, const QString &text)
{
  if (auto *thread = Lanes(lane))
    thread->SendText(text);
}

void THaeringCommunication::Dispatch(int lane, const QString &text)
{
  LaneMessage(lane, text);
}

void THaeringCommunication::LaneMessage(int lane, const QString &text)
{
  // Held by value: a handler may free the manager.
  const auto shared = FShared;
  // The lock lets only one dispatch run at a time; once a handler has freed the manager, no member
  // is touched.
  std::lock_guard lock(shared->Dispatch);
  if (OnMessage)
  {
    const TMessageEvent handler = OnMessage;
    handler(this, lane, text);
    if (!shared->Alive)
      return;
  }
  // "2034..." gives kind 20 and "22..." gives 22; anything else is 0, and text that RaiseReading
  // rejects is reported as unreadable.
  const int kind = text.startsWith(QLatin1String("20")) ? 20 : text.startsWith(QLatin1String("22")) ? 22 : 0;
  if (!RaiseReading(lane, kind, text))
    LaneUnreadable(lane, text);
}

void THaeringCommunication::LaneUnreadable(int lane, const QString &text)
{
  const auto shared = FShared;
  std::lock_guard lock(shared->Dispatch);
  if (OnUnreadable)
  {
    const TMessageEvent handler = OnUnreadable;
    handler(this, lane, text);
  }
}

void THaeringCommunication::LaneSent(int lane, const QString &text)
{
  TMessageEvent handler;
  {
    // The handler is copied under the lock and called outside it, so it may call SetOnSend without
    // deadlocking on the non-recursive mutex.
    std::lock_guard lock(FSendEvent->Lock);
    handler = FSendEvent->Handler;
  }
  if (handler)
    handler(this, lane, text);
}
