// What a lane-link manager gets from its base: the lane commands by lane
// number, shot and total messages read into their events, lane errors in the
// communication log and on OnLog, and the end of the lanes it let go of.

#include "links/haering_link_item.h"
#include "links/lane_link_manager.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace lane_link_manager_test
{

namespace
{
// A lane without a thread that writes down what it is told.
struct TFakeLane
{
  // Holds the list by reference. The manager passes its own Log, so all lanes of one manager
  // append to a single list that shows the order of calls across lanes.
  explicit TFakeLane(QStringList &log, int number) : Log(log), Number(number) {}

  void SendStart() { Log << QStringLiteral("%1 start").arg(Number); }
  void SendHalt() { Log << QStringLiteral("%1 halt").arg(Number); }
  void SendEnd() { Log << QStringLiteral("%1 end").arg(Number); }
  void SendUnlock() { Log << QStringLiteral("%1 unlock").arg(Number); }
  void SendMatch() { Log << QStringLiteral("%1 match").arg(Number); }
  void SendSighters() { Log << QStringLiteral("%1 sighters").arg(Number); }
  void SendBlockOff() { Log << QStringLiteral("%1 block off").arg(Number); }
  void SendFinalMode() { Log << QStringLiteral("%1 final").arg(Number); }
  void SendQualificationMode() { Log << QStringLiteral("%1 qualification").arg(Number); }
  void SendPosition(int position) { Log << QStringLiteral("%1 position %2").arg(Number).arg(position); }
  void SendSetup(const THaeringLinkItem &item)
  {
    Log << QStringLiteral("%1 setup %2").arg(Number).arg(item.Name);
  }
  void ClearSendQueue() { Log << QStringLiteral("%1 clear").arg(Number); }

  // SetActive, ClearEvents and Terminate are what the base calls on a lane that is let go; the
  // last test expects them in that order.
  void SetActive(bool value) { Log << QStringLiteral("%1 active %2").arg(Number).arg(value ? 1 : 0); }
  void ClearEvents() { Log << QStringLiteral("%1 events cleared").arg(Number); }
  void Terminate() { Log << QStringLiteral("%1 terminate").arg(Number); }
  // Done is set by a test. A lane that reports Finished is not waited for when the manager ends
  // its lanes.
  bool Finished() const { return Done; }
  // Always false, so no lane is ever in a hand-over.
  bool InHandOver() const { return false; }
  void WaitFor() { Log << QStringLiteral("%1 waited for").arg(Number); }
  void Detach() {}

  QStringList &Log;
  int Number;
  bool Done = false;
};

// The manager names itself as the first template argument and the fake lane as the second, so the
// base calls the lane members above.
class TFakeManager : public TLaneLinkManager<TFakeManager, TFakeLane>
{
public:
  // The clock always returns one fixed moment, so anything the base stamps with time is the same
  // on every run.
  explicit TFakeManager(const QString &logFile)
      : TLaneLinkManager(logFile, [] { return QDateTime(QDate(2024, 2, 1), QTime(9, 5, 30)); })
  {
  }
  // Ends the lanes on destruction, so lanes that were let go but are unfinished are waited for
  // here too.
  ~TFakeManager() { EndLanes(); }

  // Searches only the lanes still held; returns nullptr for a number never added or already let
  // go.
  TFakeLane *Lanes(int number) const
  {
    for (const auto &lane : FLanes)
      if (lane->Number == number)
        return lane.get();
    return nullptr;
  }
  // New lanes share the manager's Log. The returned reference lets a test set Done right after
  // adding.
  TFakeLane &Add(int number) { return *FLanes.emplace_back(std::make_shared<TFakeLane>(Log, number)); }
  void Let(int number)
  {
    const auto found = std::find_if(FLanes.begin(), FLanes.end(),
                                    [number](const auto &lane) { return lane->Number == number; });
    // The lane is copied out before erase, so it stays alive for EndLane, and for the base to wait
    // on later.
    const std::shared_ptr<TFakeLane> lane = *found;
    FLanes.erase(found);
    EndLane(lane);
  }
  // Read, Error and End pass straight to members of the base so the tests can call them.
  bool Read(int lane, int kind, const QString &text) { return RaiseReading(lane, kind, text); }
  void Error(const QString &text) { LogLaneError(text); }
  void End() { EndLanes(); }

  QStringList Log;

private:
  std::vector<std::shared_ptr<TFakeLane>> FLanes;
};

// Returns the whole file as UTF-8, or an empty string when it cannot be opened.
QString ReadAll(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// Both lanes 3 and 7 exist, so each expected line also shows the command did not reach the other
// lane.
TEST(LaneLinkManagerTest, CommandsReachTheLaneOfThatNumberOnly)
{
  QTemporaryDir dir;
  TFakeManager manager(dir.filePath(QStringLiteral("Comm.log")));
  manager.Add(3);
  manager.Add(7);
  THaeringLinkItem item;
  item.Name = QStringLiteral("Jansen");
  manager.SendStart(7);
  manager.SendHalt(3);
  manager.SendEnd(7);
  manager.SendUnlock(7);
  manager.SendMatch(7);
  manager.SendSighters(7);
  manager.SendBlockOff(7);
  manager.SendFinalMode(7);
  manager.SendQualificationMode(7);
  manager.SendPosition(3, 12);
  manager.SendSetup(7, item);
  manager.ClearSendQueue(3);
  // No lane 5: nothing happens.
  manager.SendStart(5);
  manager.SendSetup(5, item);
  // The calls appear in the order they were made, each prefixed by the lane that got it.
  EXPECT_EQ(manager.Log,
            QStringList({"7 start", "3 halt", "7 end", "7 unlock", "7 match", "7 sighters", "7 block off",
                         "7 final", "7 qualification", "3 position 12", "7 setup Jansen", "3 clear"}));
}

TEST(LaneLinkManagerTest, ShotsAndTotalsAreReadIntoTheirEvents)
{
  QTemporaryDir dir;
  TFakeManager manager(dir.filePath(QStringLiteral("Comm.log")));
  QStringList seen;
  // Every argument goes into one line, so a single string comparison checks them all; isMatch
  // becomes 1 or 0.
  manager.OnShot = [&](TFakeManager *sender, int lane, int shotNumber, double value, double x, double y,
                       int time, bool isMatch)
  {
    EXPECT_EQ(sender, &manager);
    seen << QStringLiteral("shot %1 %2 %3 %4 %5 %6 %7")
                .arg(lane)
                .arg(shotNumber)
                .arg(value)
                .arg(x)
                .arg(y)
                .arg(time)
                .arg(isMatch ? 1 : 0);
  };
  manager.OnTotal = [&](TFakeManager *, int lane, double total)
  { seen << QStringLiteral("total %1 %2").arg(lane).arg(total); };

  // Read is what the manager's Read must return; Seen is the one event line expected, or nullptr
  // for no event.
  struct TCase
  {
    int Kind;
    const char *Text;
    bool Read;
    const char *Seen;
  };
  // Each message kind appears once whole and once a field short. The whole one fires its event;
  // the short one returns false and fires nothing.
  const TCase cases[] = {
      {20, "20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0;0", true, "shot 2 5 10.4 -2.5 -1.25 37 1"},
      {20, "20;0;0;0;0;Match;0;5;10.4;0;-250;125;0;0;0;37;0;0;0", false, nullptr},
      {22, "22;0;0;0;0;0;98,7;0;0;0;0;0", true, "total 2 98.7"},
      {22, "22;0;0;0;0;0;98,7;0;0;0;0", false, nullptr},
      // Other messages are nothing to read, and not unreadable.
      {13, "13 - Starten", true, nullptr},
  };
  for (const TCase &c : cases)
  {
    // Cleared per case, so an event left over from an earlier case cannot pass.
    seen.clear();
    EXPECT_EQ(manager.Read(2, c.Kind, QString::fromLatin1(c.Text)), c.Read) << c.Text;
    EXPECT_EQ(seen, c.Seen ? QStringList{QString::fromLatin1(c.Seen)} : QStringList()) << c.Text;
  }
}

TEST(LaneLinkManagerTest, LaneErrorsGoToTheLogAndToOnLog)
{
  QTemporaryDir dir;
  const QString logFile = dir.filePath(QStringLiteral("Comm.log"));
  TFakeManager manager(logFile);
  // The constructor's file name comes back unchanged.
  EXPECT_EQ(manager.LogFileName(), logFile);
  QStringList logged;
  manager.OnLog = [&](TFakeManager *, const QString &text) { logged << text; };
  manager.Error(QStringLiteral("Lane 2: Write error"));
  EXPECT_EQ(logged, QStringList{"Lane 2: Write error"});
  // The file is read right after the call, so the line is on disk by the time Error returns.
  EXPECT_TRUE(ReadAll(logFile).contains(QStringLiteral("Lane 2: Write error")));
}

TEST(LaneLinkManagerTest, LanesLetGoAreToldToEndAndWaitedForAtTheEnd)
{
  QTemporaryDir dir;
  TFakeManager manager(dir.filePath(QStringLiteral("Comm.log")));
  manager.Add(1);
  // Lane 2 is marked finished before it is let go; lane 1 stays unfinished.
  manager.Add(2).Done = true;
  manager.Let(2);
  manager.Let(1);
  // Each Let switches the lane off, clears its events and tells it to terminate, with no wait.
  EXPECT_EQ(manager.Log, QStringList({"2 active 0", "2 events cleared", "2 terminate", "1 active 0",
                                      "1 events cleared", "1 terminate"}));
  // Let removed lane 1 from FLanes, yet End still waits for it, so the base keeps the lanes it let
  // go until they are waited for.
  EXPECT_EQ(manager.Lanes(1), nullptr);
  // Lane 2 had ended when lane 1 was let go: only lane 1 is waited for.
  manager.Log.clear();
  manager.End();
  EXPECT_EQ(manager.Log, QStringList{"1 waited for"});
}

} // namespace lane_link_manager_test
