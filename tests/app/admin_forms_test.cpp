/*
 * Tests the admin-mode prompt, the global current-competition link and the SQL console. The prompt
 * tests register an AnswerModal callback before calling Execute. The callback types a code and
 * confirms it with the OK button or with Enter. TTestCompetitionLink installs itself as the
 * current link for one scope and puts back the previous one, so a console run can bind
 * :CompetitionID. AdminAdvancedTest works on a copy of the template database with two competitions
 * added, and a TMessageRecorder collects the error boxes of each run.
 */
#include "database_test_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/current_competition_link.h"
#include "app/registry.h"
#include "app/ui/admin_advanced_form.h"
#include "app/ui/db_grid.h"
#include "app/ui/switch_admin_mode_form.h"
#include "framework/exceptions.h"
#include "support/input_events.h"

namespace admin_forms_test
{

namespace
{

// Truncates any earlier content, so each loop case sees only its own ini text. A failed open is
// reported as a test failure, but the path is still returned.
QString WriteIni(const QTemporaryDir &dir, const QByteArray &content)
{
  const QString fileName = dir.filePath(QStringLiteral("vinter.ini"));
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    ADD_FAILURE() << "cannot write " << fileName.toStdString();
  file.write(content);
  return fileName;
}

// Types the code into the admin-mode dialog and confirms it (with the OK
// button, or with Enter in the field).
bool SwitchWithCode(const QString &ini, const QString &code, bool enter = false)
{
  // The callback is set up before Execute is called, because it acts on the dialog that Execute
  // shows.
  AnswerModal<TfrmSwitchAdminMode>(
      [code, enter](TfrmSwitchAdminMode &form)
      {
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edPassword"));
        // A wrong code is typed as often as the prompt takes it.
        for (int i = 0; i < TfrmSwitchAdminMode::KMaxTries && form.isVisible(); ++i)
        {
          // Every try must start with an empty field, so the form is expected to clear the field
          // after a wrong code.
          EXPECT_EQ(edit->text(), QString());
          edit->setText(code);
          if (enter)
          {
            // The Return key is sent to the line edit itself, not to a button, so this checks that
            // Enter in the field confirms the code.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(edit, &key);
          }
          else
            form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        }
      });
  // The loop above stops after KMaxTries tries, or earlier once the form is hidden. The result
  // tells whether admin mode was granted.
  return TfrmSwitchAdminMode::Execute(ini);
}

// A holder of the open competition for one test.
class TTestCompetitionLink : public TVnCurrentCompetitionLink
{
public:
  // Registers this object as the current link while it lives and keeps the link it replaced. The
  // destructor restores that link, so links nest like scopes.
  explicit TTestCompetitionLink(std::optional<int> competition)
      : Competition(competition), FPrevious(SetVnCurrentCompetitionLink(this))
  {
  }
  ~TTestCompetitionLink() override { SetVnCurrentCompetitionLink(FPrevious); }

  // Competition is returned as given, so std::nullopt means no open competition. SetAdminMode only
  // records the flag for the test to read.
  std::optional<int> CurrentCompetitionID() const override { return Competition; }
  void SetAdminMode(bool adminMode) override { Admin = adminMode; }

  std::optional<int> Competition;
  bool Admin = false;

private:
  TVnCurrentCompetitionLink *FPrevious;
};

} // namespace

// The dialog is as wide as its whole caption needs: the title bar shows
// "Schakel naar admin mode", not "Scha... mode".
TEST(SwitchAdminMode, TheWholeCaptionFitsTheTitleBar)
{
  QTemporaryDir dir;
  TfrmSwitchAdminMode form(WriteIni(dir, "[General]\r\n"));
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Schakel naar admin mode"));
  QFont bold = form.font();
  bold.setBold(true);
  // The width must exceed the pixel advance of the caption, in a bold copy of the form's font, by
  // at least 100.
  EXPECT_GE(form.width(), QFontMetrics(bold).horizontalAdvance(form.windowTitle()) + 100);
}

// Each case writes its own ini file and types one code. "QuolVASK" opens admin mode, so letter
// case is ignored. The prefix "quolvas" does not open it. A missing or empty AdminAccessCode opens
// nothing, even when an empty code is typed.
TEST(SwitchAdminMode, OnlyTheAccessCodeOfTheIniFileOpensAdminMode)
{
  QTemporaryDir dir;
  // Records every message box requested during the test, so the end can check that no case showed
  // one.
  const TMessageRecorder messages;
  struct Case
  {
    QByteArray Ini;
    QString Typed;
    bool Enter;
    bool Admin;
  };
  const QByteArray withCode = "[General]\r\nDefaultLanguage=nl-NL\r\nAdminAccessCode=quolvask\r\n";
  const Case cases[] = {
      {withCode, QStringLiteral("quolvask"), false, true},
      {withCode, QStringLiteral("QuolVASK"), false, true},
      {withCode, QStringLiteral("quolvask"), true, true},
      {withCode, QStringLiteral("quolvas"), false, false},
      {withCode, QString(), false, false},
      // Without a code in the ini file nothing opens admin mode.
      {"[General]\r\nDefaultLanguage=nl-NL\r\n", QStringLiteral("quolvask"), false, false},
      {"[General]\r\nAdminAccessCode=\r\n", QString(), false, false},
      {"", QString(), false, false},
  };
  for (const Case &c : cases)
  {
    const QString ini = WriteIni(dir, c.Ini);
    EXPECT_EQ(SwitchWithCode(ini, c.Typed, c.Enter), c.Admin)
        << c.Ini.toStdString() << " / " << c.Typed.toStdString();
  }
  // A wrong code says nothing.
  EXPECT_TRUE(messages.Requests.empty());
  // An ini file that does not exist acts like one without a code: the right code still returns
  // false.
  EXPECT_FALSE(SwitchWithCode(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("quolvask")));
}

// A mistyped code may be typed again; the third wrong one closes the prompt,
// so that codes cannot be tried without end in one prompt.
TEST(SwitchAdminMode, APromptTakesThreeTriesAndThenCloses)
{
  QTemporaryDir dir;
  const QString ini = WriteIni(dir, "[General]\r\nAdminAccessCode=quolvask\r\n");
  const TMessageRecorder messages;
  // Case three: three wrong codes close the prompt, so the correct fourth code is never typed and
  // openAfter stays at 2. Case two shows that "Quolvask" counts as right on the third try.
  const struct
  {
    QStringList Typed;
    bool Admin;
    int OpenAfter; // tries after which the prompt was still open
  } cases[] = {
      {{QStringLiteral("fout"), QStringLiteral("quolvask")}, true, 1},
      {{QStringLiteral("fout"), QStringLiteral("FOUT"), QStringLiteral("Quolvask")}, true, 2},
      {{QStringLiteral("fout"), QStringLiteral("fout"), QStringLiteral("fout"), QStringLiteral("quolvask")},
       false,
       2},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Typed.join(QLatin1Char(' ')).toStdString());
    int openAfter = 0;
    int tries = 0;
    AnswerModal<TfrmSwitchAdminMode>(
        [&](TfrmSwitchAdminMode &form)
        {
          auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edPassword"));
          for (const QString &code : c.Typed)
          {
            // Codes left after the prompt closes are skipped rather than typed into a hidden form.
            if (!form.isVisible())
              break;
            EXPECT_EQ(edit->text(), QString());
            edit->setText(code);
            form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            ++tries;
            // openAfter keeps the last try after which the form was still shown. A correct code
            // hides the form, so that try is not counted.
            if (form.isVisible())
              openAfter = tries;
          }
          // Whatever was left, the test never leaves the prompt open.
          if (form.isVisible())
            form.reject();
        });
    EXPECT_EQ(TfrmSwitchAdminMode::Execute(ini), c.Admin);
    EXPECT_EQ(openAfter, c.OpenAfter);
    // One prompt never accepts more than KMaxTries codes.
    EXPECT_LE(tries, TfrmSwitchAdminMode::KMaxTries);
  }
  EXPECT_TRUE(messages.Requests.empty());
}

// Checks the field's setup (masked echo, at most 20 characters) and that Cancel returns false even
// with the right code typed.
TEST(SwitchAdminMode, TheDialogAndCancel)
{
  QTemporaryDir dir;
  const QString ini = WriteIni(dir, "[General]\r\nAdminAccessCode=quolvask\r\n");
  AnswerModal<TfrmSwitchAdminMode>(
      [](TfrmSwitchAdminMode &form)
      {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Schakel naar admin mode"));
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edPassword"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->maxLength(), 20);
        edit->setText(QStringLiteral("quolvask"));
        form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
      });
  EXPECT_FALSE(TfrmSwitchAdminMode::Execute(ini));
}

TEST(CurrentCompetitionLink, WithoutAHolderNoCompetitionIsOpenAndTheAdminFlagGoesNowhere)
{
  // Precondition: no earlier test left a link installed.
  ASSERT_EQ(VnCurrentCompetitionLink(), nullptr);
  EXPECT_EQ(VnCurrentCompetitionID(), std::nullopt);
  // Without a holder the flag has nowhere to go, and the call must simply do nothing.
  SetVnCurrentCompetitionAdminMode(true);
  {
    TTestCompetitionLink link(12);
    EXPECT_EQ(VnCurrentCompetitionID(), 12);
    SetVnCurrentCompetitionAdminMode(true);
    EXPECT_TRUE(link.Admin);
  }
  // The holder's destructor has put the null link back.
  EXPECT_EQ(VnCurrentCompetitionLink(), nullptr);
}

// The SQL console on a copy of the template database with two competitions.
class AdminAdvancedTest : public ::testing::Test
{
protected:
  // Deletes the form's saved registry state first, so the editor starts with the default SQL
  // rather than text kept by another test.
  void SetUp() override
  {
    TRegistry(QStringLiteral("Software\\Corvane\\Vinter\\Forms"))
        .DeleteKey(QStringLiteral("frmAdminAdvanced"));
    // Works on a copy, so the updates in these tests never reach the template.
    FPath = VinterCopyTemplateDatabase();
    FConnection = MakeConnection(FPath);
    ASSERT_TRUE(FConnection->Open());
    // Competition 7 is titled 'Zeven' and 8 is titled 'Acht'; the tests below rely on these
    // titles.
    RunScript(*FConnection,
              QStringLiteral(
                  "INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (7, 4, 'Zeven');"
                  "INSERT INTO Competitions (CompetitionID, CompetitionType, Title) VALUES (8, 4, 'Acht');"));
    FForm = std::make_unique<TfrmAdminAdvanced>(*FConnection);
    FEditor = FForm->findChild<QPlainTextEdit *>(QStringLiteral("smSQL"));
    ASSERT_NE(FEditor, nullptr);
  }

  // The form was built on the connection, so the form is destroyed first.
  void TearDown() override
  {
    FForm.reset();
    FConnection.reset();
  }

  // Runs a text with the Execute button; the error boxes shown.
  QStringList Run(const QString &sql)
  {
    const TMessageRecorder messages;
    FEditor->setPlainText(sql);
    FForm->findChild<QPushButton *>(QStringLiteral("btnExecute"))->click();
    return messages.Texts();
  }

  // Reads straight from the database, independent of the rows the form's dataset holds.
  QString Title(int competition)
  {
    return QueryValue(
               *FConnection,
               QStringLiteral("SELECT Title FROM Competitions WHERE CompetitionID = %1").arg(competition))
        .toString();
  }

  QString FPath;
  std::unique_ptr<TFwUIBConnection> FConnection;
  std::unique_ptr<TfrmAdminAdvanced> FForm;
  QPlainTextEdit *FEditor = nullptr;
};

// With competition 8 open, :CompetitionID is bound whatever its letter case and selects the 'Acht'
// row. Field names come back upper-case and the ID keeps its integer type.
TEST_F(AdminAdvancedTest, ShowsTheRowsWithTheOpenCompetitionBoundInAnyLetterCase)
{
  EXPECT_EQ(FForm->windowTitle(), QStringLiteral("Advanced admin control"));
  EXPECT_EQ(FEditor->toPlainText(), TfrmAdminAdvanced::DefaultSQL());
  const TTestCompetitionLink link(8);

  for (const QString &name :
       {QStringLiteral(":CompetitionID"), QStringLiteral(":competitionid"), QStringLiteral(":COMPETITIONID")})
  {
    EXPECT_EQ(
        Run(QStringLiteral("SELECT CompetitionID, Title FROM Competitions WHERE CompetitionID = ") + name),
        QStringList());
    TCvClientDataset &data = FForm->Data();
    ASSERT_TRUE(data.Active());
    EXPECT_EQ(data.FieldNames(), (QStringList{QStringLiteral("COMPETITIONID"), QStringLiteral("TITLE")}));
    ASSERT_EQ(data.RecordCount(), 1);
    EXPECT_EQ(data.FieldByName(QStringLiteral("Title")).AsString(), QStringLiteral("Acht"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("CompetitionID")).DataType(), TCvFieldType::Integer);
  }

  // The default query runs as it is.
  EXPECT_EQ(Run(TfrmAdminAdvanced::DefaultSQL()), QStringList());
  EXPECT_EQ(FForm->Data().RecordCount(), 0);
  // The default query returns no rows but more than ten columns.
  EXPECT_GT(FForm->Data().FieldCount(), 10);

  // Without the parameter nothing is bound; two columns of one name both show.
  EXPECT_EQ(Run(QStringLiteral("SELECT CompetitionID AS A, Title AS A FROM Competitions ORDER BY 1")),
            QStringList());
  TCvClientDataset &data = FForm->Data();
  // The second column with the alias A is renamed A_1.
  EXPECT_EQ(data.FieldNames(), (QStringList{QStringLiteral("A"), QStringLiteral("A_1")}));
  ASSERT_EQ(data.RecordCount(), 2);
  data.First();
  // ORDER BY 1 puts ID 7 first, so the first row is 7, 'Zeven'.
  EXPECT_EQ(data.Field(0).AsInteger(), 7);
  EXPECT_EQ(data.Field(1).AsString(), QStringLiteral("Zeven"));
  EXPECT_EQ(FForm->findChild<TCvDBGrid *>(QStringLiteral("grdData"))->DataSet(), &data);
  // After a query the status bar shows the number of rows fetched.
  EXPECT_EQ(FForm->findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Rijen: 2"));
}

// No link is installed here, so :CompetitionID has no value. The UPDATE must fail with a message
// instead of binding a default.
TEST_F(AdminAdvancedTest, WithoutAnOpenCompetitionTheParameterGetsNoMadeUpValue)
{
  EXPECT_EQ(Run(QStringLiteral("SELECT Title FROM Competitions")), QStringList());
  const QStringList errors =
      Run(QStringLiteral("UPDATE Competitions SET Title = 'x' WHERE CompetitionID = :CompetitionID"));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Er is geen competitie geopend")))
      << errors[0].toStdString();
  // The unchanged title proves that the UPDATE never ran.
  EXPECT_EQ(Title(7), QStringLiteral("Zeven"));
  // The grid keeps the rows of the run before.
  EXPECT_EQ(FForm->Data().RecordCount(), 2);
}

// A successful UPDATE is committed, leaves a dataset without fields and reports the changed-row
// count. A failing block is rolled back as a whole.
TEST_F(AdminAdvancedTest, ChangesAreCommittedAndAFailureIsRolledBackAndSaysSo)
{
  const TTestCompetitionLink link(7);
  EXPECT_EQ(
      Run(QStringLiteral("UPDATE Competitions SET Title = 'Nieuw' WHERE CompetitionID = :CompetitionID")),
      QStringList());
  EXPECT_EQ(Title(7), QStringLiteral("Nieuw"));
  // A statement without a result set empties the dataset's fields.
  EXPECT_EQ(FForm->Data().FieldCount(), 0);
  EXPECT_EQ(FForm->findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Rijen gewijzigd: 1"));

  EXPECT_EQ(Run(QStringLiteral("SELECT Title FROM Competitions")), QStringList());
  // A block that changes a row and then fails.
  const QStringList errors =
      Run(QStringLiteral("EXECUTE BLOCK AS BEGIN\n"
                         "  UPDATE Competitions SET Title = 'Kapot' WHERE CompetitionID = 8;\n"
                         "  INSERT INTO Competitions (CompetitionID, CompetitionType) VALUES (7, 4);\n"
                         "END"));
  ASSERT_EQ(errors.size(), 1);
  // Either the constraint name or the word "violation" is accepted in the server's text.
  EXPECT_TRUE(errors[0].contains(QStringLiteral("PK_COMPETITIONS")) ||
              errors[0].contains(QStringLiteral("violation")))
      << errors[0].toStdString();
  EXPECT_TRUE(errors[0].endsWith(QStringLiteral("De transactie is teruggedraaid: er is niets gewijzigd.")))
      << errors[0].toStdString();
  // The block's first UPDATE to 8 was undone together with the failed INSERT.
  EXPECT_EQ(Title(8), QStringLiteral("Acht"));
  // The grid still holds the two rows from the SELECT before the failed block.
  EXPECT_EQ(FForm->Data().RecordCount(), 2);

  // A text the server cannot read.
  const QStringList syntax = Run(QStringLiteral("SELEKT 1 FROM RDB$DATABASE"));
  ASSERT_EQ(syntax.size(), 1);
  // A syntax error also ends with the rollback sentence.
  EXPECT_TRUE(syntax[0].endsWith(QStringLiteral("er is niets gewijzigd."))) << syntax[0].toStdString();
}

// Text left in the editor when the form is rejected comes back in a new form on the same
// connection.
TEST_F(AdminAdvancedTest, TheEditorTextIsKeptForTheNextRun)
{
  FEditor->setPlainText(QStringLiteral("SELECT Title FROM Competitions"));
  FForm->reject();
  FForm = std::make_unique<TfrmAdminAdvanced>(*FConnection);
  EXPECT_EQ(FForm->findChild<QPlainTextEdit *>(QStringLiteral("smSQL"))->toPlainText(),
            QStringLiteral("SELECT Title FROM Competitions"));
}

} // namespace admin_forms_test
