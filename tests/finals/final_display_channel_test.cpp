// The display row's store against a real database: the server's time for
// a waiting countdown start, read in the storing transaction; the flag that
// survives a failed store; and the row the scoring links read.

#include "finals_fixture.h"

#include <QElapsedTimer>

#include "finals/final_display_channel.h"
#include "framework/exceptions.h"
#include "framework/sql_connection.h"
#include "framework/transaction_scope.h"

namespace final_display_channel_test
{

namespace
{

class FinalDisplayChannel : public FinalsTest
{
protected:
  // Milliseconds from the row's countdown start to the server's time now.
  qint64 MsBeforeServerTime(int display)
  {
    return Value(QStringLiteral("SELECT DATEDIFF(MILLISECOND, CounterStartTime, CURRENT_TIMESTAMP) FROM "
                                "FinalDisplays WHERE FinalDisplayID = %1")
                     .arg(display))
        .toLongLong();
  }

  TDateTime StoredStart(int display)
  {
    TFinalDisplayBO row;
    row.SetFinalDisplayID(display);
    EXPECT_TRUE(Load(row));
    return row.GetCounterStartTime();
  }

  // Waits, with a bound, until the server's clock has passed the time.
  void WaitForServerPast(TDateTime time)
  {
    QElapsedTimer clock;
    clock.start();
    for (;;)
    {
      TDateTime now = 0;
      Action([&](TFwCustomSQLTransaction &t) { now = ReadServerTime(t); });
      if (now > time)
        return;
      ASSERT_LT(clock.elapsed(), 5000) << "the server's clock stands still";
    }
  }

  bool Store(TFinalDisplayBO &display, int secondsBefore = 0)
  {
    return StoreFinalDisplay(VnDatabase().GetConnection(), display, secondsBefore);
  }
  using FinalsTest::Store;

  static constexpr double KHour = 1.0 / 24.0;
};

TEST_F(FinalDisplayChannel, AWaitingStartTakesTheServersTime)
{
  TFinalDisplayBO display;
  display.SetFinalDisplayID(NewDisplay());
  ASSERT_TRUE(Load(display));
  EXPECT_EQ(display.GetCounterStartTime(), 0.0);
  EXPECT_EQ(display.GetDisplayType(), fdtNone);
  EXPECT_EQ(display.GetShotNumber(), 1);
  EXPECT_EQ(display.GetCountdownDuration(), 50);

  // Nothing changed: no store.
  EXPECT_FALSE(Store(display));

  // This workstation's clock is an hour off; the server's time counts.
  display.SetCounterStartTime(Now() + KHour);
  display.SetCounterStartPending(true);
  EXPECT_TRUE(Store(display));
  EXPECT_FALSE(display.GetCounterStartPending());
  EXPECT_FALSE(display.IsModified());
  const qint64 ms = MsBeforeServerTime(display.GetFinalDisplayID());
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 10000);
  EXPECT_EQ(StoredStart(display.GetFinalDisplayID()), display.GetCounterStartTime());

  // A start that is the same as the stored one in every column still
  // stores, with the server's time of this store.
  const TDateTime first = display.GetCounterStartTime();
  WaitForServerPast(first);
  display.SetCounterStartPending(true);
  EXPECT_TRUE(Store(display));
  EXPECT_GT(StoredStart(display.GetFinalDisplayID()), first);

  // A stop lies the length plus a minute before the server's time.
  display.SetCounterStartTime(Now() - KHour);
  display.SetCounterStartPending(true);
  EXPECT_TRUE(Store(display, 660));
  const qint64 stopped = MsBeforeServerTime(display.GetFinalDisplayID());
  EXPECT_GE(stopped, 660000);
  EXPECT_LT(stopped, 670000);

  // Without the flag the time stored is the one set.
  const TDateTime fixed = EncodeDateTime(2026, 3, 7, 10, 0, 0, 0);
  display.SetCounterStartTime(fixed);
  EXPECT_TRUE(Store(display));
  EXPECT_EQ(StoredStart(display.GetFinalDisplayID()), fixed);
}

// A failed store rolls back and raises; the flag stays set, so the next
// store of the row takes the server's time after all.
TEST_F(FinalDisplayChannel, TheFlagSurvivesAFailedStore)
{
  Exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'Schot 42 geweigerd'"));
  Exec(QStringLiteral("CREATE TRIGGER FinalDisplays_Refuse FOR FinalDisplays BEFORE UPDATE AS BEGIN "
                      "IF (NEW.ShotNumber = 42) THEN EXCEPTION E_REFUSED; END"));
  TFinalDisplayBO display;
  display.SetFinalDisplayID(NewDisplay());
  ASSERT_TRUE(Load(display));
  display.SetShotNumber(42);
  display.SetCounterStartTime(Now() + KHour);
  display.SetCounterStartPending(true);
  try
  {
    Store(display);
    FAIL() << "the store went through";
  }
  catch (const Exception &e)
  {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Schot 42 geweigerd"))) << e.Message().toStdString();
  }
  EXPECT_TRUE(display.GetCounterStartPending());
  EXPECT_EQ(StoredStart(display.GetFinalDisplayID()), 0.0);
  EXPECT_EQ(Value(QStringLiteral("SELECT ShotNumber FROM FinalDisplays WHERE FinalDisplayID = %1")
                      .arg(display.GetFinalDisplayID()))
                .toInt(),
            1);

  display.SetShotNumber(43);
  display.SetCounterStartTime(Now() + KHour);
  EXPECT_TRUE(Store(display));
  EXPECT_FALSE(display.GetCounterStartPending());
  const qint64 ms = MsBeforeServerTime(display.GetFinalDisplayID());
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 10000);
}

// The scoring links read, for a final, the display whose countdown started
// last.
TEST_F(FinalDisplayChannel, LinksReadTheDisplayStartedLast)
{
  const int final = NewFinal(5, 8, 24);
  const int other = NewFinal(5, 8, 24);
  TLastStartedFinalDisplay found;
  Action([&](TFwCustomSQLTransaction &t) { EXPECT_FALSE(ReadLastStartedFinalDisplay(t, final, found)); });

  TFinalDisplayBO displays[3];
  const int types[] = {fdtShootOff, fdtVisuals, fdtResultList};
  for (int i = 0; i < 3; ++i)
  {
    displays[i].SetFinalDisplayID(NewDisplay(QStringLiteral("Scherm %1").arg(i + 1)));
    ASSERT_TRUE(Load(displays[i]));
    displays[i].SetFinalID(i < 2 ? final : other);
    displays[i].SetDisplayType(static_cast<TFinalDisplayType>(types[i]));
    displays[i].SetShotNumber(11 + i);
  }
  const auto start = [&](int i)
  {
    displays[i].SetCounterStartPending(true);
    Store(displays[i]);
    WaitForServerPast(displays[i].GetCounterStartTime());
  };
  const auto last = [&](int finalID)
  {
    TLastStartedFinalDisplay display;
    Action([&](TFwCustomSQLTransaction &t)
           { EXPECT_TRUE(ReadLastStartedFinalDisplay(t, finalID, display)); });
    return display;
  };
  start(0);
  start(1);
  start(2);
  TLastStartedFinalDisplay display = last(final);
  EXPECT_EQ(display.FinalDisplayID, displays[1].GetFinalDisplayID());
  EXPECT_EQ(display.DisplayType, fdtVisuals);
  EXPECT_EQ(display.ShotNumber, 12);
  start(0);
  display = last(final);
  EXPECT_EQ(display.FinalDisplayID, displays[0].GetFinalDisplayID());
  EXPECT_EQ(display.DisplayType, fdtShootOff);
  EXPECT_EQ(display.ShotNumber, 11);
  EXPECT_EQ(last(other).FinalDisplayID, displays[2].GetFinalDisplayID());
}

} // namespace

} // namespace final_display_channel_test
