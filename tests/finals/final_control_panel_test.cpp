// The final control panel against a Firebird server on loopback: every
// change of a control is one store of the display row, which a second
// connection sees after the commit; the shot steps and duration presets;
// Start and Stop in the server's time; linked panels; a failed store.

#include "finals_fixture.h"

#include "support/event_handlers.h"
#include "support/firebird_test_server.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "finals/final_display_channel.h"
#include "finals/ui/final_control_panel_form.h"
#include "framework/exceptions.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/uib_connection.h"

namespace final_control_panel_test
{

namespace
{

// Fixture that runs each test against a Firebird server started once for the suite. The program's
// own connection stores through the panel, and a second connection, FObserver, reads what another
// workstation would see after each commit.
class FinalControlPanel : public FinalsTest
{
protected:
  static void SetUpTestSuite()
  {
    // The server is shared by every test of the suite. A failed start is kept as a message instead
    // of being thrown, so each test then fails in SetUp with that message.
    Server = new TFirebirdTestServer;
    try
    {
      Server->Start();
    }
    catch (const Exception &e)
    {
      ServerError = e.Message();
    }
  }

  static void TearDownTestSuite()
  {
    // Deletes the shared server after the last test and resets the pointer, so no later test finds
    // a dangling object.
    delete Server;
    Server = nullptr;
  }

  QString WriteIni(const QString &databasePath) override
  {
    // Points the program's ini at the test server: the UIB layer, the server's user, password and
    // name, and the database path the base fixture chose.
    return WriteProgramIni(
        QStringLiteral("[General]\r\n\r\n[Database]\r\nLayerName=UIB\r\nUserName=%1\r\n"
                       "Password=%2\r\nCharacterset=NONE\r\nDatabaseName=%3\r\n"
                       "ServerName=%4\r\n")
            .arg(Server->UserName(), Server->Password(), databasePath, Server->ServerName()));
  }

  void SetUp() override
  {
    // Checked before FinalsTest::SetUp, which writes the ini through WriteIni and so needs a
    // running server.
    ASSERT_TRUE(ServerError.isEmpty()) << ServerError.toStdString();
    FinalsTest::SetUp();
    // The observer opens its own connection to the same database, so its reads see only the
    // panel's committed work.
    FObserver = std::make_unique<TFwUIBConnection>();
    FObserver->SetUserName(Server->UserName());
    FObserver->SetPassword(Server->Password());
    FObserver->SetCharacterSet(QStringLiteral("NONE"));
    FObserver->SetServerName(Server->ServerName());
    FObserver->SetDatabaseName(DatabasePath());
    ASSERT_TRUE(FObserver->Open());
  }

  void TearDown() override
  {
    // A panel takes its own pop-ups with it: collect the panels first.
    QList<QPointer<TfrmFinalControlPanel>> panels;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *panel = qobject_cast<TfrmFinalControlPanel *>(widget))
        panels << panel;
    for (const QPointer<TfrmFinalControlPanel> &panel : panels)
      delete panel.data();
    // The observer's connection is closed before the base teardown runs.
    FObserver.reset();
    FinalsTest::TearDown();
  }

  // What another workstation reads: the first column of the first row, in
  // a read-committed transaction of its own.
  QVariant Observed(const QString &sql)
  {
    // The transaction is read-only and committed right after the read, so each call sees what was
    // committed at that moment. An empty result gives a null QVariant.
    const auto transaction = FObserver->CreateTransaction();
    transaction->SetIsolationLevel(0);
    transaction->SetReadOnly(true);
    transaction->Start();
    QVariant value;
    const std::unique_ptr<TFwQuery> query = transaction->CreateQuery(sql);
    query->Open();
    if (!query->Eof())
      value = query->AsVariant(query->GetFieldName(0));
    query->Close();
    transaction->Commit();
    return value;
  }

  QString ObservedRow(int display, const QString &columns)
  {
    // Several columns are joined with '/' in the callers' SQL, so a whole row is compared as one
    // string.
    return Observed(QStringLiteral("SELECT %1 FROM FinalDisplays WHERE FinalDisplayID = %2")
                        .arg(columns)
                        .arg(display))
        .toString();
  }

  qint64 MsBeforeServerTime(int display)
  {
    // Milliseconds from the stored counter start to the server's current time; the value is
    // positive when the start lies in the server's past.
    return Observed(QStringLiteral("SELECT DATEDIFF(MILLISECOND, CounterStartTime, CURRENT_TIMESTAMP) FROM "
                                   "FinalDisplays WHERE FinalDisplayID = %1")
                        .arg(display))
        .toLongLong();
  }

  TDateTime ObservedStart(int display)
  {
    // Reads the start as a date-time in a transaction of its own.
    const auto transaction = FObserver->CreateTransaction();
    transaction->Start();
    const std::unique_ptr<TFwQuery> query = transaction->CreateQuery(
        QStringLiteral("SELECT CounterStartTime FROM FinalDisplays WHERE FinalDisplayID = %1").arg(display));
    query->Open();
    const TDateTime value = query->AsDateTime(QStringLiteral("CounterStartTime"));
    query->Close();
    transaction->Commit();
    return value;
  }

  void WaitForServerPast(TDateTime time)
  {
    // Polls the server's time through the program's connection until it is strictly past the given
    // time, so that a following Start stores a later start. The test fails if five seconds pass
    // first.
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

  // A panel on a new display row for a new final of that type.
  TfrmFinalControlPanel *OpenOn(int type, int participants, int *displayID = nullptr, int *finalID = nullptr)
  {
    // Each call makes a new final and a new display row; the optional pointers hand their IDs back
    // to the test.
    const int final = NewFinal(type, participants, 24);
    const int display = NewDisplay();
    if (displayID)
      *displayID = display;
    if (finalID)
      *finalID = final;
    return TfrmFinalControlPanel::OpenPanel(display, final, participants);
  }

  static void SetText(QLineEdit *edit, const QString &text)
  {
    // The change runs inside RunAsEvent, and the panel's handlers then store the row.
    RunAsEvent(*edit, [edit, text] { edit->setText(text); });
  }

  static void SetDuration(TfrmFinalControlPanel &panel, const QString &text)
  {
    QComboBox *box = panel.cbCountdownDuration();
    // Sets the editable text of the duration box, not one of its preset items.
    RunAsEvent(*box, [box, text] { box->setEditText(text); });
  }

  static void Click(TfrmFinalControlPanel &panel, const char *name)
  {
    // Looks the button up by object name; a renamed control makes findChild return null.
    ClickAsEvent(*panel.findChild<QAbstractButton *>(QLatin1String(name)));
  }

  static void Key(QWidget *widget, int key)
  {
    RunAsEvent(*widget,
               [widget, key]
               {
                 // A key press that carries no text, so only the key code counts, as the arrow
                 // keys need.
                 QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                 QApplication::sendEvent(widget, &press);
               });
  }

  static QStringList Items(const QComboBox *combo)
  {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
      items << combo->itemText(i);
    return items;
  }

  // Shared by all tests of the suite; inline static needs no definition elsewhere.
  static inline TFirebirdTestServer *Server = nullptr;
  static inline QString ServerError;
  std::unique_ptr<TFwUIBConnection> FObserver;
};

TEST_F(FinalControlPanel, OpensOnTheRowAndPointsItAtTheFinal)
{
  // Panels are counted relative to the start, because other panels may already be open.
  const int before = FinalControlPanels().Count();
  int display = 0;
  int final = 0;
  QPointer<TfrmFinalControlPanel> panel = OpenOn(4, 8, &display, &final);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(FinalControlPanels().Contains(panel));
  EXPECT_EQ(FinalControlPanels().Count(), before + 1);
  // Opening stores the final's ID in the display row, and the observer sees it at once.
  EXPECT_EQ(ObservedRow(display, QStringLiteral("FinalID")).toInt(), final);

  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Finale weergave paneel Scherm 1"));
  EXPECT_EQ(panel->DisplayTypeButton(fdtNone)->text(), QStringLiteral("Geen"));
  EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("lblParticipant"))->text(),
            QStringLiteral("Deelnemer"));
  EXPECT_EQ(panel->btnStart()->text(), QStringLiteral("Start"));
  EXPECT_TRUE(panel->DisplayTypeButton(fdtNone)->isChecked());
  EXPECT_EQ(panel->seFinalNumber()->minimum(), 1);
  EXPECT_EQ(panel->seFinalNumber()->maximum(), 8);
  EXPECT_EQ(panel->edShotNumber()->text(), QStringLiteral("1"));
  EXPECT_EQ(panel->edShootOffNumber()->text(), QStringLiteral("1"));
  // The duration presets of the box; 50 is the current one.
  EXPECT_EQ(Items(panel->cbCountdownDuration()), (QStringList{"50", "120", "150", "180", "300", "480"}));
  EXPECT_EQ(panel->cbCountdownDuration()->currentText(), QStringLiteral("50"));
  // Nothing but the final was stored on opening.
  EXPECT_EQ(
      ObservedRow(display, QStringLiteral("DisplayType || '/' || FinalNumber || '/' || ShotNumber || '/' || "
                                          "CountdownDuration || '/' || ShowCounter")),
      QStringLiteral("0/0/1/50/0"));
  // The enabling rules of "nothing" without a counter.
  EXPECT_FALSE(panel->seFinalNumber()->isEnabled());
  EXPECT_FALSE(panel->cbAutoLoop()->isEnabled());
  EXPECT_FALSE(panel->edShootOffNumber()->isEnabled());
  EXPECT_FALSE(panel->btnStart()->isEnabled());
  EXPECT_FALSE(panel->btnStop()->isEnabled());

  // A display type that another program wrote shows as nothing, and stays
  // until the operator changes something.
  const int foreign = NewDisplay(QStringLiteral("Scherm 2"));
  Exec(QStringLiteral("UPDATE FinalDisplays SET DisplayType = 7 WHERE FinalDisplayID = %1").arg(foreign));
  TfrmFinalControlPanel *other = TfrmFinalControlPanel::OpenPanel(foreign, final, 8);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->DisplayTypeButton(fdtNone)->isChecked());
  EXPECT_EQ(ObservedRow(foreign, QStringLiteral("DisplayType")).toInt(), 7);
  // The first change from the panel stores display type 0 together with the clicked button's zoom
  // type.
  Click(*other, "rbAllParticipants");
  EXPECT_EQ(ObservedRow(foreign, QStringLiteral("DisplayType || '/' || ZoomType")), QStringLiteral("0/1"));
  delete other;

  // The close button schedules the panel's deletion. Flushing the deferred deletes carries it out,
  // the QPointer goes null and the panel leaves the list of open panels.
  Click(*panel, "btnClose");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(panel);
  EXPECT_EQ(FinalControlPanels().Count(), before);

  // A display that is not there opens nothing and leaves nothing behind.
  EXPECT_EQ(TfrmFinalControlPanel::OpenPanel(0, final, 8), nullptr);
  EXPECT_EQ(TfrmFinalControlPanel::OpenPanel(-3, final, 8), nullptr);
  EXPECT_EQ(TfrmFinalControlPanel::OpenPanel(display + 100, final, 8), nullptr);
  EXPECT_EQ(FinalControlPanels().Count(), before);
  EXPECT_EQ(Count(QStringLiteral("FROM FinalDisplays")), 2);
}

// Each control change is one store, and only when a column changed; the
// other workstation sees it once committed.
TEST_F(FinalControlPanel, EveryChangeIsStoredAtOnce)
{
  // A generator and an after-update trigger count every UPDATE of a display row. GEN_ID with step
  // 0 reads the count without changing it.
  Exec(QStringLiteral("CREATE GENERATOR G_DISPLAY_STORES"));
  Exec(QStringLiteral("CREATE TRIGGER FinalDisplays_Count FOR FinalDisplays AFTER UPDATE AS "
                      "DECLARE n BIGINT; BEGIN n = GEN_ID(G_DISPLAY_STORES, 1); END"));
  int display = 0;
  TfrmFinalControlPanel *panel = OpenOn(5, 8, &display);
  ASSERT_TRUE(panel);
  const auto stores = [this]
  { return Observed(QStringLiteral("SELECT GEN_ID(G_DISPLAY_STORES, 0) FROM RDB$DATABASE")).toInt(); };
  const int opened = stores();
  EXPECT_EQ(opened, 1); // pointing the row at the final

  const QString columns =
      QStringLiteral("DisplayType || '/' || FinalNumber || '/' || ZoomType || '/' || "
                     "ShowCounter || '/' || CountdownDuration || '/' || ShotNumber || '/' || "
                     "ShootOffNumber");
  // Each step acts as the user, then checks the observed row and the number of stores; 0 means the
  // action changed no column, so nothing was written. The rows show that sighters sets type 1,
  // final number 1 and duration 300, shoot-off sets type 4 and duration 50, an empty duration
  // keeps 75, the shoot-off down button stops at 0, and up from 99 gives 0.
  const struct
  {
    const char *step;
    std::function<void()> action;
    const char *row;
    int stored;
  } steps[] = {
      {"sighters", [&] { Click(*panel, "rbSighters"); }, "1/1/0/0/300/1/1", 1},
      {"sighters again", [&] { Click(*panel, "rbSighters"); }, "1/1/0/0/300/1/1", 0},
      {"finalist 3",
       [&] { RunAsEvent(*panel->seFinalNumber(), [panel] { panel->seFinalNumber()->setValue(3); }); },
       "1/3/0/0/300/1/1", 1},
      {"zoom", [&] { Click(*panel, "rbAllParticipants"); }, "1/3/1/0/300/1/1", 1},
      {"counter", [&] { Click(*panel, "cbShowCounter"); }, "1/3/1/1/300/1/1", 1},
      {"duration 75", [&] { SetDuration(*panel, QStringLiteral("75")); }, "1/3/1/1/75/1/1", 1},
      {"duration empty", [&] { SetDuration(*panel, QString()); }, "1/3/1/1/75/1/1", 0},
      {"shot 7", [&] { SetText(panel->edShotNumber(), QStringLiteral("7")); }, "1/3/1/1/75/7/1", 1},
      {"shoot-off", [&] { Click(*panel, "rbShootOff"); }, "4/3/1/1/50/7/1", 1},
      {"shoot-off up", [&] { Click(*panel, "btnShootOffNumberUp"); }, "4/3/1/1/50/7/2", 1},
      {"shoot-off key down", [&] { Key(panel->edShootOffNumber(), Qt::Key_Down); }, "4/3/1/1/50/7/1", 1},
      {"shoot-off down to 0", [&] { Click(*panel, "btnShootOffNumberDown"); }, "4/3/1/1/50/7/0", 1},
      {"shoot-off stays at 0", [&] { Click(*panel, "btnShootOffNumberDown"); }, "4/3/1/1/50/7/0", 0},
      {"shoot-off 99 up", [&] { SetText(panel->edShootOffNumber(), QStringLiteral("99")); },
       "4/3/1/1/50/7/99", 1},
      {"shoot-off 99 to 0", [&] { Click(*panel, "btnShootOffNumberUp"); }, "4/3/1/1/50/7/0", 1},
  };
  // The count starts at the one store made on opening.
  int expected = opened;
  for (const auto &step : steps)
  {
    SCOPED_TRACE(step.step);
    step.action();
    expected += step.stored;
    EXPECT_EQ(ObservedRow(display, columns), QLatin1String(step.row));
    EXPECT_EQ(stores(), expected);
  }
  // No step may have shown an error message.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // The colours pass through the panel unchanged.
  EXPECT_EQ(ObservedRow(display, QStringLiteral("ShotColorMax || '/' || ShotColorBeforeMax || '/' || "
                                                "ShotColorNormal")),
            QStringLiteral("65280/16744448/33023"));
  // After shoot-off, Start and the shoot-off edit are enabled, while the final number stays
  // disabled.
  EXPECT_TRUE(panel->btnStart()->isEnabled());
  EXPECT_TRUE(panel->edShootOffNumber()->isEnabled());
  EXPECT_FALSE(panel->seFinalNumber()->isEnabled());
}

// The shot steps through the buttons and the arrow keys of the edit.
TEST_F(FinalControlPanel, ShotNumberSteps)
{
  int display4 = 0;
  int display3 = 0;
  // Two panels, one per final type, because the steps differ by type.
  TfrmFinalControlPanel *type4 = OpenOn(4, 8, &display4);
  TfrmFinalControlPanel *type3 = OpenOn(3, 8, &display3);
  ASSERT_TRUE(type4 && type3);
  // On type 4 the buttons step 3 up to 5, 35 up to 40 and 41 down to 40, while the up key from 40
  // gives 41 and the down key from 40 gives 35. On type 3 the buttons step 3 down to 2 and 3 up to
  // 6, the up key from 99 gives 0, and down from 0 stays at 0.
  const struct
  {
    int type;
    const char *from;
    const char *how; // a button, or "Up" / "Down" for the keys
    int to;
  } cases[] = {
      {4, "3", "btnShotNumberUp", 5},
      {4, "35", "btnShotNumberUp", 40},
      {4, "40", "Up", 41},
      {4, "41", "btnShotNumberDown", 40},
      {4, "40", "Down", 35},
      {3, "3", "btnShotNumberDown", 2},
      {3, "3", "btnShotNumberUp", 6},
      {3, "99", "Up", 0},
      {3, "0", "btnShotNumberDown", 0},
      {4, "x", "btnShotNumberUp", 0},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.from << " " << c.how);
    TfrmFinalControlPanel *panel = c.type == 4 ? type4 : type3;
    const int display = c.type == 4 ? display4 : display3;
    // The "x" case expects 41 rather than the table's 0, since the step starts from the stored 40.
    if (QLatin1String(c.from) == QLatin1String("x"))
    {
      // No number in the edit: the step starts from the row's shot (40 up).
      SetText(panel->edShotNumber(), QStringLiteral("40"));
      SetText(panel->edShotNumber(), QString());
      Click(*panel, c.how);
      EXPECT_EQ(panel->edShotNumber()->text(), QStringLiteral("41"));
      EXPECT_EQ(ObservedRow(display, QStringLiteral("ShotNumber")).toInt(), 41);
      continue;
    }
    // Setting the start text stores it too, so each step begins from a stored shot.
    SetText(panel->edShotNumber(), QLatin1String(c.from));
    if (QLatin1String(c.how) == QLatin1String("Up") || QLatin1String(c.how) == QLatin1String("Down"))
      Key(panel->edShotNumber(), QLatin1String(c.how) == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
    else
      Click(*panel, c.how);
    EXPECT_EQ(panel->edShotNumber()->text(), QString::number(c.to));
    // The observed row must agree with the edit after each step.
    EXPECT_EQ(ObservedRow(display, QStringLiteral("ShotNumber")).toInt(), c.to);
  }
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FinalControlPanel, DurationPresetsAndTyping)
{
  int display = 0;
  TfrmFinalControlPanel *panel = OpenOn(4, 8, &display);
  ASSERT_TRUE(panel);
  SetText(panel->edShotNumber(), QStringLiteral("20"));
  // With shot 20 the result list sets the preset 150. Changing the shot to 31 while the result
  // list is shown moves the duration to 250 and stores it.
  Click(*panel, "rbResultList");
  EXPECT_EQ(panel->cbCountdownDuration()->currentText(), QStringLiteral("150"));
  SetText(panel->edShotNumber(), QStringLiteral("31"));
  EXPECT_EQ(panel->cbCountdownDuration()->currentText(), QStringLiteral("250"));
  EXPECT_EQ(
      ObservedRow(display, QStringLiteral("DisplayType || '/' || ShotNumber || '/' || CountdownDuration")),
      QStringLiteral("2/31/250"));

  // The duration that each display type's button sets, compared both in the box and in the stored
  // row.
  const struct
  {
    const char *button;
    const char *duration;
  } presets[] = {{"rbVisuals", "250"},
                 {"rbNoDisplay", "180"},
                 {"rbSighters", "300"},
                 {"rbPresentation", "300"},
                 {"rbShootOff", "50"}};
  for (const auto &p : presets)
  {
    Click(*panel, p.button);
    EXPECT_EQ(panel->cbCountdownDuration()->currentText(), QLatin1String(p.duration)) << p.button;
    EXPECT_EQ(ObservedRow(display, QStringLiteral("CountdownDuration")), QLatin1String(p.duration))
        << p.button;
  }

  // The box and the edits take digits only.
  panel->activateWindow();
  QLineEdit *boxEdit = panel->cbCountdownDuration()->lineEdit();
  boxEdit->clear();
  for (QLineEdit *edit : {boxEdit, panel->edShotNumber()})
  {
    edit->clear();
    for (const QString &key :
         {QStringLiteral("4"), QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("5")})
    {
      // Key events carry text only. The letter and the blank are dropped, so typing "4", "a", " ",
      // "5" leaves "45".
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
      QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("45"));
  }
  // Typing stores as well: both the duration and the shot read 45.
  EXPECT_EQ(ObservedRow(display, QStringLiteral("CountdownDuration || '/' || ShotNumber")),
            QStringLiteral("45/45"));
}

// A mixed-team final shows its pairs: 10 finalists, positions 1 to 5; the
// participant loop steps through them.
TEST_F(FinalControlPanel, MixedTeamFinalRunsThroughItsPairs)
{
  int display = 0;
  // Type 6 with 10 finalists gives 5 positions, one per pair.
  TfrmFinalControlPanel *panel = OpenOn(6, 10, &display);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->MaxFinalNumber(), 5);
  EXPECT_EQ(panel->seFinalNumber()->minimum(), 1);
  EXPECT_EQ(panel->seFinalNumber()->maximum(), 5);

  // The presentation display enables the final number and the automatic loop. Checking the loop
  // starts its timer at 8000 ms.
  Click(*panel, "rbPresentation");
  EXPECT_TRUE(panel->seFinalNumber()->isEnabled());
  EXPECT_TRUE(panel->cbAutoLoop()->isEnabled());
  Click(*panel, "cbAutoLoop");
  EXPECT_TRUE(panel->tmrFinalNumberLoop()->isActive());
  EXPECT_EQ(panel->tmrFinalNumberLoop()->interval(), 8000);
  // From 4 the loop ticks to 5, wraps to 1, then goes to 2. The timer slot is called directly, so
  // the test does not wait eight seconds per step.
  RunAsEvent(*panel->seFinalNumber(), [panel] { panel->seFinalNumber()->setValue(4); });
  for (const int expected : {5, 1, 2})
  {
    RunAsEvent(*panel, [panel] { panel->tmrFinalNumberLoopTimer(); });
    EXPECT_EQ(ObservedRow(display, QStringLiteral("FinalNumber")).toInt(), expected);
    EXPECT_TRUE(panel->tmrFinalNumberLoop()->isActive());
  }
  // Unchecked, the loop makes its last step at the next tick.
  Click(*panel, "cbAutoLoop");
  // After unchecking, the next tick still steps from 2 to 3 and then stops the timer.
  RunAsEvent(*panel, [panel] { panel->tmrFinalNumberLoopTimer(); });
  EXPECT_FALSE(panel->tmrFinalNumberLoop()->isActive());
  EXPECT_EQ(ObservedRow(display, QStringLiteral("FinalNumber")).toInt(), 3);
}

// Start and Stop put the countdown start in the server's time, read in the
// storing transaction, whatever this workstation's clock says.
TEST_F(FinalControlPanel, StartAndStopUseTheServersTime)
{
  int display = 0;
  TfrmFinalControlPanel *panel = OpenOn(5, 8, &display);
  ASSERT_TRUE(panel);
  // The panel's clock runs one hour ahead (1/24 of a day); the stored start must still lie within
  // seconds of the server's time.
  panel->SetClock([] { return Now() + 1.0 / 24.0; });
  // The counter must be shown before Start is enabled.
  Click(*panel, "cbShowCounter");
  ASSERT_TRUE(panel->btnStart()->isEnabled());
  SetDuration(*panel, QStringLiteral("120"));

  Click(*panel, "btnStart");
  // A start between 0 and 10 seconds before the server's time shows it came from the server, not
  // from the clock an hour ahead.
  qint64 ms = MsBeforeServerTime(display);
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 10000);
  EXPECT_EQ(ObservedRow(display, QStringLiteral("CountdownDuration")).toInt(), 120);
  // A successful start leaves no start pending.
  EXPECT_FALSE(panel->Display().GetCounterStartPending());

  // A second start restarts from the server's time of its own store.
  const TDateTime first = ObservedStart(display);
  // Waits until the server's time is past the first start, so the restart must store a strictly
  // later time.
  WaitForServerPast(first);
  Click(*panel, "btnStart");
  const TDateTime second = ObservedStart(display);
  EXPECT_GT(second, first);
  EXPECT_LT(MsBeforeServerTime(display), 10000);

  // An empty box keeps the length and still restarts.
  WaitForServerPast(second);
  // With an empty box the row keeps duration 120.
  SetDuration(*panel, QString());
  Click(*panel, "btnStart");
  EXPECT_GT(ObservedStart(display), second);
  EXPECT_EQ(ObservedRow(display, QStringLiteral("CountdownDuration")).toInt(), 120);

  // Stop: the length plus a minute before the server's time, so every
  // monitor shows the countdown as ended.
  SetDuration(*panel, QStringLiteral("600"));
  // Stop stores the start 600 + 60 = 660 seconds before the server's time. The window up to 670000
  // ms allows for the time the store and the read take.
  Click(*panel, "btnStop");
  ms = MsBeforeServerTime(display);
  EXPECT_GE(ms, 660000);
  EXPECT_LT(ms, 670000);
  EXPECT_EQ(ObservedRow(display, QStringLiteral("CountdownDuration")).toInt(), 600);
  // Read back into local time, the stopped countdown has 0 seconds left.
  EXPECT_EQ(
      CountdownRemainingSeconds(600, LocalCounterStartTime(Now(), Now(), ObservedStart(display)), Now()), 0);
  // Stop with an empty box takes the row's length.
  SetDuration(*panel, QString());
  // With the box empty, Stop uses the stored 600, which gives the same 660-second offset.
  Click(*panel, "btnStop");
  ms = MsBeforeServerTime(display);
  EXPECT_GE(ms, 660000);
  EXPECT_LT(ms, 670000);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

// Two linked panels on two finals: one Start starts both rows with the same
// server time; the shoot-off shots, the finals and the presets stay each
// row's own. The links then read the row started last.
TEST_F(FinalControlPanel, LinkedPanelsStartTogether)
{
  int display1 = 0, display2 = 0, final1 = 0, final2 = 0;
  TfrmFinalControlPanel *panel1 = OpenOn(5, 8, &display1, &final1);
  TfrmFinalControlPanel *panel2 = OpenOn(4, 8, &display2, &final2);
  ASSERT_TRUE(panel1 && panel2);
  // Only the second row's shot preset changes, to 75, so the comparison below shows that presets
  // stay each row's own.
  Exec(QStringLiteral("UPDATE FinalDisplays SET CountdownDurationShot = 75 WHERE FinalDisplayID = %1")
           .arg(display2));
  for (TfrmFinalControlPanel *panel : {panel1, panel2})
    Click(*panel, "rbShootOff");
  SetText(panel1->edShootOffNumber(), QStringLiteral("3"));
  SetText(panel2->edShootOffNumber(), QStringLiteral("7"));
  // Both panels must be linked for a Start on one of them to reach the other.
  Click(*panel1, "cbLinked");
  Click(*panel2, "cbLinked");
  ASSERT_TRUE(panel1->Linked() && panel2->Linked());

  Click(*panel1, "cbShowCounter");
  SetDuration(*panel1, QStringLiteral("120"));
  SetText(panel1->edShotNumber(), QStringLiteral("12"));
  Click(*panel1, "btnStart");
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

  // Both rows must hold a single distinct start time, stored by the one Start.
  EXPECT_EQ(Observed(QStringLiteral("SELECT COUNT(DISTINCT CounterStartTime) FROM FinalDisplays WHERE "
                                    "FinalDisplayID IN (%1, %2)")
                         .arg(display1)
                         .arg(display2))
                .toInt(),
            1);
  EXPECT_LT(MsBeforeServerTime(display2), 10000);
  const QString shared =
      QStringLiteral("DisplayType || '/' || ShowCounter || '/' || CountdownDuration || '/' || "
                     "ShotNumber || '/' || ShootOffNumber || '/' || FinalID || '/' || "
                     "CountdownDurationShot");
  // Display type, counter, duration and shot are copied to the linked row. The shoot-off number (3
  // and 7), the final and the shot preset (50 and 75) stay each row's own.
  EXPECT_EQ(ObservedRow(display1, shared), QStringLiteral("4/1/120/12/3/%1/50").arg(final1));
  EXPECT_EQ(ObservedRow(display2, shared), QStringLiteral("4/1/120/12/7/%1/75").arg(final2));
  // The other panel shows what it got.
  EXPECT_TRUE(panel2->cbShowCounter()->isChecked());
  // The linked panel shows the values that were stored into its row.
  EXPECT_EQ(panel2->edShotNumber()->text(), QStringLiteral("12"));
  EXPECT_EQ(panel2->edShootOffNumber()->text(), QStringLiteral("7"));
  EXPECT_TRUE(panel2->btnStart()->isEnabled());

  // Unlinked, a panel drives its own row alone; a third display on the
  // first final started later is the one the links read.
  Click(*panel2, "cbLinked");
  SetText(panel1->edShotNumber(), QStringLiteral("13"));
  EXPECT_EQ(ObservedRow(display2, QStringLiteral("ShotNumber")).toInt(), 12);
  const int display3 = NewDisplay(QStringLiteral("Scherm 3"));
  TfrmFinalControlPanel *panel3 = TfrmFinalControlPanel::OpenPanel(display3, final1, 8);
  ASSERT_TRUE(panel3);
  // Waits past the first start, so the third display's start is the latest.
  WaitForServerPast(ObservedStart(display1));
  Click(*panel3, "cbShowCounter");
  Click(*panel3, "btnStart");
  // Read in the observer's own transaction: the last started display of the first final must be
  // the third.
  TLastStartedFinalDisplay last;
  const auto transaction = FObserver->CreateTransaction();
  transaction->Start();
  EXPECT_TRUE(ReadLastStartedFinalDisplay(*transaction, final1, last));
  transaction->Commit();
  EXPECT_EQ(last.FinalDisplayID, display3);
  // The third panel's start does not touch the unlinked row either.
  EXPECT_EQ(ObservedRow(display2, QStringLiteral("ShotNumber")).toInt(), 12);
}

// A failed store shows the database's error and leaves the panel open; a
// start that failed still takes the server's time with the next store.
TEST_F(FinalControlPanel, FailedStoreKeepsThePanelAndTheWaitingStart)
{
  // The exception and the before-update trigger make every store with shot 42 fail inside the
  // database with a known message.
  Exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'Schot 42 geweigerd'"));
  Exec(QStringLiteral("CREATE TRIGGER FinalDisplays_Refuse FOR FinalDisplays BEFORE UPDATE AS BEGIN "
                      "IF (NEW.ShotNumber = 42) THEN EXCEPTION E_REFUSED; END"));
  int display = 0;
  TfrmFinalControlPanel *panel = OpenOn(0, 8, &display);
  ASSERT_TRUE(panel);
  // The clock again runs an hour ahead, so the late start below can only match the server's time.
  panel->SetClock([] { return Now() + 1.0 / 24.0; });
  Click(*panel, "cbShowCounter");
  // The store of shot 42 fails. The message carries the database's text, and the panel stays
  // visible.
  SetText(panel->edShotNumber(), QStringLiteral("42"));
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("Schot 42 geweigerd"))) << Messages[0].toStdString();
  EXPECT_TRUE(panel->isVisible());

  // The panel still holds shot 42, so the Start store fails too. The start stays pending, the row
  // keeps shot 1 and the counter flag stored before, and no start time is stored.
  Click(*panel, "btnStart");
  EXPECT_EQ(Messages.size(), 2);
  EXPECT_TRUE(panel->Display().GetCounterStartPending());
  EXPECT_EQ(ObservedRow(display, QStringLiteral("ShotNumber || '/' || ShowCounter")), QStringLiteral("1/1"));
  EXPECT_EQ(ObservedStart(display), 0.0);

  // The next successful store, of shot 43, carries the pending start in the server's time and
  // clears the pending flag.
  SetText(panel->edShotNumber(), QStringLiteral("43"));
  EXPECT_EQ(Messages.size(), 2);
  EXPECT_FALSE(panel->Display().GetCounterStartPending());
  EXPECT_EQ(ObservedRow(display, QStringLiteral("ShotNumber")).toInt(), 43);
  const qint64 ms = MsBeforeServerTime(display);
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 10000);
}

} // namespace

} // namespace final_control_panel_test
