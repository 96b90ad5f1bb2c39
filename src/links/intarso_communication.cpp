#include "links/intarso_communication.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "links/haering_communication.h"
#include "links/intarso_settings.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

// What a running event handler may outlive the manager with: a handler on
// the main thread can close the lane-control window, and with it the manager.
struct TIntarsoCommunication::TShared
{
  std::recursive_mutex Dispatch;
  std::mutex Log;
  std::atomic<bool> Alive{true};
};

TIntarsoCommunication::TIntarsoCommunication(const QString &logFileName, TCvLogger::TClock logClock)
    : FShared(std::make_shared<TShared>()), FHandOver(TLinkHandOver::Create()),
      FLog(std::make_unique<TCvLogger>(logFileName.isEmpty() ? THaeringCommunication::DefaultLogFileName()
                                                             : logFileName,
                                       std::move(logClock)))
{
}

TIntarsoCommunication::~TIntarsoCommunication()
{
  DeactivateAll();
  TrimLanes(0);
  // Releases lanes that wait for the main thread, which is busy here.
  FHandOver->Close();
  EndLaneThreads(FEnding);
  FShared->Alive = false;
}

const QString &TIntarsoCommunication::LogFileName() const
{
  return FLog->FileName();
}

void TIntarsoCommunication::SetTimeouts(const TIntarsoTimeouts &timeouts)
{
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
                                              { LaneError(text); });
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
    LaneError(
        QStringLiteral("Lane %1: lane %1 of department %2 (%3) and lane %1 of department %4 (%5) share one "
                       "connection; only %5 is contacted")
            .arg(settings.Number)
            .arg(std::max(lane->DepartmentNumber, 0))
            .arg(lane->Thread->Host())
            .arg(std::max(settings.DepartmentNumber, 0))
            .arg(settings.IPAddress));
  }
  lane->DepartmentNumber = settings.DepartmentNumber;
  lane->Thread->SetHost(settings.IPAddress);
  lane->Thread->SetPort(settings.Port);
  return lane->Thread.get();
}

void TIntarsoCommunication::EndLane(const std::shared_ptr<TIntarsoLaneCommunication> &lane)
{
  lane->SetActive(false);
  lane->ClearEvents();
  lane->Terminate();
  // Lanes that ended already are let go; the others are waited for when the manager goes.
  std::erase_if(FEnding, [](const auto &ending) { return ending->Finished(); });
  FEnding.push_back(lane);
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
    const auto thread = it->Thread;
    it = FLanes.erase(it);
    EndLane(thread);
  }
}

void TIntarsoCommunication::TrimLanes(int count)
{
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

int TIntarsoCommunication::LanesWaiting() const
{
  return FHandOver->WaitingCount();
}

#define VINTER_LANE_COMMAND(Name)                                                                            \
  void TIntarsoCommunication::Name(int lane)                                                                 \
  {                                                                                                          \
    if (auto *thread = Lanes(lane))                                                                          \
      thread->Name();                                                                                        \
  }

VINTER_LANE_COMMAND(SendStart)
VINTER_LANE_COMMAND(SendHalt)
VINTER_LANE_COMMAND(SendEnd)
VINTER_LANE_COMMAND(SendUnlock)
VINTER_LANE_COMMAND(SendMatch)
VINTER_LANE_COMMAND(SendSighters)
VINTER_LANE_COMMAND(SendBlockOff)
VINTER_LANE_COMMAND(SendFinalMode)
VINTER_LANE_COMMAND(SendQualificationMode)
VINTER_LANE_COMMAND(ClearSendQueue)
#undef VINTER_LANE_COMMAND

void TIntarsoCommunication::SendPosition(int lane, int position)
{
  if (auto *thread = Lanes(lane))
    thread->SendPosition(position);
}

void TIntarsoCommunication::SendSetup(int lane, const THaeringLinkItem &item)
{
  if (auto *thread = Lanes(lane))
    thread->SendSetup(item);
}

void TIntarsoCommunication::SendText(int lane, int code, const QString &text)
{
  if (auto *thread = Lanes(lane))
    thread->SendText(code, text);
}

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
    if (!shared->Alive)
      return;
  }
  if (code != TIntarsoLaneCommunication::KCommandCode)
    return;
  bool ok = false;
  const int number = text.left(2).trimmed().toInt(&ok);
  if (!ok)
    return;
  bool read = true;
  if (number == 20)
  {
    TLinkShot shot;
    read = ReadLinkShot(text, shot);
    if (read && OnShot)
    {
      const TShotEvent handler = OnShot;
      handler(this, lane, shot.ShotNumber, shot.Value, shot.X, shot.Y, shot.Time, shot.IsMatch);
    }
  }
  else if (number == 22)
  {
    double total = 0;
    read = ReadLinkTotal(text, total);
    if (read && OnTotal)
    {
      const TTotalEvent handler = OnTotal;
      handler(this, lane, total);
    }
  }
  if (!read && OnUnreadable)
  {
    const TMessageEvent handler = OnUnreadable;
    handler(this, lane, text, code);
  }
}

void TIntarsoCommunication::LaneError(const QString &text)
{
  const auto shared = FShared;
  std::lock_guard lock(shared->Dispatch);
  {
    std::lock_guard logLock(shared->Log);
    FLog->WriteLine(text, true);
  }
  if (OnLog)
  {
    const TLogEvent handler = OnLog;
    handler(this, text);
  }
}
