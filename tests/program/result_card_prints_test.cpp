// The personal result card behind the print seam that result entry and the
// participants panels call: filled by the program at start-up, printing
// after a saved total, and writing cards to the files the panel names.

#include "entry/result_entry_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "app/main_window_services.h"
#include "entry/result_entry.h"
#include "entry/ui/divisor_extra_series_form.h"
#include "entry/ui/extra_series_list_form.h"
#include "entry/ui/unlimited_series_form.h"
#include "framework/exceptions.h"
#include "program/layer_services.h"
#include "program/program_services.h"
#include "reportengine/report_print.h"
#include "reports/ui/auto_print_results_form.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/participant_result.h"
#include "scoring/unlimited_serie_result.h"
#include "support/external_tools.h"

namespace result_card_prints_test
{

namespace
{
} // namespace

class ResultCardPrintsTest : public ResultEntryTest
{
protected:
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    ASSERT_TRUE(Printouts.isValid());
    SetReportPrintTargetFolder(Printouts.path());
    RegisterReportsServices();
  }

  void TearDown() override
  {
    UnregisterReportsServices();
    SetReportPrintTargetFolder(QString());
    ResultEntryTest::TearDown();
  }

  // A total 0 of ten placed shots, not yet printed.
  void StorePlacedShots(int participant)
  {
    StoreShots(participant, std::vector<double>(10, 9.0));
    Exec(QStringLiteral("UPDATE Shots SET XOffset = 1, YOffset = 2 WHERE ParticipantID = %1")
             .arg(participant));
  }

  bool Printed(int participant)
  {
    return Value(QStringLiteral("SELECT Printed FROM Totals WHERE ParticipantID = %1 AND TotalNumber = 0")
                     .arg(participant))
               .toInt() != 0;
  }

  static QStringList Files(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir Printouts;
};

TEST_F(ResultCardPrintsTest, TheProgramFillsTheCardSeamsAndTakesThemBack)
{
  UnregisterReportsServices();
  EXPECT_FALSE(ResultPrintServices().PrintIndividualResult);
  EXPECT_FALSE(ResultPrintServices().PrintIndividualResultToFile);
  RegisterProgramServices();
  EXPECT_TRUE(ResultPrintServices().PrintIndividualResult);
  EXPECT_TRUE(ResultPrintServices().PrintIndividualResultToFile);
  UnregisterProgramServices();
  EXPECT_FALSE(ResultPrintServices().PrintIndividualResult);
  EXPECT_FALSE(ResultPrintServices().PrintIndividualResultToFile);
  RegisterReportsServices();
}

// The team result form and the automatic printing window come with the
// reports layer; the window is one per process and shown again as it was.
TEST_F(ResultCardPrintsTest, TeamPrintsAndTheAutomaticPrintingWindowAreFilled)
{
  EXPECT_TRUE(ResultPrintServices().PrintTeamResult);
  EXPECT_TRUE(ResultPrintServices().PrintTeamResultForParticipant);
  ASSERT_TRUE(ReportServices().ShowAutoPrintResults);
  ReportServices().ShowAutoPrintResults();
  TfrmAutoPrintResults *first = &AutoPrintResults();
  EXPECT_TRUE(first->isVisible());
  first->close();
  ReportServices().ShowAutoPrintResults();
  EXPECT_EQ(&AutoPrintResults(), first);
  EXPECT_TRUE(first->isVisible());
  // A participant without a team prints no team form.
  ResultPrintServices().PrintTeamResultForParticipant(NewParticipant(false));
  EXPECT_TRUE(Files(Printouts.path()).isEmpty());
  UnregisterReportsServices();
  EXPECT_FALSE(ReportServices().ShowAutoPrintResults);
  EXPECT_FALSE(ResultPrintServices().PrintTeamResult);
  RegisterReportsServices();
}

// The panels' prints come with the reports layer and go with it.
TEST_F(ResultCardPrintsTest, PanelPrintsAreFilledAndTakenBack)
{
  const TVnResultPrintServices &prints = ResultPrintServices();
  EXPECT_TRUE(prints.PrintClubParticipantList);
  EXPECT_TRUE(prints.PrintResultLiga);
  EXPECT_TRUE(prints.PrintAccreditationCardForParticipant);
  ASSERT_TRUE(prints.PrintAccreditationCardForContact);
  // A contact that is not there prints no card.
  prints.PrintAccreditationCardForContact(987654, 0);
  EXPECT_TRUE(Files(Printouts.path()).isEmpty());
  UnregisterReportsServices();
  EXPECT_FALSE(prints.PrintClubParticipantList);
  EXPECT_FALSE(prints.PrintResultLiga);
  EXPECT_FALSE(prints.PrintAccreditationCardForParticipant);
  EXPECT_FALSE(prints.PrintAccreditationCardForContact);
  RegisterReportsServices();
}

// "AutoPrintShooter" and "AutoPrintTelburo" are on by default: the saved,
// completed total prints the graphical card and the text copy, and is
// stored as printed once.
TEST_F(ResultCardPrintsTest, ASavedTotalPrintsTheCardAndTheOfficeCopy)
{
  Exec(QStringLiteral("CREATE TABLE TotalsStores (ParticipantID INTEGER)"));
  const int participant = NewParticipant(false);
  StorePlacedShots(participant);
  auto result = LoadResult(participant);
  TResultEntry entry;
  entry.Open(ActionConnection(), *result, false);
  result->SetCompleted(true);
  entry.StoreResult(ActionConnection());
  ASSERT_FALSE(Printed(participant));
  Exec(QStringLiteral("CREATE TRIGGER TotalsStored FOR Totals AFTER UPDATE AS BEGIN INSERT INTO TotalsStores "
                      "(ParticipantID) VALUES (NEW.ParticipantID); END"));

  entry.PrintAfterStore();
  EXPECT_EQ(Files(Printouts.path()), QStringList({QStringLiteral("Persoonlijk resultaat (grafisch).pdf"),
                                                  QStringLiteral("Persoonlijk resultaat (tekst).pdf")}));
  EXPECT_TRUE(Printed(participant));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TotalsStores")).toInt(), 1);
  // The graphical card draws its series; the copy writes the shots.
  EXPECT_TRUE(PdfText(Printouts.filePath(QStringLiteral("Persoonlijk resultaat (grafisch).pdf")))
                  .contains(QStringLiteral("serie = 90")));
  EXPECT_TRUE(PdfText(Printouts.filePath(QStringLiteral("Persoonlijk resultaat (tekst).pdf")))
                  .contains(QStringLiteral("1..10")));
}

// The panel names every file; the card writes exactly that file, one card
// per call. A file that cannot be written is not there afterwards, and its
// total stays unprinted for the next attempt.
TEST_F(ResultCardPrintsTest, CardsGoToTheFilesThePanelNames)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  StorePlacedShots(jansen);
  StorePlacedShots(bakker);
  const auto &toFile = ResultPrintServices().PrintIndividualResultToFile;
  toFile(jansen, false, 0, folder.filePath(QStringLiteral("Jansen, Piet.pdf")));
  toFile(bakker, false, 0, folder.filePath(QStringLiteral("Bakker, Piet.pdf")));
  EXPECT_EQ(Files(folder.path()),
            QStringList({QStringLiteral("Bakker, Piet.pdf"), QStringLiteral("Jansen, Piet.pdf")}));
  EXPECT_TRUE(Files(Printouts.path()).isEmpty());
  const QString first = PdfText(folder.filePath(QStringLiteral("Jansen, Piet.pdf")));
  EXPECT_TRUE(first.contains(QStringLiteral("Jansen")));
  EXPECT_FALSE(first.contains(QStringLiteral("Bakker")));
  EXPECT_TRUE(
      PdfText(folder.filePath(QStringLiteral("Bakker, Piet.pdf"))).contains(QStringLiteral("Bakker")));
  EXPECT_TRUE(Printed(jansen));
  EXPECT_TRUE(Printed(bakker));

  const int failing = NewParticipant(false, QStringLiteral("Visser"));
  StorePlacedShots(failing);
  const QString absent = folder.filePath(QStringLiteral("absent/Visser, Piet.pdf"));
  EXPECT_THROW(toFile(failing, false, 0, absent), Exception);
  EXPECT_FALSE(QFile::exists(absent));
  EXPECT_EQ(Files(folder.path()).size(), 2);
  EXPECT_FALSE(Printed(failing));
}

TEST_F(ResultCardPrintsTest, ExtraSeriesListsPrintTheirScoreCards)
{
  EXPECT_FALSE(ExtraSeriesPrints().PrintExtraDivisorSeries);
  RegisterEntryServices();
  const int participant = NewParticipant(false, QStringLiteral("Jansen"));
  TDivisorSerieResult divisor;
  divisor.SetParticipantID(participant);
  divisor.SetDerivedSerie(false);
  divisor.SetTotal(10.0);
  TDivisorSerieShotBO *shot = divisor.AddShotRow();
  shot->SetShotNumber(1);
  shot->SetShot(10.0);
  shot->SetDivisorScore(42.0);
  ASSERT_TRUE(Store(divisor));
  TUnlimitedSerieResult unlimited;
  unlimited.SetParticipantID(participant);
  unlimited.SetSerieNumber(100);
  unlimited.SetDerivedSerie(false);
  unlimited.SetSerie(9.0);
  unlimited.AddShotRow()->SetShot(9.0);
  unlimited.GetShotRow(0)->SetShotNumber(1);
  ASSERT_TRUE(Store(unlimited));

  {
    TfrmDivisorExtraSeries list(participant);
    list.RefreshList();
    ASSERT_TRUE(list.actPrintParticipantResultGraphic()->isVisible());
    list.actPrintParticipantResultGraphic()->trigger();
    list.actPrintParticipantResultText()->trigger();
  }
  {
    TfrmUnlimitedSeries list(participant);
    list.RefreshList();
    ASSERT_TRUE(list.actPrintParticipantResultText()->isVisible());
    list.actPrintParticipantResultText()->trigger();
  }
  // Shots without a position print the text card also when the graphic
  // one was asked.
  EXPECT_EQ(Files(Printouts.path()), QStringList({QStringLiteral("Extra teiler series (tekst) (2).pdf"),
                                                  QStringLiteral("Extra teiler series (tekst).pdf"),
                                                  QStringLiteral("Extra vaste baan (tekst).pdf")}));
  EXPECT_TRUE(PdfText(Printouts.filePath(QStringLiteral("Extra vaste baan (tekst).pdf")))
                  .contains(QStringLiteral("Jansen, Piet")));
  UnregisterEntryServices();
  EXPECT_FALSE(ExtraSeriesPrints().PrintExtraDivisorSeries);
  EXPECT_FALSE(ExtraSeriesPrints().PrintExtraUnlimitedSeries);
}

} // namespace result_card_prints_test
