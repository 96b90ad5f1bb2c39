/*
 * Exercises the backup progress window, the backup dialogs reached through TVnDatabaseServices,
 * and the change-password form. Each modal window is driven by a timer or an answering helper, so
 * the tests run with nobody at the screen. The progress window's end pause is class-wide state, so
 * each test that changes it puts the previous value back when it ends. The password tests start
 * their own test server in a fixture, because they change or stop it.
 */
#include "database_test_support.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "app/backup_file_names.h"
#include "app/database_services.h"
#include "app/ui/backup_restore_dialogs.h"
#include "app/ui/backup_restore_progress_form.h"
#include "app/ui/change_password_form.h"
#include "support/firebird_test_server.h"
#include "support/test_env.h"
#include "support/input_events.h"
#include "support/user_input.h"

namespace backup_forms_test
{

namespace
{

// No end pause while it lives.
class TNoEndPause
{
public:
  // The current pause is read in the initializer before the body sets it to 0. That lets the
  // destructor return the value that held before, including after nested instances unwind in
  // reverse order.
  TNoEndPause() : FPrevious(TfrmBackupRestoreProgress::EndPause())
  {
    TfrmBackupRestoreProgress::SetEndPause(0);
  }
  ~TNoEndPause() { TfrmBackupRestoreProgress::SetEndPause(FPrevious); }

private:
  int FPrevious;
};

// Answers the first message box that shows while it lives by clicking its
// OK button, and keeps what it showed.
class TMessageBoxAnswer
{
public:
  // Polls every 10 ms because the box is shown inside the code under test's own modal loop, where
  // only events such as timer ticks still reach the test.
  TMessageBoxAnswer()
  {
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer,
                     [this]
                     {
                       // A tick finds null when no modal widget is active or when it is another
                       // kind of dialog, such as a file dialog, and simply waits for the next
                       // tick.
                       auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                       if (!box || !box->isVisible())
                         return;
                       // Stopped before the click, so the same object never records or clicks a
                       // second box.
                       FTimer.stop();
                       ++Answered;
                       Title = box->windowTitle();
                       Text = box->text();
                       Icon = box->icon();
                       // If the box has no OK button, this reports a test failure and leaves the
                       // box open.
                       EXPECT_TRUE(UserClick(box->button(QMessageBox::Ok))) << "no OK button to click";
                     });
    FTimer.start();
  }

  int Answered = 0;
  QString Title;
  QString Text;
  // NoIcon remains when no box was answered, so a test can tell a recorded Information box from
  // none.
  QMessageBox::Icon Icon = QMessageBox::NoIcon;

private:
  // The timer is also the connection's context object, so the lambda that captures this is
  // disconnected when the timer is destroyed with its owner.
  QTimer FTimer;
};

// topLevelWidgets also lists hidden widgets, so this count drops only when a progress window is
// destroyed, not merely hidden.
int OpenProgressWindows()
{
  int count = 0;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmBackupRestoreProgress *>(widget))
      ++count;
  return count;
}

} // namespace

TEST(BackupRestoreProgress, CollectsLinesEndsWithTheMarkAndCopiesOnDoubleClick)
{
  TfrmBackupRestoreProgress form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Voortgang"));
  QPlainTextEdit *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("memoProgress"));
  ASSERT_EQ(memo, form.Memo());
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->toPlainText(), QString());
  form.show();

  // BeginProgress turns off the memo's repainting while lines are collected.
  form.BeginProgress();
  EXPECT_FALSE(memo->updatesEnabled());
  // Twenty-five is not a multiple of ten, so the last line added falls between the tenth lines.
  for (int line = 1; line <= 25; ++line)
    form.AddLine(QStringLiteral("gbak: line %1").arg(line));
  // Still collecting between the tenth lines.
  EXPECT_FALSE(memo->updatesEnabled());
  EXPECT_EQ(form.LineCount(), 25);

  // Only EndProgress reads the pause, so setting it to 0 here is enough; the old value returns
  // when the test's scope ends.
  const TNoEndPause noPause;
  form.EndProgress();
  EXPECT_TRUE(memo->updatesEnabled());
  const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
  // Twenty-five lines plus the end mark split into 26 pieces, so no newline follows the mark.
  ASSERT_EQ(lines.size(), 26);
  EXPECT_EQ(lines.first(), QStringLiteral("gbak: line 1"));
  EXPECT_EQ(lines.last(), QStringLiteral("--END--"));

  // The clipboard is cleared first, so text left over from earlier cannot satisfy the comparison.
  QApplication::clipboard()->clear();
  const QPointF at(5, 5);
  // A plain text edit receives its mouse events on its viewport, so the double-click is sent
  // there, with the global position mapped from the same local point.
  QMouseEvent press(QEvent::MouseButtonDblClick, at, memo->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(memo->viewport(), &press);
  EXPECT_EQ(QApplication::clipboard()->text(), memo->toPlainText());
}

// The end pause does not hold the caller: the window stays open on the
// normal event loop showing the end mark, and goes when the pause is over or
// sooner when the user closes it (Escape).
TEST(BackupRestoreProgress, TheEndPauseLeavesTheWindowOpenUntilItIsOverOrTheUserClosesIt)
{
  struct TCase
  {
    const char *Name;
    int Pause;
    bool UserCloses;
  };
  // One case the window cannot end by itself and one that ends by its own timer, so both ways of
  // closing are covered.
  const TCase cases[] = {
      // Far longer than the test may take: only the user ends it.
      {"closed by the user", 600000, true},
      {"closes itself", 300, false},
  };
  // The scope guard restores the class-wide pause even when an ASSERT leaves the test early.
  const int previous = TfrmBackupRestoreProgress::EndPause();
  const auto restore = qScopeGuard([previous] { TfrmBackupRestoreProgress::SetEndPause(previous); });
  for (const TCase &test : cases)
  {
    SCOPED_TRACE(test.Name);
    TfrmBackupRestoreProgress::SetEndPause(test.Pause);
    TfrmBackupRestoreProgress form;
    form.show();
    // The test waits for the window to be exposed, so the later visibility checks see a really
    // shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.AddLine(QStringLiteral("gbak: closing file, committing, and finishing."));
    form.EndProgress();
    EXPECT_TRUE(form.isVisible());
    // EndPausing is already true when EndProgress returns, which shows that the pause runs on the
    // event loop instead of blocking the caller.
    EXPECT_TRUE(form.EndPausing());
    EXPECT_TRUE(form.Memo()->toPlainText().endsWith(QStringLiteral("\n--END--")));
    if (test.UserCloses)
      SendKey(&form, Qt::Key_Escape);
    // In the self-closing case this waits past the 300 ms pause; in the other case only the Escape
    // lets it succeed.
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }));
    EXPECT_FALSE(form.EndPausing());
  }
}

// The program's own dialogs: the save dialog offers the dated name in the
// folder with the backup filter and extension, the progress window shows and
// goes, and an information box says where the backup went.
TEST(BackupRestoreDialogs, SaveDialogAndProgressWindowOfABackup)
{
  // With no pause, the progress window goes as soon as the backup ends, which the check after the
  // second backup relies on.
  const TNoEndPause noPause;
  const QString path = VinterCopyTemplateDatabase();
  const auto connection = MakeConnection(path);
  ASSERT_TRUE(connection->Open());
  const QString folder = VinterTestProcessDir() + QStringLiteral("/dialog-backups");
  // Starting from an empty folder means the file-list checks see only what this test wrote.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  TVnBackupRestoreDialogs dialogs;
  TVnDatabaseServices services(*connection, &dialogs);
  // A fixed clock makes the offered file name depend on that clock's year, month and day, not on
  // the real time.
  services.SetClock([] { return EncodeDateTime(2024, 3, 7, 9, 5, 4, 0); });

  QString suffix;
  QStringList filters;
  QString directory;
  QStringList offered;
  // The first answer records the dialog's settings and cancels it; the check below shows that
  // cancelling writes no backup file.
  AnswerModal<QFileDialog>(
      [&](QFileDialog &dialog)
      {
        suffix = dialog.defaultSuffix();
        filters = dialog.nameFilters();
        directory = dialog.directory().absolutePath();
        offered = dialog.selectedFiles();
        dialog.reject();
      });
  services.BackupDatabase(folder, QString());
  EXPECT_EQ(suffix, QStringLiteral("fbk"));
  EXPECT_EQ(filters, (QStringList{QStringLiteral("Firebird backup files (*.fbk)"),
                                  QStringLiteral("All Files (*.*)")}));
  EXPECT_EQ(directory, QDir(folder).absolutePath());
  // The offered name has an upper-case extension, while the default suffix is lower case.
  EXPECT_EQ(offered, QStringList{QDir(folder).absoluteFilePath(QStringLiteral("Vn20240307.FBK"))});
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

  // The chosen name has no extension, so the dialog's default suffix adds one, giving the
  // chosen.fbk expected below.
  AnswerModal<QFileDialog>(
      [&](QFileDialog &dialog)
      {
        dialog.selectFile(QDir(folder).absoluteFilePath(QStringLiteral("chosen")));
        static_cast<QDialog &>(dialog).accept();
      });
  // The progress window goes with the end of the backup.
  const int before = OpenProgressWindows();
  // Created before the call, because the information box appears while BackupDatabase is still
  // running.
  const TMessageBoxAnswer confirmation;
  services.BackupDatabase(folder, QString());
  EXPECT_EQ(OpenProgressWindows(), before);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("chosen.fbk")});
  EXPECT_EQ(confirmation.Answered, 1);
  EXPECT_EQ(confirmation.Title, QStringLiteral("Informatie"));
  EXPECT_EQ(confirmation.Icon, QMessageBox::Information);
  // The message uses CRLF line breaks and native path separators.
  EXPECT_EQ(confirmation.Text, QStringLiteral("De backup is gemaakt:\r\n\r\n") +
                                   QDir::toNativeSeparators(QDir(folder).absoluteFilePath(
                                       QStringLiteral("chosen.fbk"))));
}

// After the backup the progress window stays for the end pause, with the
// server's lines and the end mark, while the program goes on; then it goes.
TEST(BackupRestoreDialogs, TheProgressWindowOfABackupStaysForTheEndPauseThenGoes)
{
  const int previous = TfrmBackupRestoreProgress::EndPause();
  const auto restore = qScopeGuard([previous] { TfrmBackupRestoreProgress::SetEndPause(previous); });
  // 300 ms keeps the window open after BackupDatabase returns, yet short enough for WaitFor to see
  // it go.
  TfrmBackupRestoreProgress::SetEndPause(300);
  const QString path = VinterCopyTemplateDatabase();
  const auto connection = MakeConnection(path);
  ASSERT_TRUE(connection->Open());
  const QString folder = VinterTestProcessDir() + QStringLiteral("/paused-backups");
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  TVnBackupRestoreDialogs dialogs;
  TVnDatabaseServices services(*connection, &dialogs);

  const int before = OpenProgressWindows();
  // With a file name given, the call needs no save dialog, and this test answers none.
  services.BackupDatabase(folder, QStringLiteral("paused.fbk"));
  // The window is still open after the call returns, so the end pause does not hold the caller.
  ASSERT_EQ(OpenProgressWindows(), before + 1);
  TfrmBackupRestoreProgress *window = nullptr;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *form = qobject_cast<TfrmBackupRestoreProgress *>(widget))
      window = form;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_GT(window->LineCount(), 0);
  EXPECT_TRUE(window->Memo()->toPlainText().endsWith(QStringLiteral("\n--END--")));
  // The test then waits until the window is destroyed, not just hidden, after its pause.
  EXPECT_TRUE(WaitFor([&] { return OpenProgressWindows() == before; }));
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("paused.fbk"))));
}

// The password dialog on a server: nothing is filled in, the checks keep it
// open with their warnings, an empty new password is refused, and OK changes
// the password of the connection's user.
class ChangePasswordFormTest : public ::testing::Test
{
protected:
  // Each test gets a fresh server and a fresh database copy, because the tests change the password
  // or stop the server.
  void SetUp() override
  {
    FServer.Start();
    FPath = VinterCopyTemplateDatabase();
    FConnection = MakeConnection(FPath, FServer.ServerName(), FServer.Password());
    ASSERT_TRUE(FConnection->Open());
  }

  // Fills all three fields and presses OK. A failed check keeps the form open, so one modal
  // session can call this several times.
  static void Fill(TfrmChangePassword &form, const QString &current, const QString &newPassword,
                   const QString &retype)
  {
    form.findChild<QLineEdit *>(QStringLiteral("edCurrentPassword"))->setText(current);
    form.findChild<QLineEdit *>(QStringLiteral("edNewPassword"))->setText(newPassword);
    form.findChild<QLineEdit *>(QStringLiteral("edRetypeNewPassword"))->setText(retype);
    form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
  }

  TFirebirdTestServer FServer;
  QString FPath;
  std::unique_ptr<TFwUIBConnection> FConnection;
};

TEST_F(ChangePasswordFormTest, ChecksThenChangesThePassword)
{
  const TMessageRecorder messages;
  QStringList shown;
  QString caption;
  QStringList labels;
  // Starts true and is ANDed over the three edits, so it stays true only if every field hides what
  // is typed.
  bool echoHidden = true;
  QStringList warningsWhileOpen;
  int afterChange = 0;
  AnswerModal<TfrmChangePassword>(
      [&](TfrmChangePassword &form)
      {
        caption = form.windowTitle();
        for (const char *name : {"lblCurrentPassword", "lblNewPassword", "lblRetypeNewPassword"})
          labels << form.findChild<QLabel *>(QLatin1String(name))->text();
        for (const char *name : {"edCurrentPassword", "edNewPassword", "edRetypeNewPassword"})
        {
          auto *edit = form.findChild<QLineEdit *>(QLatin1String(name));
          shown << edit->text();
          echoHidden = echoHidden && edit->echoMode() == QLineEdit::Password;
        }
        const QString current = FServer.Password();
        // Appending one character makes the current password wrong, which is the first check.
        Fill(form, current + QStringLiteral("x"), QStringLiteral("n3w"), QStringLiteral("n3w"));
        // The two new passwords differ only in letter case, so the match check is case-sensitive.
        Fill(form, current, QStringLiteral("n3w"), QStringLiteral("n3W"));
        Fill(form, current, QString(), QString());
        // Recorded before the last, valid OK closes the form.
        warningsWhileOpen = messages.Texts();
        EXPECT_TRUE(form.isVisible());
        Fill(form, current, QStringLiteral("n3w-Secret"), QStringLiteral("n3w-Secret"));
      });
  // On success, Execute returns true and calls the after-change callback once.
  EXPECT_TRUE(TfrmChangePassword::Execute(*FConnection, [&] { ++afterChange; }));

  EXPECT_EQ(caption, QStringLiteral("Wijzig wachtwoord"));
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Huidig wachtwoord"), QStringLiteral("Nieuw wachtwoord"),
                                 QStringLiteral("Herhaal wachtwoord")}));
  EXPECT_EQ(shown, (QStringList{QString(), QString(), QString()}));
  EXPECT_TRUE(echoHidden);
  EXPECT_EQ(warningsWhileOpen, (QStringList{QStringLiteral("Onjuist wachtwoord"),
                                            QStringLiteral("Herhaal wachtwoord komt niet overeen"),
                                            QStringLiteral("Het nieuwe wachtwoord mag niet leeg zijn")}));
  for (const TMessageBoxRequest &request : messages.Requests)
    EXPECT_EQ(request.Caption, QStringLiteral("Waarschuwing"));
  EXPECT_EQ(messages.Requests.size(), 3u);
  EXPECT_EQ(afterChange, 1);

  EXPECT_EQ(FConnection->GetPassword(), QStringLiteral("n3w-Secret"));
  EXPECT_TRUE(MakeConnection(FPath, FServer.ServerName(), QStringLiteral("n3w-Secret"))->Open());
  // The old password is now refused, so the change really took effect on the server.
  EXPECT_THROW(MakeConnection(FPath, FServer.ServerName(), FServer.Password())->Open(), Exception);
}

TEST_F(ChangePasswordFormTest, AServiceErrorIsShownAndNothingChanges)
{
  const TMessageRecorder messages;
  const QString password = FServer.Password();
  AnswerModal<TfrmChangePassword>(
      [&](TfrmChangePassword &form)
      {
        // The server goes away before OK.
        FServer.Stop();
        Fill(form, password, QStringLiteral("n3w-Secret"), QStringLiteral("n3w-Secret"));
      });
  // With the server gone, Execute returns false and one error is recorded.
  EXPECT_FALSE(TfrmChangePassword::Execute(*FConnection));
  ASSERT_EQ(messages.Requests.size(), 1u);
  EXPECT_EQ(messages.Requests[0].Caption, QStringLiteral("Fout"));
  // The error text must not reveal the new password.
  EXPECT_FALSE(messages.Requests[0].Text.contains(QStringLiteral("n3w-Secret")));
  EXPECT_EQ(FConnection->GetPassword(), password);
}

} // namespace backup_forms_test
