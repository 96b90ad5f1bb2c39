// The settings dialogs of both links: the Häring control settings, the
// Intarso lanes with their lane and lane-range dialogs. They work on copies;
// the caller's settings change on OK only.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/registry.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "lane_links_fixture.h"
#include "links/intarso_settings.h"
#include "links/link_item_filling.h"
#include "links/link_registry_storage.h"
#include "links/ui/haering_control_settings_form.h"
#include "links/ui/intarso_control_settings_form.h"
#include "links/ui/intarso_lane_settings_form.h"
#include "links/ui/intarso_lane_settings_range_form.h"
#include "support/event_handlers.h"
#include "support/user_input.h"

namespace link_settings_forms_test
{

namespace
{
// Fixture that sends every message box to a handler that records the text and returns Answer, so
// tests can count messages and choose the reply. TearDown puts the previous handler back so later
// tests get the normal one.
class LinkSettingsDialogs : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
  }

  void TearDown() override { SetMessageBoxHandler(FPrevious); }

  // Lanes 1 to 5 at 192.168.0.11 to .15 and lane 7 at 192.168.0.17, port 4111.
  void FillLanes(TIntarsoControlSettings &settings)
  {
    for (const int number : {1, 2, 3, 4, 5, 7})
    {
      TIntarsoLaneSettings *lane = settings.Add();
      lane->Number = number;
      lane->IPAddress = QStringLiteral("192.168.0.%1").arg(10 + number);
      lane->Port = 4111;
    }
  }

  // Flattens each row to number@address:port from columns 0 to 2, so a whole lane list compares as
  // one string list.
  static QStringList Rows(const QTreeWidget &list)
  {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      rows << list.topLevelItem(i)->text(0) + QLatin1Char('@') + list.topLevelItem(i)->text(1) +
                  QLatin1Char(':') + list.topLevelItem(i)->text(2);
    return rows;
  }

  // Sets the current item without touching the selection (NoUpdate) and then selects the row. The
  // current item ends on the last listed row while all listed rows stay selected.
  static void SelectRows(QTreeWidget &list, std::initializer_list<int> rows)
  {
    list.clearSelection();
    for (const int row : rows)
    {
      list.setCurrentItem(list.topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
      list.topLevelItem(row)->setSelected(true);
    }
  }

  QTemporaryDir FDir;
  QStringList Messages;
  // Reply given to every message box; delete tests set it to mrNo or mrYes first.
  int Answer = mrOk;
  TMessageBoxHandler FPrevious;
};

QString IniIn(const QTemporaryDir &dir)
{
  return dir.filePath(QStringLiteral("Intarso.ini"));
}
} // namespace

// A blank From field and a poll delay of x keep the old values 3 and 2500, while the valid fields
// are taken. A fresh settings object shows 120 as its default shooting time.
TEST_F(LinkSettingsDialogs, HaeringSettingsKeepTheOldValueOfANonNumber)
{
  THaeringControlSettings settings;
  settings.CommunicationPath = FDir.path();
  settings.LanesFrom = 3;
  settings.LanesTo = 12;
  settings.ThreadPollDelay = 2500;
  const QString other = FDir.filePath(QStringLiteral("other"));
  ASSERT_TRUE(QDir().mkpath(other));
  // Set up before Execute so it can act on the dialog that Execute shows.
  AnswerLinkModal<TfrmHaeringControlSettings>(
      [&other](TfrmHaeringControlSettings &form)
      {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Haering control settings"));
        EXPECT_EQ(form.property("HelpKeyword").toString(), QStringLiteral("haeringcontrol"));
        EXPECT_EQ(form.edLanesFrom()->text(), QStringLiteral("3"));
        EXPECT_EQ(form.edDefaultShootingTime()->text(), QStringLiteral("120"));
        form.deControlDirectory()->setText(other);
        form.edLanesFrom()->clear();
        form.edLanesTo()->setText(QStringLiteral("16"));
        form.edThreadPollDelay()->setText(QStringLiteral("x"));
        form.edDefaultShootingTime()->setText(QStringLiteral("90"));
        form.btnOk()->click();
      });
  // OK makes Execute return true and writes the dialog's values into the settings passed in.
  ASSERT_TRUE(TfrmHaeringControlSettings::Execute(settings));
  EXPECT_EQ(settings.CommunicationPath, other);
  EXPECT_EQ(settings.LanesFrom, 3);
  EXPECT_EQ(settings.LanesTo, 16);
  EXPECT_EQ(settings.ThreadPollDelay, 2500);
  EXPECT_EQ(settings.DefaultShootingTime, 90);

  AnswerLinkModal<TfrmHaeringControlSettings>(
      [](TfrmHaeringControlSettings &form)
      {
        form.edLanesTo()->setText(QStringLiteral("1"));
        form.btnCancel()->click();
      });
  // Cancel makes Execute return false and keeps LanesTo at 16 as the OK run left it, not the 1
  // typed.
  EXPECT_FALSE(TfrmHaeringControlSettings::Execute(settings));
  EXPECT_EQ(settings.LanesTo, 16);
}

// The default shooting time lasts while the program runs: new links get it,
// and the next start has 120 again.
TEST_F(LinkSettingsDialogs, DefaultShootingTimeLastsUntilTheProgramRestarts)
{
  // A test-only key keeps these settings apart from those the program itself loads.
  const QString key = QStringLiteral("Software\\Corvane\\Vinter\\ShootingTimeTest");
  TVinterLocalSettings running(key);
  running.Load();
  // Settings the link can work with: a control folder and a lane range.
  running.HaeringControl.CommunicationPath = FDir.path();
  running.HaeringControl.LanesFrom = 1;
  running.HaeringControl.LanesTo = 4;
  AnswerLinkModal<TfrmHaeringControlSettings>(
      [](TfrmHaeringControlSettings &form)
      {
        form.edDefaultShootingTime()->setText(QStringLiteral("90"));
        form.btnOk()->click();
      });
  ASSERT_TRUE(TfrmHaeringControlSettings::Execute(running.HaeringControl));
  running.Save();
  EXPECT_EQ(running.HaeringControl.DefaultShootingTime, 90);

  // LinkDefaultShootingTime is expected to follow the process-wide settings object. The test sets
  // 90 there and puts the old value back afterwards, so later tests see it unchanged.
  THaeringControlSettings &process = VinterLocalSettings().HaeringControl;
  const int before = process.DefaultShootingTime;
  process.DefaultShootingTime = 90;
  EXPECT_EQ(LinkDefaultShootingTime(), 90);
  process.DefaultShootingTime = before;

  // Although Save ran with 90, a fresh load of the same key gives 120.
  TVinterLocalSettings restarted(key);
  restarted.Load();
  EXPECT_EQ(restarted.HaeringControl.DefaultShootingTime, 120);
}

// With the last row selected, lane 7 at .17, the add dialog proposes lane 8 at .18 on port 4111.
// After OK the new lane is the seventh row and becomes current.
TEST_F(LinkSettingsDialogs, AddProposesTheLaneAfterTheSelectedOne)
{
  TIntarsoControlSettings settings(IniIn(FDir));
  FillLanes(settings);
  TfrmIntarsoControlSettings form;
  form.SetSettings(settings);
  SelectRows(*form.lvLanes(), {5});
  AnswerLinkModal<TfrmIntarsoLaneSettings>(
      [](TfrmIntarsoLaneSettings &lane)
      {
        EXPECT_EQ(lane.edLaneNumber()->text(), QStringLiteral("8"));
        EXPECT_EQ(lane.edIPAddress()->text(), QStringLiteral("192.168.0.18"));
        EXPECT_EQ(lane.edPort()->text(), QStringLiteral("4111"));
        lane.btnOk()->click();
      });
  ClickAsEvent(*form.btnLaneAdd());
  EXPECT_EQ(Rows(*form.lvLanes()).last(), QStringLiteral("8@192.168.0.18:4111"));
  EXPECT_EQ(form.lvLanes()->currentItem(), form.lvLanes()->topLevelItem(6));

  // Without a selection: lane 1 on the default port as typed.
  form.lvLanes()->clearSelection();
  form.lvLanes()->setCurrentItem(nullptr);
  form.edDefaultPort()->setText(QStringLiteral("4300"));
  AnswerLinkModal<TfrmIntarsoLaneSettings>(
      [](TfrmIntarsoLaneSettings &lane)
      {
        EXPECT_EQ(lane.edLaneNumber()->text(), QStringLiteral("1"));
        EXPECT_EQ(lane.edPort()->text(), QStringLiteral("4300"));
        lane.btnCancel()->click();
      });
  ClickAsEvent(*form.btnLaneAdd());
  // Cancelling the add dialog leaves the seven rows as they were.
  EXPECT_EQ(form.lvLanes()->topLevelItemCount(), 7);
}

TEST_F(LinkSettingsDialogs, AddRangeCountsAddressesUpOnlyWithIncrement)
{
  for (const bool increment : {true, false})
  {
    SCOPED_TRACE(increment ? "increment" : "fixed");
    TIntarsoControlSettings settings(IniIn(FDir));
    TfrmIntarsoControlSettings form;
    form.SetSettings(settings);
    AnswerLinkModal<TfrmIntarsoLaneSettingsRange>(
        [increment](TfrmIntarsoLaneSettingsRange &range)
        {
          EXPECT_EQ(range.edLaneNumberFrom()->text(), QStringLiteral("1"));
          EXPECT_TRUE(range.cbIPAddressIncrement()->isChecked());
          EXPECT_EQ(range.edPort()->text(), QStringLiteral("4110"));
          range.edLaneNumberTo()->setText(QStringLiteral("4"));
          range.edIPAddressFrom()->setText(QStringLiteral("10.1.1.11"));
          range.cbIPAddressIncrement()->setChecked(increment);
          range.btnOk()->click();
        });
    ClickAsEvent(*form.btnLaneAddRange());
    const QStringList expected =
        increment ? QStringList{QStringLiteral("1@10.1.1.11:4110"), QStringLiteral("2@10.1.1.12:4110"),
                                QStringLiteral("3@10.1.1.13:4110"), QStringLiteral("4@10.1.1.14:4110")}
                  : QStringList{QStringLiteral("1@10.1.1.11:4110"), QStringLiteral("2@10.1.1.11:4110"),
                                QStringLiteral("3@10.1.1.11:4110"), QStringLiteral("4@10.1.1.11:4110")};
    EXPECT_EQ(Rows(*form.lvLanes()), expected);
    EXPECT_EQ(form.lvLanes()->currentItem(), form.lvLanes()->topLevelItem(3));
  }
}

// Counting up never makes an address past .255: such a lane could never be
// reached.
TEST_F(LinkSettingsDialogs, AddressesPastTheEndOfTheGroupAreRefused)
{
  // Lanes 1 to 4 from .253 would need .253 to .256. OK shows one message naming the start address
  // and keeps the dialog open, and Cancel then adds nothing.
  TIntarsoControlSettings settings(IniIn(FDir));
  TfrmIntarsoControlSettings form;
  form.SetSettings(settings);
  bool stayedOpen = false;
  AnswerLinkModal<TfrmIntarsoLaneSettingsRange>(
      [&stayedOpen](TfrmIntarsoLaneSettingsRange &range)
      {
        range.edLaneNumberTo()->setText(QStringLiteral("4"));
        range.edIPAddressFrom()->setText(QStringLiteral("10.1.1.253"));
        range.btnOk()->click();
        stayedOpen = range.isVisible();
        range.btnCancel()->click();
      });
  ClickAsEvent(*form.btnLaneAddRange());
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.first().contains(QStringLiteral("10.1.1.253")));
  EXPECT_EQ(form.lvLanes()->topLevelItemCount(), 0);

  // A lane at .255 has no next lane to propose.
  TIntarsoLaneSettings *last = settings.Add();
  last->Number = 9;
  last->IPAddress = QStringLiteral("10.1.1.255");
  form.SetSettings(settings);
  SelectRows(*form.lvLanes(), {0});
  // Both buttons would propose the address after .255, so each click gives one message, bringing
  // the total to 3, and no lane is added.
  ClickAsEvent(*form.btnLaneAdd());
  ClickAsEvent(*form.btnLaneAddRange());
  EXPECT_EQ(Messages.size(), 3);
  EXPECT_EQ(form.lvLanes()->topLevelItemCount(), 1);
}

// Settings the link cannot work with are named in the dialog, which stays
// open and changes nothing: a control folder that does not exist, a lane
// range that runs backwards. Mended, OK takes them.
TEST_F(LinkSettingsDialogs, HaeringSettingsRefuseAMissingFolderAndABackwardRange)
{
  // The first OK fails on the missing folder. Once the folder is mended, the second OK fails on
  // lanes 5 to 2. Each failure leaves the dialog open with one message. The third OK, with 5 to
  // 12, closes the dialog and copies both lane numbers back.
  THaeringControlSettings settings;
  settings.CommunicationPath = FDir.path();
  settings.LanesFrom = 1;
  settings.LanesTo = 8;
  QStringList seen;
  AnswerLinkModal<TfrmHaeringControlSettings>(
      [this, &seen](TfrmHaeringControlSettings &form)
      {
        EXPECT_TRUE(UserType(form.deControlDirectory(), FDir.filePath(QStringLiteral("bestaat-niet"))));
        EXPECT_TRUE(UserClick(form.btnOk()));
        seen << (form.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        EXPECT_TRUE(UserType(form.deControlDirectory(), FDir.path()));
        EXPECT_TRUE(UserType(form.edLanesFrom(), QStringLiteral("5")));
        EXPECT_TRUE(UserType(form.edLanesTo(), QStringLiteral("2")));
        EXPECT_TRUE(UserClick(form.btnOk()));
        seen << (form.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        EXPECT_TRUE(UserType(form.edLanesTo(), QStringLiteral("12")));
        EXPECT_TRUE(UserClick(form.btnOk()));
      });
  ASSERT_TRUE(TfrmHaeringControlSettings::Execute(settings));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("open"), QStringLiteral("open")}));
  ASSERT_EQ(Messages.size(), 2);
  // The first message must contain both the typed folder name and the fixed wording.
  EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("bestaat-niet")) &&
              Messages.at(0).contains(QStringLiteral("bestaat niet")))
      << Messages.at(0).toStdString();
  EXPECT_TRUE(Messages.at(1).contains(QStringLiteral("De banen 5 tot 2"))) << Messages.at(1).toStdString();
  EXPECT_EQ(settings.LanesFrom, 5);
  EXPECT_EQ(settings.LanesTo, 12);
}

// A backward lane range adds no lane: the range dialog says so and stays
// open; cancelled, the list is as it was.
TEST_F(LinkSettingsDialogs, AddRangeRefusesABackwardRange)
{
  TIntarsoControlSettings settings(IniIn(FDir));
  TfrmIntarsoControlSettings form;
  form.SetSettings(settings);
  form.show();
  bool stayedOpen = false;
  AnswerLinkModal<TfrmIntarsoLaneSettingsRange>(
      [&stayedOpen](TfrmIntarsoLaneSettingsRange &range)
      {
        EXPECT_TRUE(UserType(range.edLaneNumberFrom(), QStringLiteral("4")));
        EXPECT_TRUE(UserType(range.edLaneNumberTo(), QStringLiteral("1")));
        EXPECT_TRUE(UserClick(range.btnOk()));
        stayedOpen = range.isVisible();
        EXPECT_TRUE(UserClick(range.btnCancel()));
      });
  EXPECT_TRUE(UserClick(form.btnLaneAddRange()));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.first().contains(QStringLiteral("De laatste baan (1) ligt voor de eerste baan (4)")))
      << Messages.first().toStdString();
  EXPECT_EQ(form.lvLanes()->topLevelItemCount(), 0);
}

// Rows 1 and 2 are lanes 2 and 3. Answering No keeps all six rows, and answering Yes removes both,
// with the same question asked each time. Lane 4, which followed them, becomes current.
TEST_F(LinkSettingsDialogs, DeleteAsksAndSelectsTheLaneAfterTheRemovedOnes)
{
  TIntarsoControlSettings settings(IniIn(FDir));
  FillLanes(settings);
  TfrmIntarsoControlSettings form;
  form.SetSettings(settings);
  SelectRows(*form.lvLanes(), {1, 2});
  Answer = mrNo;
  ClickAsEvent(*form.btnLaneDelete());
  EXPECT_EQ(form.lvLanes()->topLevelItemCount(), 6);
  Answer = mrYes;
  ClickAsEvent(*form.btnLaneDelete());
  EXPECT_EQ(Messages, QStringList(2, QStringLiteral("Are you sure to delete these lanes?")));
  ASSERT_EQ(form.lvLanes()->topLevelItemCount(), 4);
  ASSERT_NE(form.lvLanes()->currentItem(), nullptr);
  EXPECT_EQ(form.lvLanes()->currentItem()->text(0), QStringLiteral("4"));
}

// Cancel after deleting five lanes leaves all six in the caller's settings. On OK, lane 2 is gone
// and lane 1 is still the same object with its name, status and selection intact, so the caller's
// own lane objects survive assigning back.
TEST_F(LinkSettingsDialogs, OkAssignsBackByLaneKeyAndCancelDiscardsEverything)
{
  TIntarsoControlSettings settings(IniIn(FDir));
  FillLanes(settings);
  TIntarsoLaneSettings *first = settings.Items(0);
  first->LinkItem.Name = QStringLiteral("Jansen");
  first->Status = 2;
  first->Selected = true;

  AnswerLinkModal<TfrmIntarsoControlSettings>(
      [this](TfrmIntarsoControlSettings &form)
      {
        SelectRows(*form.lvLanes(), {1, 2, 3, 4, 5});
        Answer = mrYes;
        form.btnLaneDelete()->click();
        form.btnCancel()->click();
      });
  EXPECT_FALSE(TfrmIntarsoControlSettings::Execute(settings));
  EXPECT_EQ(settings.Count(), 6);

  AnswerLinkModal<TfrmIntarsoControlSettings>(
      [this](TfrmIntarsoControlSettings &form)
      {
        SelectRows(*form.lvLanes(), {1});
        Answer = mrYes;
        form.btnLaneDelete()->click();
        form.edDefaultPort()->setText(QStringLiteral("4200"));
        form.btnOk()->click();
      });
  ASSERT_TRUE(TfrmIntarsoControlSettings::Execute(settings));
  EXPECT_EQ(settings.DefaultPort(), 4200);
  EXPECT_EQ(settings.Count(), 5);
  EXPECT_EQ(settings.FindLane(2, -1), nullptr);
  ASSERT_EQ(settings.FindLane(1, -1), first);
  EXPECT_EQ(first->LinkItem.Name, QStringLiteral("Jansen"));
  EXPECT_EQ(first->Status, 2);
  EXPECT_TRUE(first->Selected);
}

// Four bad inputs each give a message and keep the dialog open: an empty lane number, a port with
// letters, port 70000 and port 0. A valid port is then accepted, and the department number set
// through SetLane comes back unchanged.
TEST_F(LinkSettingsDialogs, NumbersThatAreNoWholeNumberKeepTheDialogOpen)
{
  TIntarsoLaneSettings lane;
  lane.Number = 3;
  lane.IPAddress = QStringLiteral("10.0.0.3");
  lane.DepartmentNumber = 2;
  TfrmIntarsoLaneSettings form;
  form.SetLane(lane);
  form.show();
  const struct
  {
    const char *Number;
    const char *Port;
  } bad[] = {{"", "4110"}, {"3", "41x"}, {"3", "70000"}, {"3", "0"}};
  for (const auto &entry : bad)
  {
    form.edLaneNumber()->setText(QLatin1String(entry.Number));
    form.edPort()->setText(QLatin1String(entry.Port));
    ClickAsEvent(*form.btnOk());
    EXPECT_TRUE(form.isVisible()) << entry.Number << "/" << entry.Port;
  }
  EXPECT_EQ(Messages.size(), 4);
  form.edPort()->setText(QStringLiteral("4120"));
  ClickAsEvent(*form.btnOk());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Lane().Port, 4120);
  EXPECT_EQ(form.Lane().DepartmentNumber, 2);

  // The range dialog refuses a port that is no number, and the control dialog refuses an empty
  // default port, bringing the message count to 6.
  TfrmIntarsoLaneSettingsRange range;
  range.SetRange(TIntarsoSettingsLaneRange{1, 2, QStringLiteral("10.0.0.1"), QString(), 4110});
  range.show();
  range.edPort()->setText(QStringLiteral("port"));
  ClickAsEvent(*range.btnOk());
  EXPECT_TRUE(range.isVisible());

  TIntarsoControlSettings settings(IniIn(FDir));
  TfrmIntarsoControlSettings control;
  control.SetSettings(settings);
  control.show();
  control.edDefaultPort()->clear();
  ClickAsEvent(*control.btnOk());
  EXPECT_TRUE(control.isVisible());
  EXPECT_EQ(Messages.size(), 6);
}

// Each dialog's form storage child must use the storage shown: both control settings dialogs use
// IntarsoRegistryStorage and both lane dialogs use HaeringRegistryStorage.
TEST_F(LinkSettingsDialogs, ControlSettingsUnderIntarsoAndLaneDialogsUnderHaering)
{
  TfrmHaeringControlSettings haering;
  TfrmIntarsoControlSettings intarso;
  TfrmIntarsoLaneSettings lane;
  TfrmIntarsoLaneSettingsRange range;
  const std::pair<QWidget *, TVnRegistryStorage *> expected[] = {{&haering, &IntarsoRegistryStorage()},
                                                                 {&intarso, &IntarsoRegistryStorage()},
                                                                 {&lane, &HaeringRegistryStorage()},
                                                                 {&range, &HaeringRegistryStorage()}};
  for (const auto &[form, storage] : expected)
  {
    const auto *formStorage = form->findChild<TVnFormStorage *>();
    ASSERT_NE(formStorage, nullptr);
    EXPECT_EQ(formStorage->AppStorage(), storage) << form->objectName().toStdString();
  }
  // KeyOf turns a backslash key into a path under that storage's root, which the registry shows
  // with forward slashes and no trailing separator.
  EXPECT_EQ(TRegistry(IntarsoRegistryStorage().KeyOf(QStringLiteral("Forms\\x\\"))).Path(),
            QStringLiteral("Vinter/Intarso/Forms/x"));
}

} // namespace link_settings_forms_test
