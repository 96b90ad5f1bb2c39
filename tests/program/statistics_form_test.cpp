/*
 * Checks the statistics dialog against a small competition in the template database. SetUp selects
 * the Dutch start language and registers the shared words before any form is built, so captions
 * and the "Totaal" row come out in Dutch. FillCompetition then writes the competition in one
 * transaction, commits it and opens it. Each test builds TfrmStatistics and calls FillAll. It then
 * reads the tree widgets by object name through Rows and Columns and compares cell text, header
 * captions, column widths or clipboard text with expected values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "program/statistics_form.h"
#include "app/start_language.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "model/vn_competition_cache.h"

namespace statistics_form_test
{

namespace
{
// Every row of a list: the caption, then the cells.
QList<QStringList> Rows(const QDialog &form, const char *name)
{
  // Each row holds the text of every column of one top-level item, so the expected lists below
  // spell out the empty cells too.
  QList<QStringList> rows;
  const auto *list = form.findChild<QTreeWidget *>(QLatin1String(name));
  // A missing list gives one "<missing>" row, so the comparison fails and shows it instead of
  // dereferencing null.
  if (!list)
    return {{QStringLiteral("<missing>")}};
  for (int i = 0; i < list->topLevelItemCount(); ++i)
  {
    QStringList row;
    for (int c = 0; c < list->columnCount(); ++c)
      row << list->topLevelItem(i)->text(c);
    rows << row;
  }
  return rows;
}

QStringList Columns(const QDialog &form, const char *name)
{
  const auto *list = form.findChild<QTreeWidget *>(QLatin1String(name));
  QStringList captions;
  for (int c = 0; c < list->columnCount(); ++c)
    captions << list->headerItem()->text(c);
  return captions;
}

// Builds an expected date caption with the user's format settings, so the expectation follows the
// machine's locale. The day matches the day part of the Created values that FillCompetition
// writes.
QString ShortDate(int day)
{
  return FormatDateTime(QStringLiteral("ddddd"), EncodeDate(2026, 3, day), UserFormatSettings());
}
} // namespace

class StatisticsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    // As the main window does at start: the language and its shared words.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
  }

  // Two classes of one discipline, two clubs, five participants: results on
  // three days, one participant without a result and one who does not shoot
  // for a personal result.
  void FillCompetition()
  {
    // The competition row goes in before the transaction below, whose rows refer to CompetitionID
    // 1.
    InsertCompetition(1, 0, QStringLiteral("Open"));
    // All master rows and participants go in one transaction, committed before OpenCompetition so
    // the opened competition sees them.
    const std::unique_ptr<TFwCustomSQLTransaction> transaction =
        VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    // The trailing blank in 'De Roos ' and the blank city of Willem Tell are expected back as "De
    // Roos - Ede" and a plain "Willem Tell" in the club lists.
    for (const char *sql : {
             "INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, Description) "
             "VALUES (11, 1, 'Luchtgeweer')",
             "INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES (21, 11, "
             "'Heren')",
             "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (101, 21, 'Senioren A')",
             "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (102, 21, 'B')",
             "INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'De Roos ', 'Ede')",
             "INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (2, 'Willem Tell', ' ')",
             "INSERT INTO Teams (TeamID, CompetitionID, ClubID, TeamName) VALUES (1, 1, 1, 'De Roos 1')",
         })
      transaction->ExecSQL(QLatin1String(sql));
    struct TParticipant
    {
      // Day is the day of the month the result was created on; 0 means the participant gets no
      // result rows.
      int ID, ClassID, ClubID, UsePersonal, Day;
    };
    // Class 101 holds participants 1 and 2 of club 1, with results on days 1 and 3. Class 102
    // holds 3, 4 and 5 of club 2; only 5 has a result (day 2), and 4 has UsePersonal 0.
    for (const TParticipant &p :
         {TParticipant{1, 101, 1, 1, 1}, TParticipant{2, 101, 1, 1, 3}, TParticipant{3, 102, 2, 1, 0},
          TParticipant{4, 102, 2, 0, 0}, TParticipant{5, 102, 2, 1, 2}})
    {
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'S%1')").arg(p.ID));
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                         "CompetitionDisciplineID, ClubID, ClassID, UsePersonal) VALUES "
                         "(%1, 1, %1, 11, %2, %3, %4)")
              .arg(p.ID)
              .arg(p.ClubID)
              .arg(p.ClassID)
              .arg(p.UsePersonal));
      // A result writes both Totals and PersonalTotals. Created takes the participant ID as
      // minutes and p.Day as a single-digit day, so Day must stay below 10.
      if (p.Day > 0)
      {
        transaction->ExecSQL(
            QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks, Created) VALUES "
                           "(%1, 0, '', '2026-03-0%2 14:%1')")
                .arg(p.ID)
                .arg(p.Day));
        transaction->ExecSQL(QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, "
                                            "SortKey) VALUES (%1, 0, 99.5, 'x')")
                                 .arg(p.ID));
      }
    }
    transaction->Commit();
    // Opening the competition and refreshing its cache after the commit lets the form read the new
    // classes, clubs and participants.
    OpenCompetition(1);
    VnCompetitionCache().Refresh();
  }
};

TEST_F(StatisticsTest, ListsCountPerClassDisciplineDateAndClub)
{
  FillCompetition();
  TfrmStatistics form;
  form.FillAll();
  const QString none;
  // Entered counts participants who shoot for a personal result; processed counts those with a
  // result. Class B has 3 and 5 entered (4 has UsePersonal 0) and only 5 processed, and the
  // discipline row sums both classes to 4 and 3.
  EXPECT_EQ(
      Rows(form, "lvPersonalClassStatisitics"),
      (QList<QStringList>{{"Luchtgeweer Heren Senioren A", "2", "2"}, {"Luchtgeweer Heren B", "2", "1"}}));
  EXPECT_EQ(Columns(form, "lvPersonalClassStatisitics"), (QStringList{"Klasse", "Ingevoerd", "Verwerkt"}));
  EXPECT_EQ(Rows(form, "lvPersonalDisciplineStatisitics"), (QList<QStringList>{{"Luchtgeweer", "4", "3"}}));
  // One column per day a result was entered; a class without a result that
  // day has an empty cell.
  EXPECT_EQ(Columns(form, "lvPersonalDate"),
            (QStringList{"Klasse", ShortDate(1), ShortDate(2), ShortDate(3)}));
  // Senioren A has results on days 1 and 3, class B only on day 2.
  EXPECT_EQ(Rows(form, "lvPersonalDate"),
            (QList<QStringList>{{"Luchtgeweer Heren Senioren A", "1", none, "1"},
                                {"Luchtgeweer Heren B", none, "1", none}}));
  // Most participants first; no team is an empty cell.
  EXPECT_EQ(Rows(form, "lvClubParticipantsStatistics"),
            (QList<QStringList>{{"Willem Tell", "3", none}, {"De Roos - Ede", "2", "1"}}));
  // Matrix columns are category and class joined without a space, sorted so B comes before
  // Senioren A, then the total. Willem Tell also counts participant 4 here, giving 3 in class B.
  EXPECT_EQ(Columns(form, "lvClubMatrix"),
            (QStringList{"Vereniging", "Luchtgeweer HerenB", "Luchtgeweer HerenSenioren A", "Totaal"}));
  EXPECT_EQ(Rows(form, "lvClubMatrix"), (QList<QStringList>{{"De Roos - Ede", none, "2", "2"},
                                                            {"Willem Tell", "3", none, "3"},
                                                            {"Totaal", "3", "2", "5"}}));

  // Only participants with results: the club lists change, the personal
  // lists do not.
  form.findChild<QCheckBox *>(QStringLiteral("cbOnlyParticipantsWithResults"))->setChecked(true);
  // Only participant 5 remains for Willem Tell, so De Roos with 2 moves to the top and the matrix
  // total drops from 5 to 3.
  EXPECT_EQ(Rows(form, "lvClubParticipantsStatistics"),
            (QList<QStringList>{{"De Roos - Ede", "2", "1"}, {"Willem Tell", "1", none}}));
  EXPECT_EQ(Rows(form, "lvClubMatrix"), (QList<QStringList>{{"De Roos - Ede", none, "2", "2"},
                                                            {"Willem Tell", "1", none, "1"},
                                                            {"Totaal", "1", "2", "3"}}));
  // The personal class list keeps both rows, and class B still shows 2 entered and 1 processed.
  EXPECT_EQ(Rows(form, "lvPersonalClassStatisitics").size(), 2);
  EXPECT_EQ(Rows(form, "lvPersonalClassStatisitics")[1], (QStringList{"Luchtgeweer Heren B", "2", "1"}));
}

// Every column of every list is wide enough for its title.
TEST_F(StatisticsTest, NoColumnTitleIsCut)
{
  FillCompetition();
  TfrmStatistics form;
  form.FillAll();
  // Showing the form and running pending events lets the lists lay out their columns before the
  // widths are read.
  form.show();
  QApplication::processEvents();
  for (QTreeWidget *list : form.findChildren<QTreeWidget *>())
  {
    const QFontMetrics metrics(list->header()->font());
    // Column 0 holds the row captions and is left out; each other column must be strictly wider
    // than its header text in the header's font.
    for (int column = 1; column < list->columnCount(); ++column)
      EXPECT_GT(list->columnWidth(column), metrics.horizontalAdvance(list->headerItem()->text(column)))
          << list->objectName().toStdString() << " " << list->headerItem()->text(column).toStdString();
  }
}

TEST_F(StatisticsTest, CopyTakesTheSelectedRowsOrAll)
{
  FillCompetition();
  TfrmStatistics form;
  form.FillAll();
  auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pcStatistics"));
  auto *matrix = form.findChild<QTreeWidget *>(QStringLiteral("lvClubMatrix"));
  // CopyActiveList works on the list of the current tab, so the matrix's tab is made current
  // first.
  tabs->setCurrentWidget(matrix->parentWidget());
  // With nothing selected, all rows are copied: cells joined by tabs, each row ended by CRLF, and
  // an empty cell as nothing between two tabs.
  form.CopyActiveList();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("De Roos - Ede\t\t2\t2\r\nWillem Tell\t3\t\t3\r\nTotaal\t3\t2\t5\r\n"));
  // With rows 0 and 2 selected, only those two are copied, in list order.
  matrix->topLevelItem(0)->setSelected(true);
  matrix->topLevelItem(2)->setSelected(true);
  form.CopyActiveList();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("De Roos - Ede\t\t2\t2\r\nTotaal\t3\t2\t5\r\n"));
  // The hidden tab has no list: the clipboard stays.
  tabs->setCurrentIndex(tabs->count() - 1);
  form.CopyActiveList();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("De Roos - Ede\t\t2\t2\r\nTotaal\t3\t2\t5\r\n"));
}

TEST_F(StatisticsTest, WithoutACompetitionOnlyTheMatrixTotalRemains)
{
  // Connected without opening a competition, so there is nothing to count.
  ASSERT_TRUE(VnDatabase().Connect(false));
  TfrmStatistics form;
  form.FillAll();
  for (const char *name : {"lvPersonalClassStatisitics", "lvPersonalDisciplineStatisitics", "lvPersonalDate",
                           "lvClubParticipantsStatistics"})
    EXPECT_TRUE(Rows(form, name).isEmpty()) << name;
  // Here the matrix has only the club column and the total column, so the total row has two cells.
  EXPECT_EQ(Rows(form, "lvClubMatrix"), (QList<QStringList>{{"Totaal", "0"}}));
}

} // namespace statistics_form_test
