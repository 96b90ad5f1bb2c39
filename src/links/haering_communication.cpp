#include "links/haering_communication.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <mutex>

#include "app/folders.h"
#include "app/local_settings.h"
#include "links/link_hand_over.h"
#include "links/link_messages.h"

// What a running event handler may outlive the manager with: a handler on
// the main thread can close the lane-control window, and with it the manager.
struct THaeringCommunication::TShared
{
  std::recursive_mutex Dispatch;
  std::mutex Log;
  std::mutex SendEvent;
  TMessageEvent OnSend;
  std::atomic<bool> Alive{true};
};

QString THaeringCommunication::DefaultLogFileName()
{
  const QFileInfo program(QCoreApplication::applicationFilePath());
  const QString name = program.completeBaseName().isEmpty() ? program.fileName() : program.completeBaseName();
  return TProgramFileLocation::Default().WritePath(name + QStringLiteral("Comm.log"));
}

THaeringCommunication::THaeringCommunication(const QString &logFileName, TCvLogger::TClock logClock)
    : FShared(std::make_shared<TShared>()), FHandOver(TLinkHandOver::Create()),
      FLog(std::make_unique<TCvLogger>(logFileName.isEmpty() ? DefaultLogFileName() : logFileName,
                                       std::move(logClock)))
{
}

THaeringCommunication::~THaeringCommunication()
{
  DeactivateAll();
  SetLaneCount(0);
  // Releases lanes that wait for the main thread, which is busy here.
  FHandOver->Close();
  EndLaneThreads(FEnding);
  FShared->Alive = false;
}

const QString &THaeringCommunication::LogFileName() const
{
  return FLog->FileName();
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
  std::lock_guard lock(FShared->SendEvent);
  FShared->OnSend = std::move(handler);
}

void THaeringCommunication::ApplySettings(const THaeringControlSettings &settings)
{
  SetPath(settings.CommunicationPath);
  SetPollDelay(settings.ThreadPollDelay);
  SetLaneCount(std::max(settings.LanesTo, 0));
  DeactivateAll();
  for (int lane = std::max(settings.LanesFrom, 1); lane <= settings.LanesTo; ++lane)
    Lanes(lane)->SetActive(true);
}

void THaeringCommunication::SetLaneCount(int count)
{
  while (LaneCount() < count)
  {
    FLanes.push_back(THaeringLaneCommunication::Start(
        LaneCount() + 1, FPath, FPollDelay, FHandOver,
        [this](THaeringLaneCommunication &lane)
        {
          lane.SetClock(FClock);
          lane.SetPacer(FPacer);
          lane.SetExchangeTimeout(FExchangeTimeout);
          lane.SetOnMessage([this](THaeringLaneCommunication *, int number, const QString &text)
                            { LaneMessage(number, text); });
          lane.SetOnError([this](THaeringLaneCommunication *, const QString &text) { LaneError(text); });
          lane.SetOnUnreadable([this](THaeringLaneCommunication *, int number, const QString &text)
                               { LaneUnreadable(number, text); });
          lane.SetOnSent([this](THaeringLaneCommunication *, int number, const QString &text)
                         { LaneSent(number, text); });
        }));
  }
  while (LaneCount() > count)
  {
    auto lane = FLanes.back();
    FLanes.pop_back();
    EndLane(lane);
  }
}

void THaeringCommunication::EndLane(const std::shared_ptr<THaeringLaneCommunication> &lane)
{
  lane->SetActive(false);
  lane->ClearEvents();
  lane->Terminate();
  // Lanes that ended already are let go; the others are waited for when the manager goes.
  std::erase_if(FEnding, [](const auto &ending) { return ending->Finished(); });
  FEnding.push_back(lane);
}

THaeringLaneCommunication *THaeringCommunication::Lanes(int number) const
{
  if (number < 1 || number > LaneCount())
    return nullptr;
  return FLanes[static_cast<size_t>(number - 1)].get();
}

int THaeringCommunication::LanesWaiting() const
{
  return FHandOver->WaitingCount();
}

void THaeringCommunication::DeactivateAll()
{
  for (const auto &lane : FLanes)
    lane->SetActive(false);
}

#define VINTER_LANE_COMMAND(Name)                                                                            \
  void THaeringCommunication::Name(int lane)                                                                 \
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

void THaeringCommunication::SendPosition(int lane, int position)
{
  if (auto *thread = Lanes(lane))
    thread->SendPosition(position);
}

void THaeringCommunication::SendSetup(int lane, const THaeringLinkItem &item)
{
  if (auto *thread = Lanes(lane))
    thread->SendSetup(item);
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
  std::lock_guard lock(shared->Dispatch);
  if (OnMessage)
  {
    const TMessageEvent handler = OnMessage;
    handler(this, lane, text);
    if (!shared->Alive)
      return;
  }
  bool read = true;
  if (text.startsWith(QLatin1String("20")))
  {
    TLinkShot shot;
    read = ReadLinkShot(text, shot);
    if (read && OnShot)
    {
      const TShotEvent handler = OnShot;
      handler(this, lane, shot.ShotNumber, shot.Value, shot.X, shot.Y, shot.Time, shot.IsMatch);
    }
  }
  else if (text.startsWith(QLatin1String("22")))
  {
    double total = 0;
    read = ReadLinkTotal(text, total);
    if (read && OnTotal)
    {
      const TTotalEvent handler = OnTotal;
      handler(this, lane, total);
    }
  }
  if (!read)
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

void THaeringCommunication::LaneError(const QString &text)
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

void THaeringCommunication::LaneSent(int lane, const QString &text)
{
  TMessageEvent handler;
  {
    std::lock_guard lock(FShared->SendEvent);
    handler = FShared->OnSend;
  }
  if (handler)
    handler(this, lane, text);
}
