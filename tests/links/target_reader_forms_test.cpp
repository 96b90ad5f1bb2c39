// The choice of the workstation's target-card reader and the reader test
// window, the latter driving a DISAG reader over a socat pseudo-terminal.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "links/disag_rm3_reader.h"
#include "links/target_reader.h"
#include "links/ui/choose_target_reader_form.h"
#include "links/ui/target_reader_test_form.h"
#include "support/pty_pair.h"
#include "support/user_input.h"

namespace target_reader_forms_test
{

namespace
{
// Collects the texts of all entries in list order, so a test can compare a whole list at once.
QStringList Items(const QComboBox &box)
{
  QStringList result;
  for (int i = 0; i < box.count(); ++i)
    result << box.itemText(i);
  return result;
}

// Writes into the process-wide settings that the forms read and saves them, so each test starts
// from a choice it set itself and not from whatever an earlier test left behind.
void StoreChoice(const QString &name, int port, bool printer)
{
  TVinterLocalSettings &settings = VinterLocalSettings();
  settings.TargetReader.TargetReaderName = name;
  settings.TargetReader.Comport = port;
  settings.TargetReader.PrinterEnabled = printer;
  settings.Save();
}

// What another program run would read back.
TVinterTargetReader Stored()
{
  // A fresh object loaded from storage, not the shared one, so only saved values show up here and
  // unsaved edits in VinterLocalSettings() are invisible.
  TVinterLocalSettings settings;
  settings.Load();
  return settings.TargetReader;
}
} // namespace

// The stored name is matched without regard to case, and the port number is 1-based while the box
// index is 0-based.
TEST(ChooseTargetReader, OffersNoReaderFirstAndSelectsTheStoredChoice)
{
  RegisterDisagRm3Readers();
  // Lower case on purpose: the form must still select the entry "DISAG RMIII".
  StoreChoice(QStringLiteral("disag rmiii"), 3, false);
  TfrmChooseTargetReader form;
  form.LoadChoice();
  // At least the entry before the readers plus the two DISAG readers registered above.
  ASSERT_GE(form.cbTargetReader()->count(), 3);
  EXPECT_EQ(form.cbTargetReader()->itemText(0), QStringLiteral("< GEEN >"));
  EXPECT_EQ(form.cbTargetReader()->count(), TargetReaderManager().Count() + 1);
  EXPECT_EQ(form.cbTargetReader()->currentText(), QStringLiteral("DISAG RMIII"));
  EXPECT_EQ(form.cbComport()->count(), 8);
  EXPECT_TRUE(form.cbComport()->itemText(0).startsWith(QStringLiteral("COM1")));
  // Comport 3 shows as index 2, that is port - 1.
  EXPECT_EQ(form.cbComport()->currentIndex(), 2);
  EXPECT_FALSE(form.cbPrinterEnabled()->isChecked());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Kies kaartlezer"));
}

// A name no reader is registered under, and a port beyond the eight offered, both fall back to
// index 0; the printer flag is taken over as stored.
TEST(ChooseTargetReader, UnknownNameAndPortFallBackAndOkStoresThem)
{
  RegisterDisagRm3Readers();
  StoreChoice(QStringLiteral("Reader of yesterday"), 9, true);
  {
    TfrmChooseTargetReader form;
    form.LoadChoice();
    EXPECT_EQ(form.cbTargetReader()->currentIndex(), 0);
    EXPECT_EQ(form.cbComport()->currentIndex(), 0);
    EXPECT_TRUE(form.cbPrinterEnabled()->isChecked());
    // Stores the fallbacks: the name becomes the text of entry 0 and the port index 0 becomes
    // Comport 1.
    form.StoreChoice();
  }
  // The text of the first entry is itself what gets stored, and loading it again selects entry 0
  // by that text.
  EXPECT_EQ(Stored().TargetReaderName, QStringLiteral("< GEEN >"));
  EXPECT_EQ(Stored().Comport, 1);
  TfrmChooseTargetReader again;
  again.LoadChoice();
  EXPECT_EQ(again.cbTargetReader()->currentIndex(), 0);
}

TEST(ChooseTargetReader, PortsShowTheirDeviceAndLoadDropsUnsavedEdits)
{
  TVinterLocalSettings &settings = VinterLocalSettings();
  // PortDevices is keyed by port number; port 2 appears at index 1 with its device in brackets.
  settings.TargetReader.PortDevices[2] = QStringLiteral("/dev/ttyUSB4");
  StoreChoice(QStringLiteral("DISAG RMIII"), 2, true);
  // An in-memory change that is never saved; the form must still show the saved port 2.
  settings.TargetReader.Comport = 5;
  TfrmChooseTargetReader form;
  form.LoadChoice();
  EXPECT_EQ(form.cbComport()->itemText(1), QStringLiteral("COM2 (/dev/ttyUSB4)"));
  EXPECT_EQ(form.cbComport()->currentIndex(), 1);
  // Index 3 is stored as Comport 4.
  form.cbComport()->setCurrentIndex(3);
  form.cbPrinterEnabled()->setChecked(false);
  form.StoreChoice();
  EXPECT_EQ(Stored().Comport, 4);
  EXPECT_FALSE(Stored().PrinterEnabled);
  // Removes the device again and saves, since the settings are shared and persisted across tests.
  settings.TargetReader.PortDevices.remove(2);
  settings.Save();
}

TEST(ChooseTargetReader, CancelStoresNothing)
{
  // The edits below are made but never stored, because the dialog is rejected.
  StoreChoice(QStringLiteral("DISAG RMIII"), 2, true);
  TfrmChooseTargetReader form;
  form.LoadChoice();
  form.cbTargetReader()->setCurrentIndex(0);
  form.cbComport()->setCurrentIndex(5);
  form.btnCancel()->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(Stored().TargetReaderName, QStringLiteral("DISAG RMIII"));
  EXPECT_EQ(Stored().Comport, 2);
}

// The line holds "N=" only when the number is not the -100 sentinel, "Missed" in place of the
// value and divisor, X and Y with two decimals, then flags; every field ends with a space.
TEST(TargetReaderTestWindow, ShotLines)
{
  struct TCase
  {
    const char *Name;
    std::function<void(TTargetReaderShot &)> Make;
    const char *Line;
  };
  const TCase cases[] = {
      {"missed with number",
       [](TTargetReaderShot &s)
       {
         // The value is set before Missed because SetValue clears the missed flag; the other order
         // would print "S=0".
         s.SetValue(0);
         s.SetNumber(3);
         s.SetMissed(true);
         s.SetX(1.5);
         s.SetY(-2);
       },
       "N=3 Missed X=1.50 Y=-2.00 "},
      {"no number",
       [](TTargetReaderShot &s)
       {
         // -100 is the sentinel for no number, so "N=" is left out.
         s.SetNumber(-100);
         s.SetValue(9.8);
         s.SetDivisor(123.4);
         s.SetX(0);
         s.SetY(0);
       },
       "S=9.8 D=123.4 X=0.00 Y=0.00 "},
      {"check without position",
       [](TTargetReaderShot &s)
       {
         // No position is set, so X and Y print their 32000 default.
         s.SetNumber(1);
         s.SetValue(10);
         s.SetDivisor(5);
         s.SetDoCheck(true);
       },
       "N=1 S=10 D=5 X=32000.00 Y=32000.00 Do check "},
      {"unknown",
       [](TTargetReaderShot &s)
       {
         // No value is set, so "S=-100" is printed next to the "Unknown" flag.
         s.SetNumber(2);
         s.SetDivisor(0);
         s.SetX(1);
         s.SetY(1);
         s.SetUnknown(true);
       },
       "N=2 S=-100 D=0 X=1.00 Y=1.00 Unknown "},
  };
  for (const TCase &item : cases)
  {
    TTargetReaderShot shot;
    item.Make(shot);
    // The case name labels the failing row.
    EXPECT_EQ(TfrmTargetReaderTest::ShotLine(shot), QString::fromUtf8(item.Line)) << item.Name;
  }
}

TEST(TargetReaderTestWindow, FillsTheDefaults)
{
  RegisterDisagRm3Readers();
  TfrmTargetReaderTest form;
  form.FillForm();
  EXPECT_EQ(form.cbTargetReader()->itemText(0), QStringLiteral("< GEEN >"));
  // Index 1, the first registered reader after the entry at index 0.
  EXPECT_EQ(form.cbTargetReader()->currentIndex(), 1);
  EXPECT_EQ(form.cbComport()->count(), 4);
  const QStringList targets = Items(*form.cbDiscipline());
  ASSERT_EQ(targets.size(), 13);
  EXPECT_EQ(targets.first(), QStringLiteral("Luchtgeweer enkele schijf"));
  EXPECT_EQ(targets.at(8), QStringLiteral("Geweer 100m (KNSA \"Woerden\")"));
  EXPECT_EQ(targets.last(), QStringLiteral("Kamergeweer"));
  QList<int> ids;
  for (int i = 0; i < form.cbDiscipline()->count(); ++i)
    ids << form.cbDiscipline()->itemData(i).toInt();
  // Item data hold the target ids in display order, not sorted; index 4 carries id 16, which the
  // pty test below relies on.
  EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 16, 9, 7, 6, 20, 19, 21, 17, 22}));
  EXPECT_EQ(Items(*form.cbTargetShots()).size(), 15);
  // The same series and divisor limit as the TTargetReaderInitSettings defaults, Shots 40 and
  // DivisorLimit 100.
  EXPECT_EQ(form.edSerie()->text(), QStringLiteral("40"));
  EXPECT_EQ(form.edDivisorLimit()->text(), QStringLiteral("100"));
  EXPECT_TRUE(form.cbPrinterEnabled()->isChecked());
  EXPECT_FALSE(form.cbTenth()->isChecked());
}

namespace
{
// The last of the four ports the window offers; its box index is KPort - 1.
constexpr int KPort = 4;

class TargetReaderTestOnPty : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Pair.Started()) << "socat is needed for the serial tests";
    ASSERT_TRUE(Pair.OpenDevice());
    RegisterDisagRm3Readers();
    // Opening COM4 now opens the system end of the pseudo-terminal; the mapping is shared and is
    // removed in TearDown.
    VinterLocalSettings().TargetReader.PortDevices[KPort] = Pair.SystemEnd();
  }
  void TearDown() override
  {
    // The manager's reader outlives the window, so it is closed here or the port would stay open
    // for later tests.
    TargetReaderManager().CurrentReader().Close();
    VinterLocalSettings().TargetReader.PortDevices.remove(KPort);
  }

  // Runs the Qt event loop, through which received data reaches the window, until done() holds or
  // three seconds pass; false on timeout.
  bool Until(const std::function<bool()> &done)
  {
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired())
    {
      QCoreApplication::processEvents();
      if (done())
        return true;
      QThread::msleep(5);
    }
    return false;
  }

  TPtyPair Pair;
};
} // namespace

TEST_F(TargetReaderTestOnPty, ConnectsInitialisesAndListsShots)
{
  // Held by pointer so the window can be destroyed in the middle of the test.
  auto form = std::make_unique<TfrmTargetReaderTest>();
  form->FillForm();
  form->cbTargetReader()->setCurrentText(QStringLiteral("DISAG RMIII"));
  form->cbComport()->setCurrentIndex(KPort - 1);
  form->btnConnect()->click();
  ASSERT_TRUE(TargetReaderManager().CurrentReader().Connected());
  // Opening sends "V\r" to the card reader before anything else.
  EXPECT_EQ(Pair.Read(2), QByteArray("V\r"));
  EXPECT_TRUE(form->lblConnectionState()->text().startsWith(QStringLiteral("Verbonden met DISAG RMIII op ")))
      << form->lblConnectionState()->text().toStdString();

  // The card settings of the window reach the reader: the chosen target's
  // id, shots per mark, and the fallbacks of a series and a divisor limit
  // that are no numbers.
  form->cbDiscipline()->setCurrentIndex(4);
  // Index 2 of the shots box yields ShotsOnVisual 3.
  form->cbTargetShots()->setCurrentIndex(2);
  // A series "x" yields Shots 1, and an empty divisor limit yields 100.
  form->edSerie()->setText(QStringLiteral("x"));
  form->edDivisorLimit()->setText(QString());
  form->cbTenth()->setChecked(true);
  form->cbPrinterEnabled()->setChecked(false);
  form->edPrintText()->setText(QStringLiteral("Test"));
  TTargetReaderInitSettings expected;
  // Id 16 is the target at index 4 of the discipline box.
  expected.TargetType = 16;
  expected.ShotsOnVisual = 3;
  expected.Shots = 1;
  expected.Tenth = true;
  expected.DivisorLimit = 100;
  expected.PrinterEnabled = false;
  expected.PrintText = QStringLiteral("Test");
  // The expected bytes come from the reader's own InitLine, so this checks that the window passes
  // its settings through rather than the line format.
  const QByteArray line = TDISAG_RM3().InitLine(expected);
  form->btnInitialize()->click();
  // Reads exactly the length of the expected line.
  const QByteArray command = Pair.Read(line.size());
  EXPECT_EQ(command, line);
  // The debug memo shows the command without its trailing carriage return.
  EXPECT_TRUE(form->memoDebugInfo()->toPlainText().contains(QString::fromLatin1(command.trimmed())));

  form->memoDebugInfo()->clear();
  // A non-empty init message replaces the computed line; its newline goes out as "\r\n".
  form->memoInitMessage()->setPlainText(QStringLiteral("999\n"));
  form->btnInitialize()->click();
  EXPECT_EQ(Pair.Read(5), QByteArray("999\r\n"));
  const QString debug = form->memoDebugInfo()->toPlainText();
  EXPECT_TRUE(debug.contains(QStringLiteral("replaced with init message:"))) << debug.toStdString();
  EXPECT_TRUE(debug.contains(QStringLiteral("999"))) << debug.toStdString();

  // The test plays the card reader and sends a shot line.
  ASSERT_TRUE(Pair.Write("3;9.8;123.4;1.0;-0.5;M\r"));
  ASSERT_TRUE(Until([&] { return !form->memoResults()->toPlainText().isEmpty(); }));
  EXPECT_TRUE(form->memoResults()->toPlainText().startsWith(QStringLiteral("N=3 ")))
      << form->memoResults()->toPlainText().toStdString();
  form->btnClear()->click();
  EXPECT_TRUE(form->memoResults()->toPlainText().isEmpty());

  // The reader stays open after the window goes and calls none of it.
  form.reset();
  TCustomTargetReader &reader = TargetReaderManager().CurrentReader();
  EXPECT_TRUE(reader.Connected());
  EXPECT_FALSE(reader.OnShot || reader.OnData || reader.OnInitMessage);
  EXPECT_FALSE(TargetReaderManager().OnShot || TargetReaderManager().OnData ||
               TargetReaderManager().OnInitMessage);
  // A shot arrives with no window, and events are processed for 300 ms so that any slot left
  // behind would run now.
  ASSERT_TRUE(Pair.Write("4;10.1;5;0;0;\r"));
  const QDeadlineTimer deadline(300);
  while (!deadline.hasExpired())
    QCoreApplication::processEvents();
}

TEST(TargetReaderTestWindow, WithoutAConnectionInitialiseSendsNothing)
{
  RegisterDisagRm3Readers();
  TfrmTargetReaderTest form;
  form.FillForm();
  // With the reader closed, Initialize writes nothing to the debug memo.
  TargetReaderManager().CurrentReader().Close();
  form.btnInitialize()->click();
  EXPECT_TRUE(form.memoDebugInfo()->toPlainText().isEmpty());
}

// A port that does not open is shown: a warning naming the port and its
// device, and the state below the buttons; no reader chosen says so too.
TEST(TargetReaderTestWindow, AConnectThatFailsSaysWhy)
{
  RegisterDisagRm3Readers();
  // One of the window's COM1 to COM4.
  constexpr int port = 3;
  VinterLocalSettings().TargetReader.PortDevices[port] = QStringLiteral("/dev/vinter-no-such-port");
  QStringList boxes;
  // Replaces message boxes with a handler that records caption and text and answers mrOk; the
  // previous handler is restored at the end.
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&boxes](const TMessageBoxRequest &request)
      {
        boxes << request.Caption + QStringLiteral(": ") + request.Text;
        return mrOk;
      });
  {
    TfrmTargetReaderTest form;
    form.FillForm();
    form.show();
    QCoreApplication::processEvents();
    // Entry 0 means no reader, so connecting only warns.
    form.cbTargetReader()->setCurrentIndex(0);
    EXPECT_TRUE(UserClick(form.btnConnect()));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.last(), QStringLiteral("Waarschuwing: Kies eerst een kaartlezer."));

    form.cbTargetReader()->setCurrentText(QStringLiteral("DISAG RMIII"));
    form.cbComport()->setCurrentIndex(port - 1);
    // The port box shows the mapped device next to COM3.
    EXPECT_EQ(form.cbComport()->currentText(), QStringLiteral("COM3 (/dev/vinter-no-such-port)"));
    EXPECT_TRUE(UserClick(form.btnConnect()));
    EXPECT_FALSE(TargetReaderManager().CurrentReader().Connected());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("/dev/vinter-no-such-port")))
        << boxes.last().toStdString();
    EXPECT_TRUE(form.lblConnectionState()->text().startsWith(QStringLiteral("Niet verbonden. De poort")))
        << form.lblConnectionState()->text().toStdString();
  }
  // Handler, reader and port mapping are process-wide, so all three are put back.
  SetMessageBoxHandler(previous);
  TargetReaderManager().CurrentReader().Close();
  VinterLocalSettings().TargetReader.PortDevices.remove(port);
}

} // namespace target_reader_forms_test
