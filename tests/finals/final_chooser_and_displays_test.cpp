// The finalist chooser, the back numbers and the final display forms
// against the test's own database, driven as the user drives them.

#include "finals_fixture.h"
#include "support/event_handlers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/ui/db_grid.h"
#include "finals/print_final_back_number.h"
#include "finals/ui/final_display_form.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_participants_form.h"
#include "model/colors.h"
#include "model/final_edit.h"
#include "model/personal_total_bo.h"
#include "reportengine/report.h"
#include "reportengine/report_print.h"
#include "support/external_tools.h"
#include "support/program_read_scope.h"

namespace final_chooser_and_displays_test
{

namespace
{
// The values of one column of every row of the dataset, in row order.
QStringList ColumnValues(TCvClientDataset &rows, const char *field)
{
  // Walks the dataset from First to Eof, so the cursor is left past the last row. An empty dataset
  // gives an empty list, and callers that read one row afterwards have to Locate it first.
  QStringList values;
  for (rows.First(); !rows.Eof(); rows.Next())
    values << rows.FieldByName(QLatin1String(field)).AsString();
  return values;
}
} // namespace

// Fixture with one club and five shooters spread over classes A, B and C. Each test opens a final
// on class A and drives TfrmFinalParticipants against these rows.
class FinalChooser : public FinalsTest
{
protected:
  void SetUp() override
  {
    FinalsTest::SetUp();
    // Every participant is put in club 701, so the club column of each listed row reads "De Roos -
    // Ede".
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    // Jansen (his total numbered 1), Bakker (no first name) and Smit
    // (without a total) are in class A; De Vries is in class B, Mulder in
    // the pistol class.
    Participant(9001, "Jansen", "Piet", ClassA, {1});
    // A null first name is written as SQL NULL, not as an empty string; the test on Bakker relies
    // on that.
    Participant(9002, "Bakker", nullptr, ClassA, {0});
    Participant(9003, "Smit", "Kees", ClassA, {});
    Participant(9004, "De Vries", "Jan", ClassB, {0});
    Participant(9005, "Mulder", "Els", ClassC, {0});
  }

  // Inserts a shooter and a participant under the same ID and looks up the class's discipline
  // through its category. It then adds one personal total row per entry in totals; an empty list
  // leaves the participant without any total.
  void Participant(int id, const char *lastName, const char *firstName, int classID,
                   std::initializer_list<int> totals)
  {
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', %3)")
             .arg(id)
             .arg(QLatin1String(lastName))
             .arg(firstName ? QStringLiteral("'%1'").arg(QLatin1String(firstName)) : QStringLiteral("NULL")));
    const int discipline = Value(QStringLiteral("SELECT ca.CompetitionDisciplineID FROM Classes c JOIN "
                                                "Categories ca ON (ca.CategoryID = c.CategoryID) WHERE "
                                                "c.ClassID = %1")
                                     .arg(classID))
                               .toInt();
    // RegisterID is id - 9000, so shooter 9001 has register 1, and the tests can compare short
    // register lists.
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID, ClassID, RegisterID) VALUES (%1, %2, %1, %3, 701, "
                        "%4, %5)")
             .arg(id)
             .arg(Competition)
             .arg(discipline)
             .arg(classID)
             .arg(id - 9000));
    for (int total : totals)
      Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES "
                          "(%1, %2, %3, 'x')")
               .arg(id)
               .arg(total)
               .arg(500 + id - 9000 + total));
  }

  // Opens a new final of the given type on class A and loads it into an edit object, failing the
  // test if the load fails; the chooser forms are built on the loaded object.
  std::unique_ptr<TFinalEdit> Final(int type)
  {
    auto final = std::make_unique<TFinalEdit>();
    final->SetFinalID(NewFinal(type, 8, 10, ClassA));
    EXPECT_TRUE(Load(*final));
    return final;
  }

  // Runs the load inside one transaction through Action and hands back that load's result, so a
  // failed load shows as false here.
  bool Load(TFwCustomTransactionObject &object)
  {
    bool result = false;
    Action([&](TFwCustomSQLTransaction &t) { result = t.Load(object); });
    return result;
  }
};

// The filters start at the final's discipline and class; an ordinary final
// lists the participants with a personal total, an open final also those
// without one.
TEST_F(FinalChooser, ListsTheFinalsClassPerTotal)
{
  // Types 0 and 5 list Jansen and Bakker (registers 1 and 2). Type 2 adds Smit (register 3), who
  // has no personal total. De Vries and Mulder are in other classes and never appear.
  const struct
  {
    int type;
    QStringList rows;
  } cases[] = {{0, {"1", "2"}}, {5, {"1", "2"}}, {2, {"1", "2", "3"}}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.type);
    auto final = Final(c.type);
    TfrmFinalParticipants form(*final);
    // The texts are compared exactly as the combo boxes show them, spaces included.
    EXPECT_EQ(form.cbDiscipline()->currentText(), QStringLiteral("Luchtgeweer  (LG)"));
    EXPECT_EQ(form.cbCategoryClass()->currentText(), QStringLiteral("Senioren A"));
    EXPECT_EQ(form.cbDiscipline()->itemText(0), QStringLiteral("Geen"));
    // Rows are only there after a search. The sort below makes the comparison independent of the
    // grid's order.
    form.btnSearchClick();
    TCvClientDataset &rows = form.cdsParticipants();
    form.grdParticipants()->SetOrderBy(QStringLiteral("RegisterID"));
    QStringList registers = ColumnValues(rows, "RegisterID");
    registers.sort();
    EXPECT_EQ(registers, c.rows);
    // A missing first name leaves the name in the cell.
    ASSERT_TRUE(rows.Locate(QStringLiteral("ParticipantID"), {9002}));
    // Bakker has a NULL first name, and the name cell still shows "Bakker, " with its comma and
    // space.
    EXPECT_EQ(rows.FieldByName(QStringLiteral("FullName")).AsString(), QStringLiteral("Bakker, "));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ClubName")).AsString(), QStringLiteral("De Roos - Ede"));
  }
}

// "Geen" as discipline takes both filters away: the next search lists the
// whole competition; a change of filter closes the list until then.
TEST_F(FinalChooser, NoDisciplineListsTheWholeCompetition)
{
  auto final = Final(0);
  TfrmFinalParticipants form(*final);
  form.btnSearchClick();
  // Index 0 is the "Geen" entry checked in the previous test. Choosing it closes the dataset and
  // leaves one entry in the class list.
  form.cbDiscipline()->setCurrentIndex(0);
  EXPECT_FALSE(form.cdsParticipants().Active());
  EXPECT_EQ(form.cbCategoryClass()->count(), 1);
  EXPECT_EQ(form.GetClassID(), -1);
  // The click goes through the event loop as a user's would. Registers 1, 2, 4 and 5 are every
  // participant with a total; Smit (3) has none and this final is an ordinary one.
  ClickAsEvent(*form.btnSearch());
  QStringList registers = ColumnValues(form.cdsParticipants(), "RegisterID");
  registers.sort();
  EXPECT_EQ(registers, (QStringList{"1", "2", "4", "5"}));
}

// A double click chooses the row and its total goes into the caller's
// object; on an empty list it does nothing.
TEST_F(FinalChooser, DoubleClickChoosesTheRowAndLoadsItsTotal)
{
  auto final = Final(0);
  bool emptyStayedOpen = false;
  // AnswerModal runs this handler when the chooser's dialog opens inside Execute below, so the
  // whole exchange happens before Execute returns.
  AnswerModal<TfrmFinalParticipants>(
      [&emptyStayedOpen](TfrmFinalParticipants &form)
      {
        // The juniors have nobody.
        form.cbCategoryClass()->setCurrentIndex(
            form.cbCategoryClass()->findText(QStringLiteral("Junioren ")));
        form.btnSearchClick();
        form.grdParticipantsDblClick();
        // A double click on the empty list must neither close nor accept the dialog. The flag is
        // checked after Execute returns, because a failed expectation inside the handler can only
        // end the handler.
        emptyStayedOpen = form.isVisible() && form.result() != QDialog::Accepted;
        form.cbCategoryClass()->setCurrentIndex(
            form.cbCategoryClass()->findText(QStringLiteral("Senioren A")));
        form.btnSearchClick();
        // The key has two fields because one participant can have several totals; 9001 with number
        // 1 is Jansen's only total.
        ASSERT_TRUE(form.cdsParticipants().Locate(QStringLiteral("ParticipantID;TotalNumber"), {9001, 1}));
        // Emitting the grid's signal checks that the signal reaches the same handler that was
        // called directly above.
        emit form.grdParticipants()->DblClick();
      });
  TPersonalTotalBO total;
  EXPECT_TRUE(TfrmFinalParticipants::Execute(&total, *final));
  EXPECT_TRUE(emptyStayedOpen);
  EXPECT_EQ(total.GetParticipantID(), 9001);
  EXPECT_EQ(total.GetTotalNumber(), 1);
  // 502 is 500 + register 1 + total number 1, as Participant computes it.
  EXPECT_DOUBLE_EQ(total.GetTotal(), 502);

  // Closing otherwise chooses nothing.
  AnswerModal<TfrmFinalParticipants>([](TfrmFinalParticipants &form) { form.reject(); });
  TPersonalTotalBO none;
  EXPECT_FALSE(TfrmFinalParticipants::Execute(&none, *final));
  // A rejected dialog returns false and leaves the object at its default participant ID of 0.
  EXPECT_EQ(none.GetParticipantID(), 0);
}

// An open final's participant without a total is chosen with total number 0.
TEST_F(FinalChooser, OpenFinalChoosesAParticipantWithoutTotal)
{
  auto final = Final(2);
  AnswerModal<TfrmFinalParticipants>(
      [](TfrmFinalParticipants &form)
      {
        // The handler runs no search, so on this final the chooser has already filled its list,
        // Smit (9003) included, when it opens.
        ASSERT_TRUE(form.cdsParticipants().Locate(QStringLiteral("ParticipantID"), {9003}));
        form.grdParticipantsDblClick();
      });
  TPersonalTotalBO total;
  EXPECT_TRUE(TfrmFinalParticipants::Execute(&total, *final));
  EXPECT_EQ(total.GetParticipantID(), 9003);
  // Smit has no personal total row, so the chosen total number is 0.
  EXPECT_EQ(total.GetTotalNumber(), 0);
}

// Column layout and sort survive the window, under its own registry key.
TEST_F(FinalChooser, GridKeepsItsLayoutAndSort)
{
  auto final = Final(0);
  {
    TfrmFinalParticipants form(*final);
    EXPECT_EQ(form.grdParticipants()->RegistryPath(),
              QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\frmFinalParticipants\\FinalParticipants"));
    form.btnSearchClick();
    TCvDBGrid &grid = *form.grdParticipants();
    grid.SetOrderBy(QStringLiteral("FullName"));
    grid.SetAscending(false);
    // 222 is an arbitrary width that the second form must read back unchanged.
    grid.SetColumnWidth(grid.FindColumn(QStringLiteral("FullName")), 222);
  }
  TfrmFinalParticipants form(*final);
  form.btnSearchClick();
  TCvDBGrid &grid = *form.grdParticipants();
  // The sort field is compared in upper case, so the test does not depend on the case in which it
  // was stored.
  EXPECT_EQ(grid.GetSortField().toUpper(), QStringLiteral("FULLNAME"));
  EXPECT_FALSE(grid.Ascending());
  EXPECT_EQ(grid.ColumnWidth(grid.FindColumn(QStringLiteral("FullName"))), 222);
  EXPECT_FALSE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("ParticipantID"))));
  // In descending name order "Jansen, Piet" comes before "Bakker, ". Smit is not listed on this
  // ordinary final.
  EXPECT_EQ(ColumnValues(form.cdsParticipants(), "FullName").first(), QStringLiteral("Jansen, Piet"));
}

// Fixture that prints back numbers into a temporary folder. It makes the KNSA licence type visible
// without a prefix and gives club 701 the licence C701, which every card is expected to show.
class FinalBackNumbers : public FinalChooser
{
protected:
  void SetUp() override
  {
    FinalChooser::SetUp();
    // isValid is false if the temporary folder could not be created.
    ASSERT_TRUE(FFolder.isValid());
    // All report output of these tests goes to the temporary folder, where Pdf() looks for it.
    // TearDown sets an empty path again so that later tests are not affected.
    SetReportPrintTargetFolder(FFolder.path());
    Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType = 'KNSA'"));
    Exec(QStringLiteral("UPDATE LicenseTypes SET LicensePrefix = NULL WHERE LicenseType = 'KNSA'"));
    Exec(QStringLiteral("INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C701', 'KNSA', "
                        "701)"));
  }

  void TearDown() override
  {
    SetReportPrintTargetFolder(QString());
    FinalChooser::TearDown();
  }

  // A final of the type with eight finalists: position n is shooter
  // "Finalist n, Voornaam n", position 3 has no last name.
  int EightFinalists(int type)
  {
    // Shooters 9101 to 9108 are created only once, so the helper can be called for several finals
    // in one test without duplicate keys.
    const int final = NewFinal(type, 8, 24, ClassA);
    for (int n = 1; n <= 8; ++n)
    {
      const int id = 9100 + n;
      if (!Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ParticipantID = %1").arg(id))
               .toInt())
      {
        // For n == 3 the last name is an empty QString. Its Latin-1 data is still a valid pointer,
        // so the row gets an empty last name rather than NULL.
        const QString last = n == 3 ? QString() : QStringLiteral("Finalist %1").arg(n);
        const QString first = QStringLiteral("Voornaam %1").arg(n);
        Participant(id, last.toLatin1().constData(), first.toLatin1().constData(), ClassA, {0});
      }
      // Every finalist enters with total number 0, the single total Participant gave them.
      Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES "
                          "(%1, %2, %3, 0)")
               .arg(final)
               .arg(n)
               .arg(id));
    }
    return final;
  }

  // The report printer is expected to write this file name into the target folder.
  QString Pdf() const { return FFolder.filePath(QStringLiteral("Program list.pdf")); }

  QTemporaryDir FFolder;
};

// All eight cards, one landscape page each, with name, position and licence.
TEST_F(FinalBackNumbers, EveryFinalistGetsALandscapePage)
{
  // Position -1 prints every position of the final. The scope destroys the printer before the file
  // is checked.
  const int final = EightFinalists(5);
  {
    TPrintFinalBackNumber print;
    print.Print(TProgramReadScope(), final, -1);
  }
  ASSERT_TRUE(QFile::exists(Pdf()));
  // With -f 1 -l 8, pdfinfo prints a size line for each of pages 1 to 8 as well as the page count.
  const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                           QStringLiteral("-l"), QStringLiteral("8"), Pdf()});
  EXPECT_TRUE(
      info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+8$"), QRegularExpression::MultilineOption)))
      << info.toStdString();
  static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s*([\\d.]+) x ([\\d.]+) pts"));
  int landscape = 0;
  // A page counts as landscape when its width in points is greater than its height; all eight must
  // be.
  for (auto match = size.globalMatch(info); match.hasNext();)
  {
    const auto m = match.next();
    landscape += m.captured(1).toDouble() > m.captured(2).toDouble() ? 1 : 0;
  }
  EXPECT_EQ(landscape, 8);
  // The page texts are separated by form feeds, and the split can leave an empty tail, hence at
  // least 8 entries rather than exactly 8.
  const QStringList pages = PdfText(Pdf()).split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 8);
  QStringList seen;
  for (int p = 0; p < 8; ++p)
  {
    const QString page = pages[p].simplified();
    // Group 1 is the number in the last name, group 2 the number in the first name and group 3 the
    // position label. Position 3 has no last name, so the first name's number identifies the card.
    const QRegularExpression card(QStringLiteral("(?:Finalist (\\d), )?Voornaam (\\d) ([A-H]) C701"));
    const auto m = card.match(page);
    ASSERT_TRUE(m.hasMatch()) << page.toStdString();
    const int n = m.captured(2).toInt();
    // An elimination final wears the letter of the position.
    EXPECT_EQ(m.captured(3), QString(QChar(u'A' + n - 1))) << page.toStdString();
    if (n == 3)
      EXPECT_TRUE(m.captured(1).isEmpty()) << page.toStdString();
    else
      EXPECT_EQ(m.captured(1).toInt(), n);
    // Collecting the letters proves that each position printed once, whatever the page order.
    seen << m.captured(3);
  }
  seen.sort();
  EXPECT_EQ(seen, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H"}));
}

// Positions are letters in every elimination type, numbers in the others;
// one position prints one card.
TEST_F(FinalBackNumbers, PositionLabelFollowsTheFinalType)
{
  const struct
  {
    int type;
    const char *label;
  } cases[] = {{0, "2"}, {2, "2"}, {3, "B"}, {4, "B"}, {5, "B"}, {6, "B"}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.type);
    const int final = EightFinalists(c.type);
    TCvCustomReport report;
    TPrintFinalBackNumber print;
    // Build prepares the report without printing; one position gives one prepared page.
    ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, 2));
    EXPECT_EQ(report.GetPreparedPages().Count(), 1);
    // The file of the previous case is removed, so the text read below comes from this print only.
    QFile::remove(Pdf());
    print.Print(TProgramReadScope(), final, 2);
    const QString text = PdfText(Pdf()).simplified();
    // simplified() turns line breaks into single spaces, so the whole PDF text must be just this
    // one card.
    EXPECT_EQ(text, QStringLiteral("Finalist 2, Voornaam 2 %1 C701").arg(QLatin1String(c.label)));
  }
}

// A position without a row prepares an empty report; an unknown final
// prints nothing at all.
TEST_F(FinalBackNumbers, MissingPositionAndUnknownFinal)
{
  const int final = EightFinalists(0);
  TPrintFinalBackNumber print;
  {
    TCvCustomReport report;
    // Position 9 is past the eight finalists. Build still succeeds, but no prepared page holds a
    // card.
    EXPECT_TRUE(print.Build(report, TProgramReadScope(), final, 9));
    int cards = 0;
    for (int p = 0; p < report.GetPreparedPages().Count(); ++p)
      cards += report.GetPreparedPages().Items(p)->GetItems().Count() > 2 ? 1 : 0;
    EXPECT_EQ(cards, 0);
  }
  {
    TCvCustomReport report;
    // An unknown final makes Build fail and leaves the report without prepared pages.
    EXPECT_FALSE(print.Build(report, TProgramReadScope(), 987654, -1));
    EXPECT_EQ(report.GetPreparedPages().Count(), 0);
  }
  print.Print(TProgramReadScope(), 987654, -1);
  // Print on the unknown final writes no file at all, so the temporary folder stays empty.
  EXPECT_TRUE(QDir(FFolder.path()).isEmpty());
}

// Fixture for the list of display rows and the dialog of one row, with a loader and a synthetic
// double click.
class FinalDisplayForms : public FinalsTest
{
protected:
  void LoadDisplay(TFinalDisplayBO &display, int id)
  {
    display.SetFinalDisplayID(id);
    // The load runs in its own transaction and fails the test if the row is not found.
    Action([&](TFwCustomSQLTransaction &t) { EXPECT_TRUE(t.Load(display)); });
  }

  static void DoubleClick(QWidget &widget)
  {
    // A double click at point (5, 5) of the widget, with the global position mapped from it.
    // sendEvent delivers it at once, so any colour dialog it opens is answered by a handler set up
    // beforehand.
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
};

// The list holds the open competition's rows with the final each shows.
TEST_F(FinalDisplayForms, ListShowsTheCompetitionsRowsWithTheirFinal)
{
  const int final = NewFinal(0, 8, 10);
  const int first = NewDisplay(QStringLiteral("Scherm 1"));
  const int second = NewDisplay(QStringLiteral("Scherm 2"));
  // Only the first row points at a final; the second has none.
  Exec(QStringLiteral("UPDATE FinalDisplays SET FinalID = %1 WHERE FinalDisplayID = %2")
           .arg(final)
           .arg(first));
  // A row of another competition must stay out of the list, so only two rows are counted.
  TCompetitionBO other;
  other.SetTitle(QStringLiteral("Ander"));
  ASSERT_TRUE(Store(other));
  TFinalDisplayBO elsewhere;
  elsewhere.SetCompetitionID(other.GetCompetitionID());
  elsewhere.SetDescription(QStringLiteral("Elders"));
  ASSERT_TRUE(Store(elsewhere));

  TfrmFinalDisplays form;
  form.RefreshList();
  TCvClientDataset &rows = form.cdsData();
  EXPECT_EQ(rows.RecordCount(), 2);
  ASSERT_TRUE(rows.Locate(QStringLiteral("FinalDisplayID"), {first}));
  // The final's description is joined into the list row.
  EXPECT_EQ(rows.FieldByName(QStringLiteral("FinalDescription")).AsString(), QStringLiteral("Finale type 0"));
  ASSERT_TRUE(rows.Locate(QStringLiteral("FinalDisplayID"), {second}));
  EXPECT_EQ(rows.FieldByName(QStringLiteral("Description")).AsString(), QStringLiteral("Scherm 2"));
  EXPECT_TRUE(rows.FieldByName(QStringLiteral("FinalDescription")).AsString().isEmpty());
  TCvDBGrid &grid = *form.grdData();
  EXPECT_FALSE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("FinalDisplayID"))));
  EXPECT_FALSE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("FinalID"))));
  const QString title = grid.ColumnTitle(grid.FindColumn(QStringLiteral("FinalDescription")));
  EXPECT_FALSE(title.isEmpty());
  // The joined description's column must have a title, and the title must not start with '>'.
  EXPECT_FALSE(title.startsWith(QLatin1Char('>')));
}

// One row is chosen without showing the list; with two the list shows.
TEST_F(FinalDisplayForms, SingleRowIsChosenWithoutTheList)
{
  const int first = NewDisplay(QStringLiteral("Scherm 1"));
  int shown = 0;
  int second = 0;
  AnswerModal<TfrmFinalDisplays>(
      [&shown, &second](TfrmFinalDisplays &form)
      {
        ++shown;
        ASSERT_TRUE(form.cdsData().Locate(QStringLiteral("FinalDisplayID"), {second}));
        // The handler runs only when the list shows. It locates the second row, whose ID is set
        // before the list first opens.
        form.DefaultAction();
      });
  int id = 0;
  // With one row the selection returns that row's ID without opening the list, so the handler has
  // not run.
  EXPECT_TRUE(TfrmFinalDisplays::SelectFinalDisplayID(id));
  EXPECT_EQ(id, first);
  EXPECT_EQ(shown, 0);

  // With two rows the list shows and the user chooses.
  second = NewDisplay(QStringLiteral("Scherm 2"));
  TFinalDisplayBO chosen;
  // Two rows open the list. The handler picks the second, and the chosen object comes back loaded
  // with its description.
  EXPECT_TRUE(TfrmFinalDisplays::ExecuteSelect(chosen));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(chosen.GetFinalDisplayID(), second);
  EXPECT_EQ(chosen.GetDescription(), QStringLiteral("Scherm 2"));
}

// A new row from the list: the competition and the defaults of a new row.
TEST_F(FinalDisplayForms, NewRowGetsTheCompetitionAndTheDefaults)
{
  TfrmFinalDisplays form;
  form.RefreshList();
  AnswerModal<TfrmFinalDisplay>(
      [](TfrmFinalDisplay &dialog)
      {
        dialog.edDescription()->setText(QStringLiteral("Hal 2"));
        ClickAsEvent(*dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  // EditCurrent(true) opens the dialog for a new row. The handler fills in the description and
  // presses OK as a user would.
  form.EditCurrent(true);
  const QString where = QStringLiteral(" FROM FinalDisplays WHERE Description = 'Hal 2'");
  EXPECT_EQ(Count(where), 1);
  // The new row gets the competition the fixture has open.
  EXPECT_EQ(Value(QStringLiteral("SELECT CompetitionID") + where).toInt(), Competition);
  // The columns are joined into one string, so all defaults of a new row are compared in one
  // assertion.
  EXPECT_EQ(Value(QStringLiteral("SELECT DisplayType || ',' || ShotNumber || ',' || ShootOffNumber || ',' || "
                                 "FinalNumber || ',' || CountdownDuration || ',' || ShowCounter || ',' || "
                                 "ShotColorMax || ',' || ShotColorBeforeMax || ',' || ShotColorNormal || ',' "
                                 "|| CountdownDurationPreparation || ',' || CountdownDurationShot || ',' || "
                                 "CountdownDurationSighters || ',' || CountdownDurationSighters2 || ',' || "
                                 "CountdownDurationSighters3 || ',' || CountdownDurationSeries") +
                  where)
                .toString(),
            QStringLiteral("0,1,1,0,50,0,65280,16744448,33023,180,50,300,480,120,150"));
  // A new row points at no final.
  EXPECT_TRUE(IsNull(QStringLiteral("SELECT FinalID") + where));
  // After the store the list refreshes and holds the one new row.
  EXPECT_EQ(form.cdsData().RecordCount(), 1);
}

// An empty description is refused and keeps the dialog open; blanks are a
// description; an empty duration keeps its value; colours come from the
// colour dialog; OK stores.
TEST_F(FinalDisplayForms, DialogChecksAndStores)
{
  const int id = NewDisplay(QStringLiteral("Scherm 1"));
  TFinalDisplayBO display;
  LoadDisplay(display, id);
  TfrmFinalDisplay dialog(display);
  // On opening, the dialog shows the row's stored durations.
  EXPECT_EQ(dialog.edCountdownDurationSighters2()->text(), QStringLiteral("480"));
  dialog.edDescription()->clear();
  // An empty series duration is not stored; the row keeps 150, as checked below.
  dialog.edCountdownDurationSeries()->clear();
  dialog.edCountdownDurationShot()->setText(QStringLiteral("75"));
  dialog.cbShowCounter()->setChecked(true);
  // The handler answers the colour dialog that the double click below opens, and accepts red.
  AnswerModal<QColorDialog>(
      [](QColorDialog &colors)
      {
        colors.setCurrentColor(QColor(255, 0, 0));
        colors.accept();
      });
  DoubleClick(*dialog.pnlShotColorMax());
  // The panel holds the colour with red in the low byte: QColor(255, 0, 0) reads back as 0x0000FF
  // and is stored as 255.
  EXPECT_EQ(TfrmFinalDisplay::PanelColor(dialog.pnlShotColorMax()), 0x0000FF);
  // A rejected colour dialog leaves the panel at its previous colour, 33023.
  AnswerModal<QColorDialog>([](QColorDialog &colors) { colors.reject(); });
  DoubleClick(*dialog.pnlShotColorNormal());
  EXPECT_EQ(TfrmFinalDisplay::PanelColor(dialog.pnlShotColorNormal()), 33023);

  // With an empty description, OK shows the message, keeps the dialog open and stores nothing, so
  // the shot duration is still 50 and not the 75 typed above.
  dialog.btnOkClick();
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Omschrijving is verplicht.")});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(
      Value(
          QStringLiteral("SELECT CountdownDurationShot FROM FinalDisplays WHERE FinalDisplayID = %1").arg(id))
          .toInt(),
      50);

  // Three blanks count as a description and are stored as they are, shown inside the brackets of
  // the query below.
  dialog.edDescription()->setText(QStringLiteral("   "));
  dialog.btnOkClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT '[' || Description || '],' || CountdownDurationSeries || ',' || "
                           "CountdownDurationShot || ',' || ShowCounter || ',' || ShotColorMax || ',' || "
                           "ShotColorNormal FROM FinalDisplays WHERE FinalDisplayID = %1")
                .arg(id))
          .toString(),
      QStringLiteral("[   ],150,75,1,255,33023"));
}

// A store that fails keeps the dialog open with what was entered and
// stores nothing.
TEST_F(FinalDisplayForms, FailedStoreKeepsTheDialogOpen)
{
  const int id = NewDisplay(QStringLiteral("Scherm 1"));
  TFinalDisplayBO display;
  LoadDisplay(display, id);
  // A final that does not exist: the database refuses the row.
  display.SetFinalID(987654);
  TfrmFinalDisplay dialog(display);
  dialog.edDescription()->setText(QStringLiteral("Nieuw"));
  // The database error leaves the OK handler as an exception. The dialog stays unaccepted, the
  // typed text stays in the edit, and the stored row keeps its old description.
  EXPECT_ANY_THROW(dialog.btnOkClick());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.edDescription()->text(), QStringLiteral("Nieuw"));
  EXPECT_EQ(Value(QStringLiteral("SELECT Description FROM FinalDisplays WHERE FinalDisplayID = %1").arg(id))
                .toString(),
            QStringLiteral("Scherm 1"));
}

} // namespace final_chooser_and_displays_test
