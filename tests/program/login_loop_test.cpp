#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <deque>

#include "app/database.h"
#include "app/folders.h"
#include "program/vinter_main_form.h"
#include "app/sql_metadata_manager.h"
#include "app/ui/ask_for_password_form.h"
#include "app/ui/form_storage.h"
#include "main_window_fixture.h"
#include "support/firebird_test_server.h"
#include "support/program_ini.h"
#include "support/qt_printers.h"
#include "support/template_database.h"

namespace login_loop_test
{

namespace
{
// Answers the login dialogs as they come, one answer each: a password to
// enter, or a null text for Cancel. Records the text each dialog showed.
class TLoginAnswers
{
public:
  explicit TLoginAnswers(std::deque<QString> answers) : FState(std::make_shared<TState>())
  {
    FState->Answers = std::move(answers);
    Arm(FState, 0);
  }
  // Whatever is left unanswered is not answered later by accident.
  ~TLoginAnswers() { FState->Answers.clear(); }

  const QStringList &Shown() const { return FState->Shown; }

private:
  struct TState
  {
    std::deque<QString> Answers;
    QStringList Shown;
    QPointer<QWidget> Last;
  };

  static void Arm(std::shared_ptr<TState> state, int attempts)
  {
    QTimer::singleShot(0,
                       [state, attempts]
                       {
                         if (state->Answers.empty())
                           return;
                         auto *dialog = qobject_cast<TfrmAskForPassword *>(QApplication::activeModalWidget());
                         if (!dialog || dialog == state->Last)
                         {
                           if (attempts < 5000)
                             Arm(state, attempts + 1);
                           return;
                         }
                         state->Last = dialog;
                         auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edPassword"));
                         state->Shown << edit->text();
                         const QString answer = state->Answers.front();
                         state->Answers.pop_front();
                         if (answer.isNull())
                           dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                         else
                         {
                           edit->setText(answer);
                           dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                         }
                         Arm(state, 0);
                       });
  }

  std::shared_ptr<TState> FState;
};

QStringList Args(const QStringList &arguments = {})
{
  return QStringList{QStringLiteral("vinter")} + arguments;
}
} // namespace

// Against a server that refuses the password of the ini: the login dialog
// comes at most three times; Cancel, or three wrong passwords, end the
// program before anything else of the start-up runs.
TEST_F(MainWindowTest, TheLoginLoopAgainstAServer)
{
  TFirebirdTestServer server;
  server.Start();
  const QString database = VinterCopyTemplateDatabase();
  const QString iniPassword = QStringLiteral("Fout%1").arg(server.Port());
  ASSERT_FALSE(WriteProgramIni(QStringLiteral("[Database]\r\nUserName=%1\r\nPassword=%2\r\nServerName=%3\r\n"
                                              "DatabaseName=%4\r\n")
                                   .arg(server.UserName(), iniPassword, server.ServerName(), database))
                   .isEmpty());
  const QString right = server.Password();

  {
    SCOPED_TRACE("three wrong passwords");
    FreeVnDatabase();
    TLoginAnswers answers({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), right});
    TfrmVinter window(Args());
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 0);
    // The first dialog offers the password that was tried, the next ones the
    // one entered before.
    EXPECT_EQ(answers.Shown(), (QStringList{iniPassword, QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(VnDatabase().IsConnected());
    EXPECT_TRUE(Boxes.empty());
  }
  {
    SCOPED_TRACE("cancel");
    FreeVnDatabase();
    TLoginAnswers answers({QString(), right});
    TfrmVinter window(Args());
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(answers.Shown().size(), 1);
    // The start-up ended at once: the placement storage was never bound.
    EXPECT_EQ(window.FormStorage()->AppStorage(), nullptr);
  }
  {
    SCOPED_TRACE("right the second time");
    FreeVnDatabase();
    TLoginAnswers answers({QStringLiteral("a"), right});
    TfrmVinter window(Args());
    EXPECT_FALSE(window.Terminated());
    EXPECT_EQ(answers.Shown().size(), 2);
    EXPECT_TRUE(VnDatabase().IsConnected());
    // The full connect followed the login.
    ASSERT_NE(VnDatabase().GetMetaDataManager(), nullptr);
    EXPECT_DOUBLE_EQ(VnDatabase().GetMetaDataManager()->GetCurrentVersion(), 5.8);
  }
  {
    // The login is taken, but the database is not there: that failure is
    // shown and the program stays open without a database.
    SCOPED_TRACE("right password, missing database");
    FreeVnDatabase();
    const QString ini = ProgramIniFileName();
    QFile::copy(ini, ini + QStringLiteral(".kept"));
    ASSERT_FALSE(
        WriteProgramIni(QStringLiteral("[Database]\r\nUserName=%1\r\nPassword=%2\r\nServerName=%3\r\n"
                                       "DatabaseName=%4\r\n")
                            .arg(server.UserName(), iniPassword, server.ServerName(),
                                 database + QStringLiteral(".missing")))
            .isEmpty());
    TLoginAnswers answers({right});
    TfrmVinter window(Args());
    EXPECT_FALSE(window.Terminated());
    EXPECT_EQ(answers.Shown().size(), 1);
    EXPECT_FALSE(VnDatabase().IsConnected());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Error"));
    EXPECT_FALSE(Boxes[0].Text.contains(right));
    Boxes.clear();
    QFile::remove(ini);
    QFile::rename(ini + QStringLiteral(".kept"), ini);
  }
  {
    SCOPED_TRACE("password on the command line");
    FreeVnDatabase();
    TLoginAnswers answers({QStringLiteral("a")});
    TfrmVinter window(Args({QStringLiteral("-p"), right}));
    EXPECT_FALSE(window.Terminated());
    EXPECT_TRUE(answers.Shown().isEmpty());
    EXPECT_TRUE(VnDatabase().IsConnected());
  }
  {
    SCOPED_TRACE("empty password on the command line");
    FreeVnDatabase();
    TLoginAnswers answers({right});
    TfrmVinter window(Args({QStringLiteral("/password"), QStringLiteral("\\")}));
    EXPECT_FALSE(window.Terminated());
    EXPECT_EQ(answers.Shown(), QStringList{QString()});
  }
  {
    SCOPED_TRACE("unattended");
    FreeVnDatabase();
    TLoginAnswers answers({right});
    TfrmVinter window(Args({QStringLiteral("-p"), QStringLiteral("wrong"), QStringLiteral("-backup")}));
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 1);
    EXPECT_TRUE(answers.Shown().isEmpty());
    EXPECT_TRUE(QDir(GetDocumentsFolder() + QStringLiteral("Backup"))
                    .entryList({QStringLiteral("*.FBK")}, QDir::Files)
                    .isEmpty());
  }
  EXPECT_TRUE(Boxes.empty());
  FreeVnDatabase();
}

} // namespace login_loop_test
