// The final results print against the test's own database: the table page
// per final type, the team page and the graphical page, checked on the
// laid-out report and on the PDF the print job writes.

#include "finals_fixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include "finals/print_final_results.h"
#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "framework/uib_connection.h"
#include "model/vn_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "support/external_tools.h"
#include "support/failing_transaction.h"
#include "support/program_read_scope.h"

namespace final_results_print_test
{

namespace
{
TCvReportBand *FindBand(TCvCustomReport &report, const QString &name)
{
  TCvReportPage *page = report.GetPages().Items(0);
  for (int i = 0; i < page->GetItems().Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(page->GetItems().Items(i));
        band && band->GetName() == name)
      return band;
  return nullptr;
}

// The data items of a band by field name.
std::map<QString, TCvReportTextData *> DataItems(TCvReportBand &band)
{
  std::map<QString, TCvReportTextData *> items;
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *item = dynamic_cast<TCvReportTextData *>(band.GetItems().Items(i)))
      items[item->GetFieldLink().FieldName] = item;
  return items;
}

QList<TCvReportText *> TextItems(TCvReportBand &band)
{
  QList<TCvReportText *> items;
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *item = dynamic_cast<TCvReportText *>(band.GetItems().Items(i)))
      items << item;
  return items;
}

QStringList Texts(TCvReportBand &band)
{
  QStringList texts;
  for (TCvReportText *item : TextItems(band))
    texts << item->GetText();
  return texts;
}

QList<TCvReportPicture *> Pictures(TCvReportBand &band)
{
  QList<TCvReportPicture *> items;
  for (int i = 0; i < band.GetItems().Count(); ++i)
    if (auto *item = dynamic_cast<TCvReportPicture *>(band.GetItems().Items(i)))
      items << item;
  return items;
}
// A second attachment to the program's database whose transactions fail
// from the chosen statement on (0: only counts, in Calls()).
class TStatementFailingConnection : public TFwUIBConnection
{
public:
  explicit TStatementFailingConnection(int failAt) : FFailAt(failAt) {}

  std::unique_ptr<TFwCustomTransaction> DoCreateTransaction() override
  {
    return std::make_unique<TStatementFailingTransaction>(this, FFailAt, &FCalls);
  }
  // The statements run by the transactions made so far (the code under test
  // ends each transaction it makes).
  int Calls() const { return FCalls; }

private:
  int FFailAt;
  int FCalls = 0;
};
} // namespace

class FinalResultsPrint : public FinalsTest
{
protected:
  void SetUp() override
  {
    FinalsTest::SetUp();
    // Generated and printed words are in the output language.
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    ASSERT_TRUE(FFolder.isValid());
    SetReportPrintTargetFolder(FFolder.path());
    SetReportFormatSettings(FixedFormatSettings());
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (701, 'De Roos', 'Ede')"));
    Exec(QStringLiteral("INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (901, 'Kaart', 60)"));
    Exec(QStringLiteral("INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, "
                        "MinScore, MaxScore, Caliber) VALUES (801, 'LG', 'Luchtgeweer', 901, 0, 10, 4.5)"));
    // The pistol's discipline has no target.
    Exec(QStringLiteral("INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, "
                        "MinScore, MaxScore, Caliber) VALUES (802, 'LP', 'Luchtpistool', NULL, 0, 10, 4.5)"));
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = CASE WHEN DisciplineCode = 'LG' "
                        "THEN 801 ELSE 802 END WHERE CompetitionID = %1")
             .arg(Competition));
    for (int i = 1; i <= 10; ++i)
      Participant(9000 + i, i, i == 10 ? ClassC : ClassA);
    VnCache().Refresh();
    VnCompetitionCache().Refresh();
  }

  void TearDown() override
  {
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    FinalsTest::TearDown();
    ResetProcessLanguages();
  }

  // Shooter "Schutter i" with a qualification total of 500 + i.
  void Participant(int id, int i, int classID)
  {
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, 'Schutter%2', "
                        "'Piet')")
             .arg(id)
             .arg(i));
    const int discipline = Value(QStringLiteral("SELECT ca.CompetitionDisciplineID FROM Classes c JOIN "
                                                "Categories ca ON (ca.CategoryID = c.CategoryID) WHERE "
                                                "c.ClassID = %1")
                                     .arg(classID))
                               .toInt();
    Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID, ClubID, ClassID, RegisterID) VALUES (%1, %2, %1, %3, 701, "
                        "%4, %5)")
             .arg(id)
             .arg(Competition)
             .arg(discipline)
             .arg(classID)
             .arg(i));
    Exec(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES "
                        "(%1, 0, %2, 'x')")
             .arg(id)
             .arg(500 + i));
  }

  // Finalist 9000 + p at position p with that final total.
  void Finalist(int finalID, int p, double total, int participant = 0)
  {
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) "
                        "VALUES (%1, %2, %3, 0, %4)")
             .arg(finalID)
             .arg(p)
             .arg(participant > 0 ? participant : 9000 + p)
             .arg(total));
  }

  void Shot(int finalID, int p, int number, double value, bool positioned = true)
  {
    Exec(QStringLiteral("INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, Xoffset, Yoffset) "
                        "VALUES (%1, %2, %3, %4, %5, %6)")
             .arg(finalID)
             .arg(p)
             .arg(number)
             .arg(value)
             .arg(positioned ? QStringLiteral("0.5") : QStringLiteral("NULL"))
             .arg(positioned ? QStringLiteral("-0.5") : QStringLiteral("NULL")));
  }

  int FinalWith(int type, int finalists, int shots)
  {
    const int final = NewFinal(type, finalists, shots, ClassA);
    for (int p = 1; p <= finalists; ++p)
    {
      Finalist(final, p, 100 - p);
      for (int n = 1; n <= shots; ++n)
        Shot(final, p, n, 10.0);
    }
    return final;
  }

  QString Pdf(const QString &name = QStringLiteral("Final results.pdf")) const
  {
    return FFolder.filePath(name);
  }

  QTemporaryDir FFolder;
};

// A type-5 final of eight finalists fits one landscape page; every finalist
// is listed with the stage columns up to the final's last pair.
TEST_F(FinalResultsPrint, EliminationFinalFitsOneLandscapePage)
{
  const int final = FinalWith(5, 8, 24);
  TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), final, false);
  ASSERT_TRUE(QFile::exists(Pdf()));
  const QString info = RunTool(QStringLiteral("pdfinfo"), {Pdf()});
  EXPECT_TRUE(
      info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption)))
      << info.toStdString();
  const QRegularExpression size(QStringLiteral("Page size:\\s*([\\d.]+) x ([\\d.]+) pts"));
  const auto m = size.match(info);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
  const QString text = PdfText(Pdf());
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(text.contains(QStringLiteral("Schutter%1").arg(i))) << i;
  EXPECT_TRUE(text.contains(QStringLiteral("Finale type 5")));
  EXPECT_TRUE(text.contains(QStringLiteral("Finales")));
}

// The columns of the detail band and the header by final type and shots.
TEST_F(FinalResultsPrint, ColumnsFollowTheFinalType)
{
  struct TCase
  {
    int Type;
    int Shots;
    QStringList Present;
    QStringList Absent;
  };
  const TCase cases[] = {
      {5,
       24,
       {"S1_10", "S11_12", "S21_22", "S23_24", "S1_5", "S6_10", "S23", "S24", "Total"},
       {"S25_26", "FinalTotal", "QualificationTotal", "ShootOff"}},
      // The last pair prints too.
      {3,
       20,
       {"S1_3", "S4_6", "S7_8", "S17_18", "S19_20", "S1", "S3", "S6", "S20"},
       {"S21_22", "FinalTotal"}},
      {3, 24, {"S21_22", "S23_24"}, {"S25_26", "QualificationTotal"}},
      {4, 45, {"S1_15", "S1_30", "S1_40", "S1_45", "S45", "S11_15", "S26_30", "S36_40"}, {"FinalTotal"}},
      {0, 10, {"S1", "S10", "ShootOff", "FinalTotal", "QualificationTotal", "Total"}, {"S11"}},
      {0, 15, {"S11", "S15"}, {"S16"}},
      {0, 25, {"S21", "S25"}, {"S26"}},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(QStringLiteral("type %1, %2 shots").arg(c.Type).arg(c.Shots).toStdString());
    const int final = NewFinal(c.Type, 8, c.Shots, ClassA);
    TPrintFinalResults print;
    TCvCustomReport report;
    ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, false));
    TCvReportBand *detail = FindBand(report, QStringLiteral("LigaParticipantBand"));
    TCvReportBand *header = FindBand(report, QStringLiteral("ColumnHeaderBand"));
    ASSERT_TRUE(detail && header);
    const auto items = DataItems(*detail);
    for (const QString &field : c.Present)
      EXPECT_TRUE(items.count(field)) << field.toStdString();
    for (const QString &field : c.Absent)
      EXPECT_FALSE(items.count(field)) << field.toStdString();
    const QStringList captions = Texts(*header);
    const bool staged = c.Type >= 3;
    EXPECT_EQ(captions.contains(QStringLiteral("1")), !staged);
    EXPECT_EQ(captions.contains(QStringLiteral("finale")), !staged);
    EXPECT_EQ(captions.contains(QStringLiteral("kwalif.")), !staged);
    EXPECT_TRUE(captions.contains(QStringLiteral("totaal")));
    EXPECT_DOUBLE_EQ(detail->GetHeight(), staged ? 18.0 : 14.0);
    if (c.Type == 0)
    {
      // Rows of ten shots, each row a third of the band lower.
      const double p = 14.0 / 3;
      EXPECT_DOUBLE_EQ(items.at(QStringLiteral("S10"))->GetTop(), 0.0);
      EXPECT_DOUBLE_EQ(items.at(QStringLiteral("S10"))->GetLeft(), 90 + 11 * 9);
      if (c.Shots > 10)
      {
        EXPECT_NEAR(items.at(QStringLiteral("S11"))->GetTop(), p, 1e-9);
        EXPECT_DOUBLE_EQ(items.at(QStringLiteral("S11"))->GetLeft(), 90.0);
      }
      if (c.Shots > 20)
      {
        EXPECT_NEAR(items.at(QStringLiteral("S21"))->GetTop(), 2 * p, 1e-9);
      }
      // No shot reaches the shoot-off column.
      for (const auto &[field, item] : items)
        if (QRegularExpression(QStringLiteral("^S\\d+$")).match(field).hasMatch())
        {
          EXPECT_LE(item->GetLeft() + item->GetWidth(), 200.0) << field.toStdString();
        }
    }
  }
}

// Rows tied on total and shoot-off show their rank once; a different
// shoot-off shows both.
TEST_F(FinalResultsPrint, TiedRowsShowTheirPositionOnce)
{
  const int final = NewFinal(3, 8, 20, ClassA);
  Finalist(final, 1, 200);
  Finalist(final, 2, 200);
  Finalist(final, 3, 200);
  Finalist(final, 4, 150);
  // Position 3 won a shoot-off at the last shot.
  Exec(QStringLiteral("INSERT INTO FinalShootOffShots (FinalID, FinalNumber, ShotNumber, ShootOffNumber, "
                      "Shot, InnerTen) VALUES (%1, 3, 20, 1, 10.5, 0)")
           .arg(final));
  TPrintFinalResults print;
  TCvCustomReport report;
  ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, false));
  QStringList positions;
  QStringList names;
  bool hasRecord = false;
  for (print.MovePersonal(true, hasRecord); hasRecord; print.MovePersonal(false, hasRecord))
  {
    QVariant position;
    QVariant name;
    print.GetPersonalValue(QStringLiteral("position"), position);
    print.GetPersonalValue(QStringLiteral("ShooterText"), name);
    positions << (position.isValid() ? position.toString() : QStringLiteral("-"));
    names << name.toString();
    // Elimination types print no final or qualification totals.
    QVariant qualification = QStringLiteral("unset");
    print.GetPersonalValue(QStringLiteral("QualificationTotal"), qualification);
    EXPECT_EQ(qualification.toString(), QString());
  }
  ASSERT_EQ(names.size(), 4);
  EXPECT_TRUE(names[0].contains(QStringLiteral("Schutter3"))) << names.join(',').toStdString();
  EXPECT_EQ(positions, (QStringList{"1", "2", "-", "4"})) << names.join(',').toStdString();
  // Outside the list nothing is given.
  QVariant after;
  print.GetPersonalValue(QStringLiteral("Position"), after);
  EXPECT_FALSE(after.isValid());
}

// A mixed team final prints its team page, also when asked graphically.
TEST_F(FinalResultsPrint, MixedTeamFinalAlwaysPrintsTheTeamPage)
{
  const int final = NewFinal(6, 8, 24, ClassA);
  for (const bool graphical : {false, true})
  {
    TPrintFinalResults print;
    TCvCustomReport report;
    ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, graphical));
    TCvReportBand *detail = FindBand(report, QStringLiteral("FinalTeamResultLineBand"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(FindBand(report, QStringLiteral("FinalGraphicBand")));
    const auto items = DataItems(*detail);
    for (const char *field : {"Position", "Teamname", "Teammembers", "Lane", "S1_10", "S1_42", "Total"})
      EXPECT_TRUE(items.count(QLatin1String(field))) << field;
  }
  TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), final, true);
  EXPECT_TRUE(QFile::exists(Pdf()));
}

// Cells of the graphical page: eight finalists in two rows of four, five in
// one row; each cell of at most 45 mm.
TEST_F(FinalResultsPrint, GraphicalCellsByNumberOfFinalists)
{
  struct TCase
  {
    int Finalists;
    double CellWidth;
    double CellHeight;
  };
  for (const TCase &c : {TCase{8, 69.75, 80}, TCase{5, 55.8, 160}})
  {
    SCOPED_TRACE(c.Finalists);
    const int final = FinalWith(0, c.Finalists, 10);
    TPrintFinalResults print;
    TCvCustomReport report;
    ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, true));
    TCvReportBand *grid = FindBand(report, QStringLiteral("FinalGraphicBand"));
    ASSERT_TRUE(grid);
    EXPECT_DOUBLE_EQ(grid->GetHeight(), 160.0);
    const QList<TCvReportPicture *> pictures = Pictures(*grid);
    ASSERT_EQ(pictures.size(), c.Finalists);
    const double s = 45;
    for (int i = 0; i < c.Finalists; ++i)
    {
      const int cols = c.Finalists == 8 ? 4 : 5;
      EXPECT_NEAR(pictures[i]->GetLeft(), (i % cols) * c.CellWidth, 1e-9) << i;
      EXPECT_NEAR(pictures[i]->GetTop(), (i / cols) * c.CellHeight + 1.2 * s / 12, 1e-9) << i;
      EXPECT_NEAR(pictures[i]->GetWidth(), s - 0.5, 1e-9);
      EXPECT_NEAR(pictures[i]->GetHeight(), s - 0.5, 1e-9);
      EXPECT_TRUE(pictures[i]->GetClipped());
    }
  }
  TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), FinalWith(0, 8, 10), true);
  const QString text = RunTool(QStringLiteral("pdftotext"), {Pdf(), QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Schutter8")));
}

// Shot values: the whole number bold, the tenth small below-aligned; ten
// shots a line when the final goes to 45 shots, else five; a finalist
// without target has no picture and its shots start under the name.
TEST_F(FinalResultsPrint, GraphicalShotLines)
{
  const auto shotItems = [](TCvReportBand &grid, double left, double right)
  {
    QList<TCvReportText *> wholes;
    for (TCvReportText *item : TextItems(grid))
      if (item->GetFont().GetStyle() == TCvFontData::fsBold && item->GetLeft() >= left - 1e-9 &&
          item->GetLeft() < right)
        wholes << item;
    return wholes;
  };
  {
    const int final = NewFinal(0, 2, 12, ClassA);
    // Ahead of position 2 with the qualification added.
    Finalist(final, 1, 199);
    Shot(final, 1, 1, 10.4);
    Shot(final, 1, 2, 9.0, false);
    for (int n = 3; n <= 12; ++n)
      Shot(final, 1, n, 10.0);
    // Position 2 shoots the pistol, whose discipline has no target.
    Finalist(final, 2, 98, 9010);
    Shot(final, 2, 1, 8.3);
    TPrintFinalResults print;
    TCvCustomReport report;
    ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, true));
    TCvReportBand *grid = FindBand(report, QStringLiteral("FinalGraphicBand"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(Pictures(*grid).size(), 1);
    const double s = 45;
    const double cw = TPrintFinalResults::PrintableWidth / 2;
    const QList<TCvReportText *> first = shotItems(*grid, 0, cw);
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(first[0]->GetText(), QStringLiteral("10"));
    EXPECT_EQ(first[1]->GetText(), QStringLiteral("9"));
    // Five a line: the sixth starts the next line.
    EXPECT_DOUBLE_EQ(first[4]->GetTop(), first[0]->GetTop());
    EXPECT_GT(first[5]->GetTop(), first[0]->GetTop());
    EXPECT_DOUBLE_EQ(first[5]->GetLeft(), first[0]->GetLeft());
    EXPECT_NEAR(first[0]->GetTop(), 1.2 * s / 12 + s + 2, 1e-9);
    // The small tenth beside the whole number.
    bool tenth = false;
    for (TCvReportText *item : TextItems(*grid))
      if (item->GetText() == QStringLiteral("4") && item->GetLayout() == 2 &&
          std::abs(item->GetTop() - first[0]->GetTop()) < 1e-9)
        tenth = true;
    EXPECT_TRUE(tenth);
    const QList<TCvReportText *> second = shotItems(*grid, cw, 2 * cw);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0]->GetText(), QStringLiteral("8"));
    EXPECT_NEAR(second[0]->GetTop(), 1.2 * s / 12 + 2, 1e-9);
  }
  {
    const int final = NewFinal(4, 2, 45, ClassA);
    Finalist(final, 1, 99);
    for (int n = 1; n <= 45; ++n)
      Shot(final, 1, n, 10.0);
    Finalist(final, 2, 98);
    TPrintFinalResults print;
    TCvCustomReport report;
    ASSERT_TRUE(print.Build(report, TProgramReadScope(), final, true));
    TCvReportBand *grid = FindBand(report, QStringLiteral("FinalGraphicBand"));
    const QList<TCvReportText *> first = shotItems(*grid, 0, TPrintFinalResults::PrintableWidth / 2);
    ASSERT_EQ(first.size(), 45);
    EXPECT_DOUBLE_EQ(first[9]->GetTop(), first[0]->GetTop());
    EXPECT_GT(first[10]->GetTop(), first[0]->GetTop());
  }
}

// A final without finalists prints title, captions and footer; an unknown
// final prints nothing.
TEST_F(FinalResultsPrint, EmptyAndUnknownFinals)
{
  const int final = NewFinal(0, 8, 10, ClassA);
  TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), final, false);
  ASSERT_TRUE(QFile::exists(Pdf()));
  const QString text = RunTool(QStringLiteral("pdftotext"), {Pdf(), QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("deelnemer")));
  EXPECT_TRUE(text.contains(QStringLiteral("Finale type 0")));
  TPrintFinalResults::PrintFinal(VnDatabase().GetConnection(), final + 1000, false);
  EXPECT_FALSE(QFile::exists(Pdf(QStringLiteral("Final results (2).pdf"))));
}

// The database fails while the graphical page reads the finalists' shots
// (from the first, a middle or the last statement of the print on): the
// caller gets the database's error with no page laid out, and the same
// print object builds the page once the database answers again.
TEST_F(FinalResultsPrint, ADatabaseFailingMidwayReachesTheCallerWithNoPageLaidOut)
{
  const int final = FinalWith(0, 8, 10);
  const int calls = StatementsOf(&VnDatabase().GetConnection(),
                                 [&](TFwCustomSQLTransaction &transaction)
                                 {
                                   TPrintFinalResults print;
                                   TCvCustomReport report;
                                   ASSERT_TRUE(print.Build(report, transaction, final, true));
                                 });
  ASSERT_GT(calls, 8);
  for (const int failAt : FailurePoints(calls))
  {
    SCOPED_TRACE(failAt);
    TPrintFinalResults print;
    TCvCustomReport report;
    TStatementFailingTransaction failing(&VnDatabase().GetConnection(), failAt);
    const QString message = ErrorOfUnitOfWork(failing, [&](TFwCustomSQLTransaction &transaction)
                                              { print.Build(report, transaction, final, true); });
    // The error may name the statement and row before the database's own
    // message.
    EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    EXPECT_EQ(report.GetPreparedPages().Count(), 0);

    TCvCustomReport again;
    TFwTransactionScope scope(VnDatabase().GetConnection(), TFwTransactionScope::ReadOnly);
    ASSERT_TRUE(print.Build(again, *scope, final, true));
    TCvReportBand *grid = FindBand(again, QStringLiteral("FinalGraphicBand"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(Pictures(*grid).size(), 8);
  }
}

// The print action reads in a transaction of the connection it is given:
// when that connection's database fails (at the first, a middle or the
// last statement) the error reaches the caller and no job is printed.
TEST_F(FinalResultsPrint, PrintFinalReadsOnTheGivenConnectionAndPrintsNothingWhenItFails)
{
  const int final = FinalWith(0, 8, 10);
  int calls = 0;
  {
    TStatementFailingConnection counting(0);
    counting.Assign(VnDatabase().GetConnection());
    ASSERT_TRUE(counting.Open());
    TPrintFinalResults::PrintFinal(counting, final, true);
    calls = counting.Calls();
  }
  ASSERT_GT(calls, 8);
  ASSERT_TRUE(QFile::remove(Pdf()));
  for (const int failAt : {1, calls / 2, calls})
  {
    SCOPED_TRACE(failAt);
    TStatementFailingConnection failing(failAt);
    failing.Assign(VnDatabase().GetConnection());
    ASSERT_TRUE(failing.Open());
    QString message;
    try
    {
      TPrintFinalResults::PrintFinal(failing, final, true);
    }
    catch (const Exception &e)
    {
      message = e.Message();
    }
    EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    EXPECT_TRUE(QDir(FFolder.path()).entryList(QDir::Files).isEmpty());
  }
}

} // namespace final_results_print_test
